// The recovery copy of unsaved work: when it is written, when it goes, and a
// program killed after an edit whose work the next start offers back.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/documents_fixture.h"
#include "io/map_file.h"
#include "support/file_size_limit.h"
#include "support/plotter_peer.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

std::vector<std::string> recoveryFiles(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("recovery-", 0) == 0 && e.path().extension() == ".map") out.push_back(e.path().string());
  }
  return out;
}

struct Recovery : test::DocumentWindow {
  RecoveryStore& store() { return *test::peer(*plotter).documents().recovery(); }
  bool copyExists() {
    store().flush();
    return fs::exists(store().path());
  }
  std::string copy() {
    store().flush();
    return ScratchDir::read(store().path());
  }
};

TEST_F(Recovery, TheCopyIsWrittenSoonAfterTheLastEditWithWhatIsTyped) {
  entries.click(0, Distance);
  entries.type("12");  // still in the box, not in the table
  plotter->onIdle(1000);
  plotter->onIdle(1000 + kRecoveryQuietMs - 1);
  EXPECT_FALSE(copyExists());
  plotter->onIdle(1000 + kRecoveryQuietMs);
  std::string expected = "\t\t\t\t\t12\t\t\t\t\r\n";
  for (int r = 1; r <= 5; ++r) expected += "\t\t\t\t\t\t\t\t\t\r\n";
  EXPECT_EQ(copy(), expected + "~\r\n*spec=0Standard\r\n");
}

TEST_F(Recovery, TypingOnAndOnIsCopiedAtLeastEveryFewMoments) {
  entries.click(0, Distance);
  int64_t t = 0;
  for (char c : std::string("1234567")) {
    entries.type(std::string(1, c));
    plotter->onIdle(t);
    t += kRecoveryQuietMs / 2;  // never quiet for long
  }
  EXPECT_GE(t, kRecoveryLatestMs);
  ASSERT_TRUE(copyExists());
  EXPECT_EQ(readMapData(copy()).rows.at(0).field(Distance).substr(0, 3), "123");
}

TEST_F(Recovery, TheCopyGoesWithASaveAndANormalEnd) {
  view.header = "Lot 7";
  plotter->onIdle(0);
  plotter->onIdle(kRecoveryLatestMs);
  ASSERT_TRUE(copyExists());
  saveAs(docFile("lot"));
  EXPECT_FALSE(copyExists());

  view.header = "Lot 8";
  plotter->onIdle(kRecoveryLatestMs + 1);
  plotter->onIdle(3 * kRecoveryLatestMs);
  ASSERT_TRUE(copyExists());
  // Undoing the change by hand: nothing unsaved, no copy.
  view.header = "Lot 7";
  plotter->onIdle(3 * kRecoveryLatestMs + 1);
  plotter->onIdle(5 * kRecoveryLatestMs);
  EXPECT_FALSE(copyExists());

  view.header = "Lot 9";
  plotter->onIdle(6 * kRecoveryLatestMs);
  plotter->onIdle(8 * kRecoveryLatestMs);
  ASSERT_TRUE(copyExists());
  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  command("Exitmenu");
  EXPECT_EQ(view.quits, 1);
  EXPECT_FALSE(copyExists());
}

// A run killed after an edit, of an untitled description or of one opened
// from a file: the work comes back under the name it was being edited as.
struct KilledRun : Recovery, ::testing::WithParamInterface<bool> {};

TEST_P(KilledRun, ItsWorkIsOfferedBackExactlyUnderItsName) {
  const bool named = GetParam();
  const std::string lot = docFile("lot.map");
  const std::string onDisk = "~Lot 7 as saved\r\n*spec=0Standard\r\n";
  std::ofstream(lot, std::ios::binary) << onDisk;
  // The parent keeps no copy of its own: the child's lock must be the child's.
  plotter.reset();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    start();
    if (named && !plotter->openFile(lot, false)) ::_exit(1);
    entries.click(0, NS);
    entries.type("n\r45\r10\r0\re\r100\r");
    entries.type("s");
    view.header = "Lot 7\r\nTyped before the crash \xB0";
    plotter->onIdle(0);
    plotter->onIdle(kRecoveryLatestMs);
    test::peer(*plotter).documents().recovery()->flush();
    const char done = 'x';
    if (::write(ready[1], &done, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  pollfd wait{ready[0], POLLIN, 0};
  ASSERT_EQ(::poll(&wait, 1, 20000), 1) << "the child never wrote its copy";
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto left = recoveryFiles(places.dataDir);
  ASSERT_EQ(left.size(), 1u);

  start();
  dialogs.expectMessage("Quorvel did not close normally. Restore the description you were working on?", Answer::Yes);
  test::peer(*plotter).documents().offerRecovery();
  EXPECT_EQ(dialogs.shown.back().buttons, Buttons::YesNo);
  const char* row0[] = {"N", "45", "10", "0", "E", "100", "", "", "", ""};
  for (int k = NS; k <= Tag; ++k) EXPECT_EQ(table().cell(0, k), row0[k - 1]) << k;
  EXPECT_EQ(table().cell(1, NS), "S");  // typed into the box that had the focus
  for (int r = 2; r < kTableRows; ++r) EXPECT_TRUE(table().row(r).empty()) << r;
  EXPECT_EQ(view.header, "Lot 7\r\nTyped before the crash \xB0");
  EXPECT_EQ(entries.boxText(0, Distance), "100");
  // Unsaved work again, under its name, and now in this run's own copy.
  EXPECT_TRUE(test::peer(*plotter).documentModified());
  EXPECT_EQ(test::peer(*plotter).documents().fileName(), named ? lot : "");
  EXPECT_EQ(view.title, named ? "lot.map* \x97 Quorvel Deed Plotter" : "Quorvel Deed Plotter*");
  EXPECT_FALSE(fs::exists(left[0]));
  EXPECT_EQ(recoveryFiles(places.dataDir), std::vector<std::string>{store().path()});
  EXPECT_EQ(readMapData(copy()).rows.at(1).field(NS), "S");
  EXPECT_EQ(RecoveryStore::documentNameOf(store().path()), named ? lot : "");  // a second crash keeps the name
  EXPECT_EQ(ScratchDir::read(lot), onDisk);

  // The save question guards the work, and Save As starts from its name.
  dialogs.expectMessage("Do you wish to save the data?", Answer::Yes);
  files.expectSave(std::nullopt);
  command("Exitmenu");
  EXPECT_EQ(view.quits, 0);
  EXPECT_EQ(files.shown.back().request.fileName, named ? lot : "");
  EXPECT_EQ(ScratchDir::read(lot), onDisk);
}

INSTANTIATE_TEST_SUITE_P(NamedOrNot, KilledRun, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Named" : "Untitled"; });

TEST_F(Recovery, ACopyFromARunThatKeptNoNameComesBackUntitled) {
  const std::string orphan = places.dataDir + "/recovery-1-1-0.map";
  std::ofstream(orphan, std::ios::binary) << "N\t\t\t\t\t100\r\n~Old\r\n*spec=0Standard\r\n";
  start();
  dialogs.expectMessage("Quorvel did not close normally. Restore the description you were working on?", Answer::Yes);
  test::peer(*plotter).documents().offerRecovery();
  EXPECT_EQ(view.header, "Old");
  EXPECT_EQ(test::peer(*plotter).documents().fileName(), "");
  EXPECT_EQ(view.title, "Quorvel Deed Plotter*");
}

TEST_F(Recovery, ANamedCopyCountsAsUnsavedEvenWhenItLooksLikeTheEmptyStart) {
  // What the file holds is not known: the user may have emptied it on purpose.
  const std::string orphan = places.dataDir + "/recovery-1-1-0.map";
  std::ofstream(orphan, std::ios::binary) << "~\r\n*spec=0Standard\r\n";
  std::ofstream(places.dataDir + "/recovery-1-1-0.name", std::ios::binary) << docFile("lot.map") << "\n";
  start();
  dialogs.expectMessage("Quorvel did not close normally. Restore the description you were working on?", Answer::Yes);
  test::peer(*plotter).documents().offerRecovery();
  EXPECT_EQ(view.title, "lot.map* \x97 Quorvel Deed Plotter");
  plotter->onIdle(0);
  plotter->onIdle(kRecoveryLatestMs);
  EXPECT_TRUE(copyExists());
  EXPECT_FALSE(fs::exists(docFile("lot.map")));  // never made by the restore
  saveAs(docFile("lot.map"));
  EXPECT_EQ(view.title, "lot.map \x97 Quorvel Deed Plotter");
  EXPECT_FALSE(test::peer(*plotter).documentModified());
}

TEST_F(Recovery, NoThrowsTheCopyAway) {
  const std::string orphan = places.dataDir + "/recovery-1-1.map";
  const std::string name = places.dataDir + "/recovery-1-1.name";
  std::ofstream(orphan, std::ios::binary) << "N\t\t\t\t\t100\r\n~Old\r\n*spec=0Standard\r\n";
  std::ofstream(name, std::ios::binary) << docFile("lot.map") << "\n";
  start();
  dialogs.expectMessage("Quorvel did not close normally. Restore the description you were working on?", Answer::No);
  test::peer(*plotter).documents().offerRecovery();
  EXPECT_FALSE(fs::exists(orphan));
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(test::peer(*plotter).documents().fileName(), "");
  EXPECT_EQ(table().cell(0, NS), "");
  test::peer(*plotter).documents().offerRecovery();  // asked once only
}

// Restoring on a full disk: the copy of the earlier run is the only one
// there is, so it stays (with its name) until this run's own is written, and
// the user is told.
TEST_F(Recovery, ARestoreThatCannotWriteItsCopyKeepsTheOldOneUntilANewOneIsWritten) {
  const std::string orphan = places.dataDir + "/recovery-1-1-0.map";
  const std::string name = places.dataDir + "/recovery-1-1-0.name";
  const std::string work = "N\t45\t\t\tE\t100\r\n~The only copy of this work\r\n*spec=0Standard\r\n";
  std::ofstream(orphan, std::ios::binary) << work;
  std::ofstream(name, std::ios::binary) << docFile("lot.map") << "\n";
  start();
  dialogs.expectMessage("Quorvel did not close normally. Restore the description you were working on?", Answer::Yes);
  dialogs.expectMessage(
      "The recovery copy of the restored description could not be kept: File too large.  The earlier copy stays and "
      "is offered again if Quorvel stops before a new copy is written.");
  {
    const test::FileSizeLimit full(20);  // the disk fills up part way through the copy
    test::peer(*plotter).documents().offerRecovery();
  }
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  EXPECT_EQ(view.header, "The only copy of this work");
  EXPECT_EQ(ScratchDir::read(orphan), work);
  EXPECT_EQ(ScratchDir::read(name), docFile("lot.map") + "\n");

  // Room again: the next copy of this run takes over, and the old one goes.
  view.header = "The work, edited on";
  plotter->onIdle(0);
  plotter->onIdle(kRecoveryLatestMs);
  EXPECT_EQ(readMapData(copy()).header, "The work, edited on");
  EXPECT_FALSE(fs::exists(orphan));
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(RecoveryStore::documentNameOf(store().path()), docFile("lot.map"));
}

TEST_F(Recovery, AFolderOthersCouldChangeIsRefusedWithAWord) {
  plotter.reset();
  fs::create_directories(places.dataDir);
  ::chmod(places.dataDir.c_str(), 0777);
  std::ofstream(places.dataDir + "/recovery-1-1-0.map", std::ios::binary) << "N\r\n~Planted\r\n*spec=0Standard\r\n";
  start();
  dialogs.expectMessage("No recovery copy of unsaved work can be kept: the folder " + places.dataDir +
                        " can be changed by other users.");
  test::peer(*plotter).documents().offerRecovery();
  EXPECT_EQ(view.header, "");
  view.header = "Typed";
  plotter->onIdle(0);
  plotter->onIdle(kRecoveryLatestMs);
  EXPECT_EQ(recoveryFiles(places.dataDir), std::vector<std::string>{places.dataDir + "/recovery-1-1-0.map"});
}

TEST_F(Recovery, ARunningProgramsCopyIsNoOrphan) {
  RecoveryStore running(places.dataDir);
  running.save("N\r\n~\r\n*spec=0Standard\r\n");
  running.flush();
  RecoveryStore other(places.dataDir);
  EXPECT_TRUE(other.orphans().empty());
  {
    // A run that ends without removing its copy leaves an orphan.
    RecoveryStore careless(places.dataDir);
    careless.save("S\r\n");
  }
  EXPECT_EQ(other.orphans().size(), 1u);
  running.discard();
  EXPECT_FALSE(fs::exists(running.path()));
}

TEST_F(Recovery, LockFilesOfRunsThatLeftNoCopyAreSweptAway) {
  const std::string stale = places.dataDir + "/recovery-1-1-0.lock";
  std::ofstream(stale) << "";
  RecoveryStore running(places.dataDir);  // holds its own lock
  RecoveryStore next(places.dataDir);
  EXPECT_FALSE(fs::exists(stale));
  const std::string ownLock = running.path().substr(0, running.path().size() - 4) + ".lock";
  EXPECT_TRUE(fs::exists(ownLock));
}

}  // namespace
}  // namespace quorvel
