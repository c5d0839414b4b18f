// The recovery store's name of the document: kept beside the copy, gone with
// it, read back only when it is whole and of the shape the store writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <string>

#include "io/recovery.h"
#include "support/other_user.h"
#include "support/scratch_dir.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

constexpr const char* kCopy = "N\r\n~\r\n*spec=0Standard\r\n";

std::string besideName(const std::string& mapPath) { return mapPath.substr(0, mapPath.size() - 4) + ".name"; }

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST(RecoveryName, GoesBesideTheCopyFollowsTheDocumentAndGoesWithIt) {
  ScratchDir dir;
  RecoveryStore store(dir.file("data"));
  store.save(kCopy, "/home/ann/plats/lot 7.map");
  store.flush();
  EXPECT_EQ(ScratchDir::read(besideName(store.path())), "/home/ann/plats/lot 7.map\n");
  EXPECT_EQ(RecoveryStore::documentNameOf(store.path()), "/home/ann/plats/lot 7.map");

  // Untitled now: no name is left to pin on the copy.
  store.save(kCopy, "");
  store.flush();
  EXPECT_FALSE(fs::exists(besideName(store.path())));
  EXPECT_TRUE(fs::exists(store.path()));

  // A name without a folder is kept as the whole path of that file here.
  store.save(kCopy, "lot.map");
  store.flush();
  EXPECT_EQ(RecoveryStore::documentNameOf(store.path()), (fs::current_path() / "lot.map").string());

  store.discard();
  EXPECT_FALSE(fs::exists(store.path()));
  EXPECT_FALSE(fs::exists(besideName(store.path())));
}

TEST(RecoveryName, RemovingAnOrphanRemovesItsName) {
  ScratchDir dir;
  const std::string data = dir.file("data");
  std::string orphanPath;
  {
    // A run that ends without removing its copy, as a crash would.
    RecoveryStore careless(data);
    careless.save(kCopy, "/home/ann/lot.map");
    orphanPath = careless.path();
  }
  RecoveryStore next(data);
  const auto before = filesIn(data);
  ASSERT_EQ(next.orphans(), std::vector<std::string>{orphanPath});
  EXPECT_EQ(RecoveryStore::documentNameOf(orphanPath), "/home/ann/lot.map");
  RecoveryStore::removeOrphan(orphanPath);
  const std::string stem = fs::path(orphanPath).stem().string();
  std::set<std::string> expected = before;
  for (const char* end : {".map", ".name", ".lock"}) EXPECT_EQ(expected.erase(stem + end), 1u) << end;
  EXPECT_EQ(filesIn(data), expected);
}

TEST(RecoveryName, TheSweepLeavesNoNameOfNothingBehind) {
  ScratchDir dir;
  const std::string data = dir.file("data");
  // A run killed between writing the name and its first copy, and one killed
  // in the middle of writing its name.
  dir.write("data/recovery-1-1-0.name", "/home/ann/lot.map\n");
  dir.write("data/recovery-1-1-0.lock", "");
  dir.write("data/.recovery-2-1-0.name.Ab12Cd", "/home/an");
  RecoveryStore running(data);
  running.save(kCopy, "/home/ann/other.map");
  running.flush();
  RecoveryStore next(data);
  const std::string stem = fs::path(running.path()).stem().string();
  const std::string nextStem = fs::path(next.path()).stem().string();
  EXPECT_EQ(filesIn(data), (std::set<std::string>{stem + ".map", stem + ".name", stem + ".lock", nextStem + ".lock"}));
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// The folder is this user's alone, whatever the umask; one that another user
// owns or that everybody may write is refused, and nothing is put into it.
// One the user's own group may write (made under umask 002) is the user's.
TEST(RecoveryFolder, IsMadePrivateAndRefusedWhenOthersCouldChangeIt) {
  ScratchDir dir;
  const mode_t mask = ::umask(0);
  {
    RecoveryStore store(dir.file("share/quorvel"));
    EXPECT_TRUE(store.enabled());
    EXPECT_EQ(store.refusal(), "");
  }
  ::umask(mask);
  EXPECT_EQ(modeOf(dir.file("share/quorvel")), 0700u);

  const struct {
    const char* label;
    mode_t mode;
    bool ofOther;
    const char* why;  // nullptr: taken
  } cases[] = {
      {"writable by everybody", 0777, false, "can be changed by other users"},
      {"writable by everybody but sticky", 01777, false, "can be changed by other users"},
      {"another user's", 0700, true, "belongs to another user"},
      {"writable by the group", 0775, false, nullptr},
  };
  for (const auto& c : cases) {
    const std::string folder = dir.file(std::string("folders/") + c.label);
    fs::create_directories(folder);
    ::chmod(folder.c_str(), c.mode);
    if (c.ofOther && !test::giveToOtherUser(folder)) {
      std::cout << "[ skipped case ] " << c.label << ": " << test::kNeedsSecondUser << "\n";
      continue;
    }
    RecoveryStore store(folder);
    store.save(kCopy);
    store.flush();
    if (!c.why) {
      EXPECT_TRUE(store.enabled()) << c.label;
      EXPECT_EQ(store.refusal(), "") << c.label;
      continue;
    }
    EXPECT_FALSE(store.enabled()) << c.label;
    EXPECT_EQ(store.refusal(), "the folder " + folder + " " + c.why) << c.label;
    EXPECT_TRUE(store.orphans().empty()) << c.label;
    EXPECT_TRUE(filesIn(folder).empty()) << c.label;
  }
}

// Nobody can tell the next run's names, and a link put where the copy or
// its name goes is replaced, never written through.
TEST(RecoveryFolder, NamesCannotBeGuessedAndNoLinkIsFollowed) {
  ScratchDir dir;
  const std::string data = dir.file("data");
  RecoveryStore first(data);
  RecoveryStore second(data);
  const std::regex shape(".*/recovery-[0-9A-Za-z]{24}\\.map");
  EXPECT_TRUE(std::regex_match(first.path(), shape)) << first.path();
  EXPECT_NE(first.path(), second.path());
  EXPECT_EQ(fs::path(first.path()).filename().string().find(std::to_string(::getpid())), std::string::npos)
      << first.path();

  const std::string notes = dir.write("home/notes.txt", "my notes");
  const std::string name = besideName(first.path());
  fs::create_symlink(notes, first.path());
  fs::create_symlink(notes, name);
  first.save(kCopy, "/home/ann/lot.map");
  EXPECT_TRUE(first.flush().ok);
  EXPECT_EQ(ScratchDir::read(notes), "my notes");
  EXPECT_FALSE(fs::is_symlink(first.path()));
  EXPECT_FALSE(fs::is_symlink(name));
  EXPECT_EQ(ScratchDir::read(first.path()), kCopy);
  EXPECT_EQ(RecoveryStore::documentNameOf(first.path()), "/home/ann/lot.map");

  // A link dressed as an orphan is nobody's work.
  fs::create_symlink(notes, data + "/recovery-planted.map");
  EXPECT_TRUE(second.orphans().empty());
}

// Of several runs that ended without removing their copies, the latest
// work is offered first.
TEST(RecoveryName, OrphansComeNewestFirst) {
  ScratchDir dir;
  const std::string data = dir.file("data");
  fs::create_directories(data);
  ::chmod(data.c_str(), 0700);
  const auto now = fs::file_time_type::clock::now();
  const struct {
    const char* name;
    int minutesAgo;
  } copies[] = {{"recovery-middle.map", 30}, {"recovery-newest.map", 1}, {"recovery-oldest.map", 600}};
  for (const auto& c : copies) {
    const std::string path = dir.write(std::string("data/") + c.name, kCopy);
    fs::last_write_time(path, now - std::chrono::minutes(c.minutesAgo));
  }
  RecoveryStore next(data);
  EXPECT_EQ(next.orphans(), (std::vector<std::string>{data + "/recovery-newest.map", data + "/recovery-middle.map",
                                                      data + "/recovery-oldest.map"}));
}

struct NameCase {
  const char* label;
  std::string stored;  // what the name file holds
  std::string name;    // what is read back
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class ReadBack : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReadBack, OnlyAWholeAbsoluteNameIsTaken) {
  ScratchDir dir;
  const std::string copy = dir.write("recovery-1-1-0.map", kCopy);
  dir.write("recovery-1-1-0.name", GetParam().stored);
  EXPECT_EQ(RecoveryStore::documentNameOf(copy), GetParam().name);
}

const std::string kLongest = "/" + std::string(4095, 'a');

INSTANTIATE_TEST_SUITE_P(Names, ReadBack,
                         ::testing::Values(NameCase{"Absolute", "/home/ann/lot.map\n", "/home/ann/lot.map"},
                                           NameCase{"LineEndInTheName", "/home/ann/a\nb.map\n", "/home/ann/a\nb.map"},
                                           NameCase{"Longest", kLongest + "\n", kLongest},
                                           NameCase{"TooLong", kLongest + "a\n", ""},
                                           NameCase{"Relative", "lot.map\n", ""},
                                           NameCase{"NoLineEnd", "/home/ann/lot.map", ""},
                                           NameCase{"JustALineEnd", "\n", ""}, NameCase{"Empty", "", ""},
                                           NameCase{"Nul", std::string("/home/a\0b.map\n", 14), ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RecoveryName, NoNameFileOrOneThatIsNoFileReadsAsNone) {
  ScratchDir dir;
  const std::string copy = dir.write("recovery-1-1-0.map", kCopy);
  EXPECT_EQ(RecoveryStore::documentNameOf(copy), "");
  fs::create_directory(dir.file("recovery-1-1-0.name"));
  EXPECT_EQ(RecoveryStore::documentNameOf(copy), "");
}

}  // namespace
}  // namespace quorvel
