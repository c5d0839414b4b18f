// The recovery file: a copy of the unsaved description, kept in the user's
// data directory while the program runs, so that a crash or a killed process
// loses at most the last moments of typing.
//
// Every run owns one file, "recovery-<pid>-<start>-<n>.map", in the map data
// format, and holds an exclusive lock on the file of the same name ending in
// ".lock" for as long as it runs. A recovery file whose lock nobody holds belongs to a run
// that ended without removing it: the next start offers it back.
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

namespace quorvel {

class RecoveryStore {
 public:
  // `directory` is created when needed; "" switches recovery off.
  explicit RecoveryStore(std::string directory);
  // Finishes the write under way and any still waiting, then stops.
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  bool enabled() const { return !directory_.empty(); }
  // This run's recovery file ("" when recovery is off).
  const std::string& path() const { return path_; }

  // Replaces this run's recovery file with `bytes`, on the worker thread.
  void save(std::string bytes);
  // Drops a waiting write, waits for one under way, removes this run's file.
  void discard();
  // Waits until every write asked for so far is done.
  void flush();

  // The recovery files of earlier runs that ended without removing theirs,
  // the newest first.
  std::vector<std::string> orphans() const;
  // Removes such a file and its lock file.
  static void removeOrphan(const std::string& path);

 private:
  void sweepStaleLocks();
  void claim();
  void work();

  std::string directory_;
  std::string path_;
  std::string lockPath_;
  int lockFd_ = -1;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace quorvel
