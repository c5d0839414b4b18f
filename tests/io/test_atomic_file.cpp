#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "io/atomic_file.h"
#include "support/file_size_limit.h"
#include "support/other_user.h"
#include "support/scratch_dir.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// Sorted because directory_iterator gives entries in no set order; names that begin with a dot are
// included.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  // Drops the file type bits and keeps the permission bits: 0100640 for a regular file becomes
  // 0640.
  return st.st_mode & 07777;
}

TEST(AtomicFile, ReplacesTheContentsAndKeepsThePermissions) {
  ScratchDir dir;
  // Far longer than the 7 new bytes, so an overwrite that did not shorten the file would leave x's
  // behind them.
  const std::string path = dir.write("lot.map", std::string(5000, 'x'));
  ::chmod(path.c_str(), 0640);
  const WriteOutcome outcome = writeFileAtomically(path, "short\r\n");
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.reason, "");
  EXPECT_EQ(ScratchDir::read(path), "short\r\n");
  EXPECT_EQ(modeOf(path), 0640u);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"lot.map"});
}

TEST(AtomicFile, ANewFileGetsTheUsualPermissionsAndAPrivateOneOnlyTheUsers) {
  ScratchDir dir;
  // A fixed mask makes the result independent of the caller's: 0666 less 022 is 0644, while 0600
  // loses nothing.
  const mode_t mask = ::umask(022);
  EXPECT_TRUE(writeFileAtomically(dir.file("new.map"), "a").ok);
  EXPECT_TRUE(writePrivateFileAtomically(dir.file("private.map"), "b").ok);
  ::umask(mask);
  EXPECT_EQ(modeOf(dir.file("new.map")), 0644u);
  EXPECT_EQ(modeOf(dir.file("private.map")), 0600u);
}

TEST(AtomicFile, ALinkIsFollowedAndStaysALink) {
  ScratchDir dir;
  const std::string target = dir.write("real/lot.map", "old");
  // The relative target is resolved from the link's own folder, not from the working directory.
  fs::create_symlink("real/lot.map", dir.file("link.map"));
  EXPECT_TRUE(writeFileAtomically(dir.file("link.map"), "new").ok);
  EXPECT_TRUE(fs::is_symlink(dir.file("link.map")));
  EXPECT_EQ(ScratchDir::read(target), "new");
}

// Links in a shared folder (mode 1777): followed where the kernel would
// follow them, that is when the link is this user's or the folder owner's,
// and refused with the link named otherwise.
TEST(AtomicFile, ALinkInASharedFolderIsFollowedOnlyWhereTheKernelWould) {
  const struct {
    const char* label;
    bool sticky;          // the shared folder is sticky (as /tmp is)
    bool folderOfOther;   // the folder belongs to the other user
    bool linkOfOther;     // the link belongs to the other user
    bool throughOwnLink;  // the write goes through a link of ours first
    bool followed;
  } cases[] = {
      {"another's link in a sticky folder", true, false, true, false, false},
      {"another's link reached through our own", true, false, true, true, false},
      {"our own link in a sticky folder", true, false, false, false, true},
      {"the folder owner's link", true, true, true, false, true},
      {"another's link in a folder that is not sticky", false, false, true, false, true},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string notes = dir.write("home/notes.txt", "my notes");
    const std::string shared = dir.file("shared");
    test::makeSharedFolder(shared);
    if (!c.sticky) ::chmod(shared.c_str(), 0777);
    const std::string link = shared + "/plan.dxf";
    fs::create_symlink(notes, link);
    if ((c.linkOfOther && !test::giveToOtherUser(link)) || (c.folderOfOther && !test::giveToOtherUser(shared))) {
      std::cout << "[ skipped case ] " << c.label << ": " << test::kNeedsSecondUser << "\n";
      continue;
    }
    std::string path = link;
    if (c.throughOwnLink) {
      path = dir.file("home/plan.dxf");
      fs::create_symlink(link, path);
    }

    const WriteOutcome outcome = writeFileAtomically(path, "0\nSECTION\n");
    EXPECT_EQ(outcome.ok, c.followed) << c.label;
    EXPECT_TRUE(fs::is_symlink(link)) << c.label;
    EXPECT_EQ(ScratchDir::read(notes), c.followed ? "0\nSECTION\n" : "my notes") << c.label;
    if (!c.followed) {
      EXPECT_EQ(outcome.reason, "the symbolic link '" + link + "' belongs to another user of the shared folder '" +
                                    shared + "' and is not followed")
          << c.label;
      EXPECT_EQ(namesIn(shared), std::vector<std::string>{"plan.dxf"}) << c.label;
    }
  }
}

TEST(AtomicFile, APrivateFileNeverFollowsALink) {
  ScratchDir dir;
  const std::string notes = dir.write("notes.txt", "my notes");
  fs::create_symlink(notes, dir.file("recovery.map"));
  ASSERT_TRUE(writePrivateFileAtomically(dir.file("recovery.map"), "N\r\n").ok);
  EXPECT_EQ(ScratchDir::read(notes), "my notes");
  EXPECT_FALSE(fs::is_symlink(dir.file("recovery.map")));
  EXPECT_EQ(ScratchDir::read(dir.file("recovery.map")), "N\r\n");
}

// A file made afresh is made only where nothing is: a name someone
// prepared - a file, a link to one, a link to where a file would be made -
// is left as it is and never written through.
TEST(AtomicFile, ANewFileIsMadeOnlyWhereNothingIs) {
  ScratchDir dir;
  const std::string notes = dir.write("notes.txt", "my notes");
  const std::string there = dir.write("there.map", "kept");
  fs::create_symlink(notes, dir.file("to-notes.map"));
  fs::create_symlink(dir.file("made-through-a-link.txt"), dir.file("to-nowhere.map"));
  const struct {
    const char* name;
    bool made;
  } cases[] = {{"new.map", true}, {"there.map", false}, {"to-notes.map", false}, {"to-nowhere.map", false}};
  for (const auto& c : cases) {
    const int fd = createNewFile(dir.file(c.name), 0600);
    const int error = errno;
    EXPECT_EQ(fd >= 0, c.made) << c.name;
    if (fd < 0) {
      EXPECT_EQ(error, EEXIST) << c.name;
      continue;
    }
    EXPECT_EQ(::write(fd, "N", 1), 1) << c.name;
    ::close(fd);
    EXPECT_EQ(modeOf(dir.file(c.name)), 0600u) << c.name;
  }
  EXPECT_EQ(ScratchDir::read(notes), "my notes");
  EXPECT_EQ(ScratchDir::read(there), "kept");
  EXPECT_FALSE(fs::exists(dir.file("made-through-a-link.txt")));
}

// What a writer killed before its rename left: its temporary file goes with
// the next write into the folder once it is an hour old and this user's;
// anything else stays.
TEST(AtomicFile, TemporaryFilesLeftByAKilledWriterAreSweptWhenTheFolderIsNextWritten) {
  ScratchDir dir;
  const auto age = [](const std::string& path, long seconds) {
    const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(seconds);
    fs::last_write_time(path, when);
  };
  const std::string stale = dir.write(".a.dxf.quorvel-tmp.jcOTO5aB3dE9", "half a drawi");
  const std::string staleMap = dir.write(".b.map.quorvel-tmp.Zz09Yy18Xx27", "N\t45");
  const std::string fresh = dir.write(".c.map.quorvel-tmp.AAAAAAAAAAAA", "being written");
  const std::string users = dir.write(".lot.map.backup", "the user's own");
  const std::string shortRandom = dir.write(".d.map.quorvel-tmp.abc", "not of our naming");
  const std::string others = dir.write(".e.map.quorvel-tmp.BBBBBBBBBBBB", "another user's");
  // The earlier versions' ".NAME.XXXXXX", beside NAME; a word there is the
  // user's, and so is a name beside no file.
  dir.write("f.dxf", "a drawing");
  dir.write("g.map", "a map");
  const std::string earlier = dir.write(".f.dxf.jcOTO5", "half a drawi");
  const std::string word = dir.write(".g.map.backup", "the user's own");
  const std::string besideNothing = dir.write(".h.map.xY3kQ9", "whose?");
  const std::string exportName = dir.write("quorvel-export-Ab12Cd", "only in the temporary folder");
  for (const std::string& p : {stale, staleMap, users, shortRandom, others, earlier, word, besideNothing, exportName})
    age(p, 2 * kStaleTemporarySeconds);
  age(fresh, kStaleTemporarySeconds / 2);
  const bool otherUser = test::giveToOtherUser(others);

  ASSERT_TRUE(writeFileAtomically(dir.file("lot.map"), "new").ok);
  std::vector<std::string> left = {".c.map.quorvel-tmp.AAAAAAAAAAAA",
                                   ".d.map.quorvel-tmp.abc",
                                   ".g.map.backup",
                                   ".h.map.xY3kQ9",
                                   ".lot.map.backup",
                                   "f.dxf",
                                   "g.map",
                                   "lot.map",
                                   "quorvel-export-Ab12Cd"};
  if (otherUser) left.insert(left.begin() + 2, ".e.map.quorvel-tmp.BBBBBBBBBBBB");
  EXPECT_EQ(namesIn(dir.path()), left);
  if (!otherUser) std::cout << "[ skipped part ] " << test::kNeedsSecondUser << "\n";
}

TEST(AtomicFile, FailuresSayWhyAndLeaveNothingBehind) {
  ScratchDir dir;
  fs::create_directories(dir.file("folder.map"));
  const std::string plain = dir.write("plain.txt", "kept");
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {dir.file("folder.map"), EISDIR},
      {dir.file("no such folder/lot.map"), ENOENT},
      {plain + "/lot.map", ENOTDIR},
  };
  for (const auto& c : cases) {
    const WriteOutcome outcome = writeFileAtomically(c.path, "bytes");
    EXPECT_FALSE(outcome.ok) << c.path;
    EXPECT_EQ(outcome.reason, std::strerror(c.error)) << c.path;
  }
  EXPECT_EQ(ScratchDir::read(plain), "kept");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"folder.map", "plain.txt"}));
  EXPECT_TRUE(fs::is_empty(dir.file("folder.map")));
}

TEST(AtomicFile, AWriteCutShortLeavesTheOldFile) {
  ScratchDir dir;
  const std::string path = dir.write("lot.map", "the old description");
  WriteOutcome outcome;
  {
    const test::FileSizeLimit full(100);
    outcome = writeFileAtomically(path, std::string(4000, 'N'));
  }
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.reason, std::strerror(EFBIG));
  EXPECT_EQ(ScratchDir::read(path), "the old description");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"lot.map"});
}

TEST(AtomicFile, ReadOnlyFolder) {
  ScratchDir dir;
  fs::create_directories(dir.file("locked"));
  EXPECT_TRUE(directoryWritable(dir.path()));
  EXPECT_FALSE(directoryWritable(dir.file("missing")));
  EXPECT_FALSE(directoryWritable(dir.write("file", "")));
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  // Readable and searchable but not writable: the folder can be entered, yet no name can be
  // created in it.
  fs::permissions(dir.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(directoryWritable(dir.file("locked")));
  const WriteOutcome outcome = writeFileAtomically(dir.file("locked/lot.map"), "x");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.reason, std::strerror(EACCES));
}

}  // namespace
}  // namespace quorvel
