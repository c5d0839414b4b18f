/*
 * Exercises the atomic writers on real files in a scratch folder. After a call the tests look at
 * the returned outcome, the bytes or permissions at the path, and in several cases the names left
 * in the folder, where a forgotten temporary file would show up as an extra entry. Failures are
 * real system errors, compared by their strerror text. The umask and the file size limit belong to
 * the whole process, so the tests that change them put them back before they look at the files.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "io/atomic_file.h"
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
  // The file size limit stops the write part way, as a full disk does.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Lowering just the soft limit lets the old value be set again without privileges. With SIGXFSZ
  // ignored, writing past byte 100 fails with EFBIG instead of ending the process.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const WriteOutcome outcome = writeFileAtomically(path, std::string(4000, 'N'));
  setrlimit(RLIMIT_FSIZE, &old);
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
