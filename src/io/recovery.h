// The recovery file: a copy of the unsaved description, kept in the user's
// data directory while the program runs, so that a crash or a killed process
// loses at most the last moments of typing.
//
// Every run owns one file, "recovery-<24 random letters and digits>.map", in
// the map data format, and holds an exclusive lock on the file of the same
// name ending in ".lock" for as long as it runs. A recovery file whose lock
// nobody holds belongs to a run that ended without removing it: the next
// start offers it back.
//
// The folder holds unsaved work and is trusted with it only when it is this
// user's own: it is made 0700, and one that belongs to another user or that
// every user may write is refused (no copies at all, and refusal() says
// why).
// Every file in it is made afresh (O_CREAT | O_EXCL | O_NOFOLLOW) and no link
// in it is ever followed; names cannot be guessed, so nobody can prepare a
// name for the next run.
//
// When the document had a file name, that name is kept beside the copy in the
// file of the same name ending in ".name" (the absolute path and a line end),
// written before the copy and removed with it, so the copy itself stays a
// plain map data file. The name only ever names the restored document; the
// program never opens, writes or removes that file because of it.
//
// Writing happens on a worker thread, one file at a time, latest contents
// winning, so the window never waits for the disk; each write is atomic, so a
// crash in the middle of one leaves the previous copy.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "io/atomic_file.h"

namespace quorvel {

class RecoveryStore {
 public:
  // `directory` is created when needed (0700); "" switches recovery off, and
  // so does a folder refused (see refusal).
  explicit RecoveryStore(std::string directory);
  // Finishes the write under way and any still waiting, then stops.
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  bool enabled() const { return !directory_.empty(); }
  // Why the folder given was refused, for the user ("the folder
  // /home/ann/.local/share/quorvel belongs to another user"); "" when it
  // was not.
  const std::string& refusal() const { return refusal_; }
  // This run's recovery file ("" when recovery is off).
  const std::string& path() const { return path_; }

  // Replaces this run's recovery file with `bytes`, on the worker thread;
  // `documentName` is the document's file name ("" for an untitled one).
  void save(std::string bytes, std::string documentName = "");
  // Drops a waiting write, waits for one under way, removes this run's file
  // and the name beside it.
  void discard();
  // Waits until every write asked for so far is done; gives how the last
  // one went (the copy and the name beside it, written and synced).
  WriteOutcome flush();
  // Removes the recovery file `orphan` of an earlier run (removeOrphan) once
  // a copy of this run has been written after this call: the work it held
  // is then kept here. discard() removes it too.
  void retireAfterNextCopy(std::string orphan);

  // The recovery files of earlier runs that ended without removing theirs,
  // the newest first.
  std::vector<std::string> orphans() const;
  // The file name the document of such a file had; "" when it had none, or
  // the name beside it is missing or unreadable.
  static std::string documentNameOf(const std::string& path);
  // Removes such a file, the name beside it and its lock file.
  static void removeOrphan(const std::string& path);

 private:
  bool trustFolder();
  void sweepStaleLocks();
  void claim();
  void work();
  WriteOutcome writeName(const std::string& name);

  std::string directory_;
  std::string refusal_;
  std::string path_;
  std::string lockPath_;
  std::string namePath_;
  int lockFd_ = -1;
  std::string nameOnDisk_;  // what the ".name" file holds; "" for no file

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  struct Copy {
    std::string bytes;
    std::string documentName;
  };
  std::optional<Copy> pending_;
  bool writing_ = false;
  WriteOutcome lastWrite_{true, ""};
  // An earlier run's file that goes once this run has a copy of its work.
  std::string retiring_;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace quorvel
