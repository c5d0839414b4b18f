#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "io/file_io.h"
#include "io/map_file.h"
#include "io/settings.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quorvel_file_io_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  std::string fifo() const {
    const std::string p = path("pipe.map");
    EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
    return p;
  }

  // Runs `call` on its own thread and gives it five seconds: a call that
  // blocks fails the test instead of hanging it. Opening the pipe for both
  // directions afterwards frees a call stuck on it.
  template <typename Call>
  auto withinSeconds(const std::string& pipe, Call call) {
    auto result = std::async(std::launch::async, call);
    const bool done = result.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    EXPECT_TRUE(done) << "blocked on " << pipe;
    if (!done) {
      const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
    return result.get();
  }

  fs::path dir_;
};

TEST_F(FileIo, ARegularFileIsReadWhole) {
  const std::string p = path("lot.map");
  std::string bytes(200000, 'N');
  bytes[7] = '\0';
  bytes.back() = '\xB0';
  std::ofstream(p, std::ios::binary) << bytes;
  const FileRead read = readWholeFile(p, 200000);
  EXPECT_EQ(read.problem, ReadProblem::None);
  EXPECT_EQ(read.bytes, bytes);
  EXPECT_EQ(readProblemText(p, read, 200000), "");
}

// What is not a regular file is refused at once, each with its own line.
TEST_F(FileIo, WhatIsNoFileIsRefusedWithItsReason) {
  const std::string pipe = fifo();
  const FileRead fromPipe = withinSeconds(pipe, [&] { return readWholeFile(pipe, 1000); });
  EXPECT_EQ(fromPipe.problem, ReadProblem::NotRegular);
  EXPECT_EQ(readProblemText(pipe, fromPipe, 1000), "cannot read '" + pipe + "': it is a named pipe, not a file");

  const FileRead zero = readWholeFile("/dev/zero", 1000);
  EXPECT_EQ(zero.problem, ReadProblem::NotRegular);
  EXPECT_EQ(readProblemText("/dev/zero", zero, 1000), "cannot read '/dev/zero': it is a device, not a file");

  const std::string socketPath = path("s");
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(readProblemText(socketPath, readWholeFile(socketPath, 1000), 1000),
            "cannot read '" + socketPath + "': it is a socket, not a file");
  ::close(s);

  const FileRead folder = readWholeFile(dir_.string(), 1000);
  EXPECT_EQ(folder.problem, ReadProblem::Directory);
  EXPECT_EQ(readProblemText("d", folder, 1000), "cannot read 'd': it is a directory, not a file");

  const FileRead missing = readWholeFile(path("missing.map"), 1000);
  EXPECT_EQ(missing.problem, ReadProblem::Missing);
  EXPECT_EQ(readProblemText("m.map", missing, 1000), "cannot read 'm.map': there is no such file");
  EXPECT_EQ(readWholeFile(path("missing/below.map"), 1000).problem, ReadProblem::Missing);

  for (const FileRead* r : {&fromPipe, &zero, &folder, &missing}) EXPECT_FALSE(r->bytes.has_value());
}

TEST_F(FileIo, AFileBeyondTheLimitIsRefused) {
  const std::string p = path("big.map");
  std::ofstream(p, std::ios::binary) << std::string(3u << 20, 'x');
  const FileRead read = readWholeFile(p, 1u << 20);
  EXPECT_EQ(read.problem, ReadProblem::TooLarge);
  EXPECT_EQ(readProblemText("big.map", read, 1u << 20), "cannot read 'big.map': it is larger than 1 MiB");
}

// A file that another program keeps writing: one that never stops growing
// ends at the limit, one that grew while it was read is refused rather than
// taken half-written.
TEST_F(FileIo, AFileGrowingWhileReadIsBoundedOrRefused) {
  const std::string p = path("growing.map");
  std::ofstream(p, std::ios::binary) << std::string(100000, 'a');
  auto append = [&] { std::ofstream(p, std::ios::binary | std::ios::app) << std::string(70000, 'b'); };

  EXPECT_EQ(readWholeFile(p, 1u << 20, append).problem, ReadProblem::TooLarge);

  std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(100000, 'a');
  bool once = false;
  const FileRead grown = readWholeFile(p, 1u << 20, [&] {
    if (!once) append();
    once = true;
  });
  EXPECT_EQ(grown.problem, ReadProblem::Changed);
  EXPECT_FALSE(grown.bytes.has_value());
  EXPECT_EQ(readProblemText("g.map", grown, 1u << 20),
            "cannot read 'g.map': it changed while it was read; try again once it is complete");
}

// Both readers of the program go through it: the map data file and the
// settings file, which then reads as absent.
TEST_F(FileIo, TheProgramsReadersNeverWaitOnAPipe) {
  const std::string pipe = fifo();
  EXPECT_FALSE(withinSeconds(pipe, [&] { return readFileBytes(pipe); }).has_value());
  const SettingsFile settings = withinSeconds(pipe, [&] { return readSettingsFile(pipe); });
  EXPECT_EQ(settings.scales, kDefaultScales);
  EXPECT_FALSE(readFileBytes("/dev/zero").has_value());
  EXPECT_EQ(readSettingsFile("/dev/zero").scales, kDefaultScales);
}

TEST_F(FileIo, WritingReportsWhatTheSystemRefused) {
  const std::string p = path("out.png");
  EXPECT_EQ(writeWholeFile(p, "first, longer text"), "");
  EXPECT_EQ(writeWholeFile(p, "second"), "");
  EXPECT_EQ(readWholeFile(p, 100).bytes, "second");

  EXPECT_EQ(writeWholeFile("/dev/full", std::string(100000, 'x')), "No space left on device");
  EXPECT_EQ(writeWholeFile(dir_.string(), "x"), "Is a directory");
  EXPECT_EQ(writeWholeFile(path("no/such/dir.png"), "x"), "No such file or directory");
  EXPECT_EQ(writeWholeFile("/dev/null", "gone"), "");

  const std::string pipe = fifo();
  EXPECT_EQ(withinSeconds(pipe, [&] { return writeWholeFile(pipe, "x"); }), "no program reads from the named pipe");
}

TEST_F(FileIo, APipeWithAReaderIsWrittenAtItsPace) {
  const std::string pipe = fifo();
  const std::string bytes(300000, 'p');  // more than a pipe holds at once
  auto reader = std::async(std::launch::async, [&] {
    const int fd = ::open(pipe.c_str(), O_RDONLY);
    std::string got;
    char block[4096];
    ssize_t n;
    while ((n = ::read(fd, block, sizeof block)) > 0) got.append(block, static_cast<size_t>(n));
    ::close(fd);
    return got;
  });
  // The writer fails at once while the reader has not opened yet; try again
  // until it has.
  std::string failure;
  for (int i = 0; i < 500; ++i) {
    failure = writeWholeFile(pipe, bytes);
    if (failure.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(failure, "");
  if (!failure.empty()) {
    const int fd = ::open(pipe.c_str(), O_WRONLY);  // lets the reader end
    if (fd >= 0) ::close(fd);
  }
  EXPECT_EQ(reader.get(), failure.empty() ? bytes : "");
}

}  // namespace
}  // namespace quorvel
