// A save killed halfway: a child process writes a large file (and, in the
// second test, this run's recovery copy) and is killed at moments spread over
// the time a whole save takes. Afterwards the file is the previous contents
// or the new ones, whole, never a mixture; and a killed run's half-written
// recovery copy is swept away by the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "io/atomic_file.h"
#include "io/recovery.h"
#include "support/scratch_dir.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

// 16 MiB of one letter in lines, so that a mixture shows wherever it lies.
std::string contents(char letter) {
  std::string out(16u << 20, letter);
  for (size_t i = 63; i < out.size(); i += 64) out[i] = '\n';
  return out;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Forks a child that says "go" on a pipe and then runs `work`; the parent
// kills it `delay` after the word (or lets it finish when delay is negative).
// True when the child was killed before it finished.
template <typename Work>
bool runAndKill(Work work, std::chrono::microseconds delay) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    work([&] {
      const char go = 'g';
      (void)!write(fds[1], &go, 1);
    });
    _exit(0);
  }
  close(fds[1]);
  char go = 0;
  EXPECT_EQ(read(fds[0], &go, 1), 1) << "the child never started its save";
  close(fds[0]);
  if (delay.count() >= 0) {
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Moments spread over the time a whole save took.
std::vector<std::chrono::microseconds> killMoments(Clock::duration whole) {
  std::vector<std::chrono::microseconds> out;
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
  for (int tenth : {0, 1, 2, 3, 5, 7, 9, 12}) out.emplace_back(us * tenth / 10);
  return out;
}

TEST(SaveSafety, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
  test::ScratchDir dir;
  const std::string path = dir.file("lot.map");
  const std::string before = contents('a'), after = contents('b');

  // How long a whole save takes here.
  ASSERT_TRUE(writeFileAtomically(path, before).ok);
  const Clock::time_point start = Clock::now();
  ASSERT_TRUE(writeFileAtomically(path, after).ok);
  const Clock::duration whole = Clock::now() - start;

  int interrupted = 0, oldKept = 0;
  for (const auto delay : killMoments(whole)) {
    ASSERT_TRUE(writeFileAtomically(path, before).ok);
    const bool killed = runAndKill(
        [&](auto started) {
          started();
          writeFileAtomically(path, after);
        },
        delay);
    interrupted += killed;
    const std::string now = readAll(path);
    ASSERT_TRUE(now == before || now == after)
        << "killed " << delay.count() << " us into a save of " << whole / std::chrono::microseconds(1)
        << " us: the file holds " << now.size() << " bytes of neither";
    oldKept += now == before;
  }
  EXPECT_GT(interrupted, 0) << "no kill landed before a save finished";
  EXPECT_GT(oldKept, 0) << "no kill landed in the middle of a save";
}

TEST(SaveSafety, AKilledRecoveryCopyLeavesTheLastOneWholeAndIsSweptAway) {
  test::ScratchDir dir;
  const std::string folder = dir.file("data");
  const std::string before = contents('c'), after = contents('d');

  Clock::duration whole{};
  {
    RecoveryStore store(folder);
    store.save(before);
    store.flush();
    const Clock::time_point start = Clock::now();
    store.save(after);
    store.flush();
    whole = Clock::now() - start;
    store.discard();
  }

  int oldKept = 0;
  for (const auto delay : killMoments(whole)) {
    runAndKill(
        [&](auto started) {
          RecoveryStore store(folder);
          store.save(before);
          store.flush();
          started();
          store.save(after);
          store.flush();
          // A run that ends without removing its copy leaves an orphan, as a
          // crash after the save would.
          pause();
        },
        delay);
    RecoveryStore next(folder);
    const std::vector<std::string> orphans = next.orphans();
    ASSERT_EQ(orphans.size(), 1u) << "killed " << delay.count() << " us in";
    const std::string copy = readAll(orphans[0]);
    ASSERT_TRUE(copy == before || copy == after) << "the recovery copy holds " << copy.size() << " bytes of neither";
    oldKept += copy == before;
    RecoveryStore::removeOrphan(orphans[0]);
  }
  EXPECT_GT(oldKept, 0) << "no kill landed in the middle of a recovery write";

  // What a killed write left half done went with the next start; only the
  // files of the run still going remain.
  RecoveryStore last(folder);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.rfind('.', 0), std::string::npos) << "a half-written copy was left behind: " << name;
  }
}

}  // namespace
}  // namespace quorvel
