// Save As, Quick Backup and Open File through the controller, with real files
// in a scratch folder and scripted dialogs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include "app/documents_fixture.h"
#include "io/atomic_file.h"
#include "io/map_file.h"
#include "io/samples.h"
#include "support/plotter_peer.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// Nine tabs separate the ten fields of a row, so an empty row still takes 11 bytes with its CR and
// LF.
const std::string kEmptyRow = "\t\t\t\t\t\t\t\t\t\r\n";

// Builds the padding a saved file carries after its last filled row. The number differs with the
// document: 13 after the three rows of fillDocument, 5 after a single typed row, and 6 when the
// whole table is empty.
std::string emptyRows(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kEmptyRow;
  return s;
}

// Sorted because directory_iterator gives no fixed order. Each entry of the folder is listed,
// whatever its name, so a leftover partial file would show up in a comparison too.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Documents : test::DocumentWindow {
  // Three rows, bytes 128..255 in a cell and in the header, Meters and a
  // scale text with a leading blank.
  void fillDocument() {
    const char* rows[3][10] = {
        {"N", "45", "10", "0", "E", "100", "", "", "", "B"},
        {"", "", "", "", "", "300", "", "500", "R", ""},
        {"\xB0", "", "", "", "\x80\x81", "12", "", "", "\xFF", "\x93x\x9D"},
    };
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 10; ++k) table().setCell(r, k + 1, rows[r][k]);
    }
    table().getHighest();
    view.header = "Lot 7\r\nBlock \xB0 \x93quoted\x94\r\n\xFF";
    plotter->onUnitSelected(1);
    plotter->onScaleTextEdited(" 200");
  }
  // The same document as a file, written out by hand.
  static std::string expectedFile() {
    return "N\t45\t10\t0\tE\t100\t\t\t\tB\r\n"
           "\t\t\t\t\t300\t\t500\tR\t\r\n"
           "\xB0\t\t\t\t\x80\x81\t12\t\t\t\xFF\t\x93x\x9D\r\n" +
           emptyRows(13) + "~Lot 7\r\nBlock \xB0 \x93quoted\x94\r\n\xFF\r\n*spec=1 200\r\n";
  }
};

TEST_F(Documents, SaveAsWritesTheFileAndOpenBringsEverythingBack) {
  fillDocument();
  const CourseTable before = table();
  saveAs(docFile("lot"));
  ASSERT_EQ(files.shown.size(), 1u);
  const FileDialogRequest& save = files.shown[0].request;
  EXPECT_EQ(save.filter, "Map data(*.map|*.map");
  EXPECT_EQ(save.filterIndex, 1);
  EXPECT_EQ(save.initialDirectory, dir.path() + "/documents");
  EXPECT_EQ(save.fileName, "");
  EXPECT_EQ(ScratchDir::read(docFile("lot.map")), expectedFile());
  EXPECT_FALSE(test::peer(*plotter).documentModified());

  // A fresh window opens the file with the same table, header, unit and scale.
  start();
  dialogs.expectMessage(
      "Rows that would be refused if typed: row 3 (NS, EW, Radius, LR, Tag).  Nothing was changed; mend them "
      "before relying on the map.");
  open(docFile("lot.map"));
  EXPECT_EQ(files.shown.back().request.filter, "Map data(*.map)|*.map");
  for (int r = 0; r < kTableRows; ++r) EXPECT_EQ(table().row(r), before.row(r)) << r;
  EXPECT_EQ(view.header, "Lot 7\r\nBlock \xB0 \x93quoted\x94\r\n\xFF");
  EXPECT_EQ(view.unit, 1);
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Meters);
  EXPECT_EQ(view.scaleText, " 200");
  EXPECT_EQ(test::peer(*plotter).driver().scale().scaleText, " 200");
  EXPECT_FALSE(test::peer(*plotter).documentModified());

  // Saved again it is the same file, byte for byte.
  dialogs.expectMessage("File already exists.  Do you want to overwrite it?", Answer::Yes);
  saveAs(docFile("lot.map"));
  saveAs(docFile("copy.map"));
  EXPECT_EQ(ScratchDir::read(docFile("copy.map")), expectedFile());
}

TEST_F(Documents, OpenFillsTheRowsFromTheTopAndRedraws) {
  table().setCell(30, Distance, "5");  // an older, longer description
  entries.scrollTo(20);
  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  open(dir.write("sq.map", "N\t\t\t\t\t100\r\nE\t\t\t\t\t100\r\n~Square\r\n*spec=0Standard\r\n"));
  EXPECT_EQ(entries.scrollValue(), 0);
  EXPECT_EQ(entries.boxText(0, NS), "N");
  EXPECT_EQ(entries.boxText(1, Distance), "100");
  EXPECT_EQ(table().cell(30, Distance), "");
  EXPECT_EQ(table().rowExtent(), 10);
  EXPECT_TRUE(test::peer(*plotter).driver().mapShownFlag);
  EXPECT_EQ(view.header, "Square");
  EXPECT_EQ(view.title, "sq.map \x97 Quorvel Deed Plotter");
}

// The header text itself contains *spec= here. The cut falls at that first marker: "line " ends
// the header, the "i" of "inside" sits in the place of the unit digit, and the rest, real spec
// line included, becomes the scale text without its final line break.
TEST_F(Documents, HeaderSplitsAtTheFirstSpecMarker) {
  open(dir.write("odd.map", "N\t1\t\t\tE\r\n~Lot\r\nline *spec=inside\r\n*spec=1 200\r\n"));
  EXPECT_EQ(view.header, "Lot\r\nline ");
  EXPECT_EQ(view.unit, 0);  // "i" is no unit digit: the unit stays
  EXPECT_EQ(view.scaleText, "nside\r\n*spec=1 200");
}

TEST_F(Documents, AFileWithoutHeaderKeepsUnitAndScaleAndLoadsRowsToRow201) {
  plotter->onUnitSelected(1);
  plotter->onScaleSelected(1);  // "Small"
  std::string lines;
  for (int r = 0; r < 210; ++r) lines += "N\t\t\t\t\t" + std::to_string(r) + "\r\n";
  dialogs.expectMessage(kSaveQuestion, Answer::No);  // the unit and the scale are the document's
  dialogs.expectMessage("Only the first 201 rows were read; the file has 210.");
  open(dir.write("long.map", lines));
  EXPECT_EQ(table().cell(201, Distance), "201");
  EXPECT_EQ(view.unit, 1);
  EXPECT_EQ(view.scaleText, "Small");
  EXPECT_EQ(view.header, "");
}

// A file of more rows than the table holds: opening it says so, and a Save
// As over it asks first, since the rows past the table's end would go.
TEST_F(Documents, AFileOfMoreRowsThanTheTableSaysSoAndASaveOverItAsks) {
  std::string lines;
  for (int r = 0; r < 10000; ++r) lines += "N\t\t\t\tE\t" + std::to_string(r + 1) + "\t\t\t\t\r\n";
  // Empty row lines past the table's end hold nothing to lose.
  for (int r = 0; r < 50; ++r) lines += "\t\t\t\t\t\t\t\t\t\r\n";
  lines += "~Ten thousand rows\r\n*spec=0Standard\r\n";
  const std::string big = dir.write("documents/big.map", lines);
  dialogs.expectMessage("Only the first 201 rows were read; the file has 10,000.");
  open(big);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  EXPECT_EQ(table().cell(201, Distance), "202");

  const std::string question =
      "big.map has 10,000 rows; only the first 201 were read, and saving over it keeps only those.  Save over it "
      "all the same?";
  dialogs.expectMessage(question, Answer::No);
  saveAs(big);
  EXPECT_EQ(ScratchDir::read(big), lines);
  EXPECT_EQ(dialogs.shown.back().buttons, Buttons::YesNo);
  // A plain Save writes to that very file: the same question.
  dialogs.expectMessage(question, Answer::No);
  command("mnuSave");
  EXPECT_EQ(ScratchDir::read(big), lines);

  // Elsewhere nothing is lost: no question.
  saveAs(docFile("copy.map"));
  EXPECT_EQ(readMapData(ScratchDir::read(docFile("copy.map"))).rows.size(), 202u);

  // Yes, over the file itself: written, and the file now has what was read.
  dialogs.expectMessage(question, Answer::Yes);
  saveAs(big);
  EXPECT_EQ(readMapData(ScratchDir::read(big)).rowLines, 202u);
  dialogs.expectMessage("File already exists.  Do you want to overwrite it?", Answer::No);
  saveAs(big);

  // A file whose extra lines are all empty loses nothing and says nothing.
  std::string padded;
  for (int r = 0; r < 300; ++r) padded += r < 3 ? "N\t\t\t\tE\t10\t\t\t\t\r\n" : "\t\t\t\t\t\t\t\t\t\r\n";
  open(dir.write("documents/padded.map", padded + "~\r\n*spec=0Standard\r\n"));
  EXPECT_TRUE(dialogs.allConsumed());
}

TEST_F(Documents, CancelledDialogsChangeNothing) {
  fillDocument();
  files.expectSave(std::nullopt);
  command("Filesave");
  EXPECT_TRUE(filesIn(dir.path() + "/documents").empty());
  EXPECT_TRUE(test::peer(*plotter).documentModified());

  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  files.expectOpen(std::nullopt);
  const size_t ops = minmap.ops.size();
  command("fileopen");
  EXPECT_EQ(minmap.ops.size(), ops);
  EXPECT_EQ(table().cell(0, NS), "N");
  EXPECT_TRUE(dialogs.allConsumed());
}

TEST_F(Documents, OverwriteAsksWithTheCriticalIcon) {
  // The file on disk is survey.map while the dialog returns "survey". The question must therefore
  // be decided on the name with its extension; a check on the bare name would find nothing and
  // overwrite the file unasked.
  const std::string existing = dir.write("documents/survey.map", "old");
  dialogs.expectMessage("File already exists.  Do you want to overwrite it?", Answer::No);
  saveAs(docFile("survey"));
  EXPECT_EQ(dialogs.shown.back().buttons, Buttons::YesNo);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Critical);
  EXPECT_EQ(ScratchDir::read(existing), "old");

  dialogs.expectMessage("File already exists.  Do you want to overwrite it?", Answer::Yes);
  saveAs(docFile("survey"));
  // This is what an untouched document looks like when saved: six empty rows, an empty header
  // after the tilde, unit 0 and the scale text "Standard".
  EXPECT_EQ(ScratchDir::read(existing), emptyRows(6) + "~\r\n*spec=0Standard\r\n");
}

// Both dialogs share one remembered name, kept as it was chosen and without the added extension.
// It is remembered even when the file could not be opened, as "missing" shows, and Open adds no
// .map to the name it reports.
TEST_F(Documents, BothDialogsStartWithTheLastChosenName) {
  saveAs(docFile("first"));
  files.expectOpen(std::nullopt);
  command("fileopen");
  EXPECT_EQ(files.shown.back().request.fileName, docFile("first"));
  files.expectOpen(docFile("missing"));
  dialogs.expectMessage("File " + docFile("missing") + " not found.");
  command("fileopen");
  files.expectSave(std::nullopt);
  command("Filesave");
  EXPECT_EQ(files.shown.back().request.fileName, docFile("missing"));
}

// The program's folder is writable here (a build, a copy of its own), and
// still no dialog starts there: the user's files go to the user's folder.
TEST_F(Documents, TheFirstDialogsStartInTheDocumentsFolderNeverTheProgramsOwn) {
  ASSERT_TRUE(directoryWritable(dir.path() + "/app"));
  files.expectSave(std::nullopt);
  command("Filesave");
  files.expectOpen(std::nullopt);
  command("fileopen");
  files.expectOpen(std::nullopt);
  command(entry::mnuImportDeedText);
  ASSERT_EQ(files.shown.size(), 3u);
  for (const auto& shown : files.shown) {
    EXPECT_EQ(shown.request.initialDirectory, dir.path() + "/documents");
    EXPECT_EQ(shown.request.fileName, "");
  }
}

TEST_F(Documents, AFileThatCannotBeReadLeavesEverythingAsItWas) {
  fillDocument();
  const CourseTable before = table();
  const size_t ops = minmap.ops.size();
  // A folder whose name looks like a map file: the extension alone must not decide that something
  // can be read.
  fs::create_directories(docFile("folder.map"));
  // A named pipe is refused at once: waiting for a writer would hang the
  // window.
  ASSERT_EQ(::mkfifo(docFile("pipe.map").c_str(), 0600), 0);
  // Each path is paired with the exact text it must produce, as the kind of obstacle is part of
  // the message. /dev/zero never reaches an end when read, so it has to be refused before any
  // reading starts.
  const std::pair<std::string, std::string> cases[] = {
      {docFile("missing.map"), "File " + docFile("missing.map") + " not found."},
      {docFile("folder.map"),
       "The file " + docFile("folder.map") + " could not be opened: it is a directory, not a file."},
      {docFile("pipe.map"),
       "The file " + docFile("pipe.map") + " could not be opened: it is a named pipe, not a file."},
      {"/dev/zero", "The file /dev/zero could not be opened: it is a device, not a file."},
  };
  for (const auto& [path, message] : cases) {
    // The question returns on each pass because a refused open leaves the document modified. The
    // scripted order matters as well: first the save question, then the message about the file.
    dialogs.expectMessage("Do you wish to save the data?", Answer::No);
    dialogs.expectMessage(message);
    open(path);
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  }
  for (int r = 0; r < kTableRows; ++r) EXPECT_EQ(table().row(r), before.row(r)) << r;
  EXPECT_EQ(view.header, "Lot 7\r\nBlock \xB0 \x93quoted\x94\r\n\xFF");
  EXPECT_EQ(minmap.ops.size(), ops);
}

// Open Sample... starts the Open dialog in the samples folder, beside the
// program or installed, whatever name was chosen before.
TEST_F(Documents, OpenSampleStartsInTheSamplesFolder) {
  const struct {
    const char* AppDir;
    const char* samples;  // made in the scratch folder
    const char* expected;
  } cases[] = {
      {"portable/", "portable/samples", "portable/samples"},
      {"usr/bin/", "usr/share/quorvel/samples", "usr/share/quorvel/samples"},
      // A folder of its own beside an installed program wins, as the help
      // page's does.
      {"opt/bin/", "opt/bin/samples", "opt/bin/samples"},
  };
  int chosen = 0;
  for (const auto& c : cases) {
    fs::create_directories(dir.path() + "/" + c.AppDir);
    fs::create_directories(dir.path() + "/" + c.samples);
    places.appDir = dir.path() + "/" + c.AppDir;
    start();
    saveAs(docFile("chosen" + std::to_string(++chosen)));  // a name chosen before
    files.expectOpen(std::nullopt);
    command(entry::mnuOpenSample);
    ASSERT_EQ(files.shown.back().kind, test::ScriptedFileDialogs::Kind::Open);
    EXPECT_EQ(files.shown.back().request.initialDirectory, dir.path() + "/" + c.expected) << c.AppDir;
    EXPECT_EQ(files.shown.back().request.fileName, "") << c.AppDir;
    EXPECT_EQ(files.shown.back().request.filter, kMapOpenFilter);
  }
}

TEST_F(Documents, OpenSampleOpensTheChosenSampleAsOpenFileDoes) {
  CourseTable sample;
  const std::string explanation = *loadSample(4, sample);
  const std::string path =
      dir.write("app/samples/" + sampleFileName(4), writeMapData(sample, explanation, Unit::Feet, "Standard"));
  start();
  // Unsaved work is asked about first; Cancel shows no dialog.
  table().setCell(0, NS, "N");
  dialogs.expectMessage("Do you wish to save the data?", Answer::Cancel);
  command(entry::mnuOpenSample);
  EXPECT_TRUE(files.shown.empty());

  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  files.expectOpen(path);
  command(entry::mnuOpenSample);
  for (int r = 0; r < kTableRows; ++r) EXPECT_EQ(table().row(r), sample.row(r)) << r;
  EXPECT_EQ(view.header, explanation);
  EXPECT_EQ(test::peer(*plotter).documents().fileName(), path);
  EXPECT_FALSE(test::peer(*plotter).documentModified());
  EXPECT_TRUE(dialogs.allConsumed());
}

TEST_F(Documents, OpenSampleWithoutASamplesFolderSaysWhereItLooked) {
  places.appDir = dir.path() + "/usr/bin/";
  fs::create_directories(places.appDir);
  start();
  dialogs.expectMessage("Cannot find the samples folder " + dir.path() + "/usr/share/quorvel/samples.");
  command(entry::mnuOpenSample);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  EXPECT_TRUE(files.shown.empty());
}

// Walks through the three answers: Cancel stops before any file dialog, Yes opens nothing unless
// the save goes through, and a completed save leads on to the Open dialog. Typing still pending in
// a box already counts as unsaved work.
TEST_F(Documents, OpenAsksTheSaveQuestionFirst) {
  entries.click(0, Distance);
  entries.type("12");  // typed, not yet in the table
  dialogs.expectMessage("Do you wish to save the data?", Answer::Cancel);
  command("fileopen");
  EXPECT_TRUE(files.shown.empty());

  // Yes and then a cancelled Save As: no file is opened over the work.
  dialogs.expectMessage("Do you wish to save the data?", Answer::Yes);
  files.expectSave(std::nullopt);
  command("fileopen");
  // The one dialog shown so far is Save As; a second entry would mean that Open had followed the
  // cancelled save.
  EXPECT_EQ(files.shown.size(), 1u);

  // Yes and a save: the typing is in the file, then the Open dialog comes.
  dialogs.expectMessage("Do you wish to save the data?", Answer::Yes);
  files.expectSave(docFile("typed"));
  files.expectOpen(std::nullopt);
  command("fileopen");
  // Five tabs stand before the 12, which puts it in the sixth field, Distance. The typing must be
  // taken into the table before the rows are written.
  EXPECT_EQ(ScratchDir::read(docFile("typed.map")),
            "\t\t\t\t\t12\t\t\t\t\r\n" + emptyRows(5) + "~\r\n*spec=0Standard\r\n");
}

// Three ways out with the answer Yes: a cancelled Save As, a save that fails, and one that
// succeeds. Only the last may close the window, otherwise the work would be lost after the user
// asked to keep it.
TEST_F(Documents, ExitWithYesSavesAndStaysOpenWhenTheSaveDoesNot) {
  fillDocument();
  dialogs.expectMessage("Do you wish to save the data?", Answer::Yes);
  files.expectSave(std::nullopt);
  EXPECT_FALSE(plotter->onCloseRequest());

  // A folder already bears the chosen name, so the overwrite question comes first and the write
  // then fails even though the answer was Yes.
  fs::create_directories(docFile("taken.map"));
  dialogs.expectMessage("Do you wish to save the data?", Answer::Yes);
  files.expectSave(docFile("taken.map"));
  dialogs.expectMessage("File already exists.  Do you want to overwrite it?", Answer::Yes);
  dialogs.expectMessage(saveFailedMessage(docFile("taken.map"), std::strerror(EISDIR)));
  command("Exitmenu");
  EXPECT_EQ(view.quits, 0);
  EXPECT_EQ(table().cell(0, NS), "N");

  dialogs.expectMessage("Do you wish to save the data?", Answer::Yes);
  files.expectSave(docFile("lot"));
  command("Exitmenu");
  EXPECT_EQ(view.quits, 1);
  EXPECT_EQ(ScratchDir::read(docFile("lot.map")), expectedFile());
}

TEST_F(Documents, SamplesAskBeforeReplacingUnsavedWork) {
  fillDocument();
  dialogs.expectMessage("Do you wish to save the data?", Answer::Cancel);
  command("demosample1");
  EXPECT_EQ(table().cell(0, NS), "N");
  EXPECT_EQ(view.header.substr(0, 5), "Lot 7");

  dialogs.expectMessage("Do you wish to save the data?", Answer::No);
  command("demosample1");
  EXPECT_EQ(table().cell(0, NS), "S");
  // A sample as it came is nothing to lose: the next one asks nothing.
  EXPECT_FALSE(test::peer(*plotter).documentModified());
  command("demosample2");
  EXPECT_EQ(table().cell(5, Chord), "300");
}

TEST_F(Documents, QuickBackupWritesToTheDataFolderAndSaysWhere) {
  fillDocument();
  const std::string backup = dir.path() + "/data/quorvel/backup.map";
  dir.write("data/quorvel/backup.map", "older backup");
  command("mnuBackup");
  EXPECT_EQ(ScratchDir::read(backup), expectedFile());
  EXPECT_FALSE(fs::exists(appFile("backup.map"))) << "the program's folder is not the user's";
  EXPECT_TRUE(files.shown.empty());
  EXPECT_EQ(view.acresbox, "Quick Backup saved to " + backup);
  // A backup is no save of the document's own file.
  EXPECT_TRUE(test::peer(*plotter).documentModified());

  // A data folder that cannot be made: the reason, and nothing elsewhere.
  places.dataDir = dir.write("data-file", "") + "/quorvel";
  start();
  dialogs.expectMessage(saveFailedMessage(places.dataDir + "/backup.map", std::strerror(ENOTDIR)));
  command("mnuBackup");
  EXPECT_FALSE(fs::exists(appFile("backup.map")));
}

TEST_F(Documents, SaveWritesTheDocumentsOwnFileAndAsksForANameOnlyWithoutOne) {
  // Untitled: Save is Save As.
  fillDocument();
  files.expectSave(docFile("lot"));
  command(entry::mnuSave);
  EXPECT_EQ(ScratchDir::read(docFile("lot.map")), expectedFile());
  EXPECT_EQ(test::peer(*plotter).documents().fileName(), docFile("lot.map"));

  // Named: no dialog, no overwrite question, the same file written again.
  table().setCell(0, Distance, "125");
  ASSERT_TRUE(test::peer(*plotter).documentModified());
  command(entry::mnuSave);
  EXPECT_EQ(files.shown.size(), 1u);
  EXPECT_EQ(readMapData(ScratchDir::read(docFile("lot.map"))).rows.at(0).field(Distance), "125");
  EXPECT_FALSE(test::peer(*plotter).documentModified());
  EXPECT_EQ(view.title, "lot.map \x97 Quorvel Deed Plotter");

  // A file that cannot be written now: the reason, and the work stays unsaved.
  fs::remove(docFile("lot.map"));
  fs::create_directories(docFile("lot.map"));
  table().setCell(0, Distance, "130");
  dialogs.expectMessage(saveFailedMessage(docFile("lot.map"), std::strerror(EISDIR)));
  command(entry::mnuSave);
  EXPECT_TRUE(test::peer(*plotter).documentModified());
}

TEST_F(Documents, ExitWithYesSavesToTheNamedFile) {
  fillDocument();
  saveAs(docFile("lot"));
  table().setCell(0, Distance, "125");
  dialogs.expectMessage(kSaveQuestion, Answer::Yes);
  command("Exitmenu");  // no Save As dialog is expected
  EXPECT_EQ(view.quits, 1);
  EXPECT_EQ(readMapData(ScratchDir::read(docFile("lot.map"))).rows.at(0).field(Distance), "125");
}

TEST_F(Documents, ASampleOpenedFromItsFolderIsSavedUnderANameOfTheUsersOwn) {
  const std::string samples = dir.path() + "/app/samples";
  fs::create_directories(samples);
  const std::string sample = dir.write("app/samples/demo.map", "N\t45\t\t\tE\t100\r\n~Demo\r\n*spec=0Standard\r\n");
  files.expectOpen(sample);
  command(entry::mnuOpenSample);
  table().setCell(0, Distance, "125");
  files.expectSave(docFile("mine"));
  command(entry::mnuSave);
  EXPECT_EQ(ScratchDir::read(sample), "N\t45\t\t\tE\t100\r\n~Demo\r\n*spec=0Standard\r\n");
  EXPECT_EQ(readMapData(ScratchDir::read(docFile("mine.map"))).rows.at(0).field(Distance), "125");
}

TEST_F(Documents, NewAsksTheSaveQuestionWhenThereIsWorkToLose) {
  fillDocument();
  // Cancel, and Yes with a Save As cancelled: nothing is cleared.
  dialogs.expectMessage(kSaveQuestion, Answer::Cancel);
  command(entry::Filenew);
  dialogs.expectMessage(kSaveQuestion, Answer::Yes);
  files.expectSave(std::nullopt);
  command(entry::Filenew);
  EXPECT_EQ(table().cell(0, NS), "N");
  // Yes and a save: saved, then cleared.
  dialogs.expectMessage(kSaveQuestion, Answer::Yes);
  files.expectSave(docFile("kept"));
  command(entry::Filenew);
  EXPECT_EQ(ScratchDir::read(docFile("kept.map")), expectedFile());
  EXPECT_TRUE(table().row(0).empty());
  EXPECT_EQ(view.header, "");
  EXPECT_EQ(test::peer(*plotter).documents().fileName(), "");
  EXPECT_FALSE(test::peer(*plotter).documentModified());

  // Nothing to lose: the question of Clear All.
  dialogs.expectMessage(kClearAllQuestion, Answer::Cancel);
  command(entry::Filenew);
  table().setCell(5, NS, "S");
  dialogs.expectMessage(kSaveQuestion, Answer::No);
  command(entry::Filenew);
  EXPECT_TRUE(table().row(5).empty());
  EXPECT_TRUE(dialogs.allConsumed());
}

TEST_F(Documents, AFailedSaveKeepsThePreviousFile) {
  const std::string existing = dir.write("documents/lot.map", "the previous file");
  fillDocument();
  // A file size limit makes the write fail part way, as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  dialogs.expectMessage("File already exists.  Do you want to overwrite it?", Answer::Yes);
  dialogs.expectMessage(saveFailedMessage(existing, std::strerror(EFBIG)));
  saveAs(existing);
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  EXPECT_EQ(ScratchDir::read(existing), "the previous file");
  EXPECT_EQ(filesIn(dir.path() + "/documents"), std::vector<std::string>{"lot.map"});
  EXPECT_TRUE(test::peer(*plotter).documentModified());
  plotter->onIdle(1);
  EXPECT_EQ(view.title, "Quorvel Deed Plotter*");
}

TEST_F(Documents, ASaveIntoAReadOnlyFolderIsRefused) {
  // Root may write to the folder whatever its mode says, so the expected refusal would not come.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string folder = dir.path() + "/locked";
  const std::string existing = dir.write("locked/lot.map", "kept");
  // Replaces the folder's mode with read and search only. Search permission is still needed to
  // find the existing file and ask about it; the missing write permission is what makes the save
  // fail.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  dialogs.expectMessage("File already exists.  Do you want to overwrite it?", Answer::Yes);
  dialogs.expectMessage(saveFailedMessage(existing, std::strerror(EACCES)));
  saveAs(existing);
  EXPECT_EQ(ScratchDir::read(existing), "kept");
}

TEST_F(Documents, TitleNamesTheFileAndMarksChanges) {
  EXPECT_EQ(view.title, "Quorvel Deed Plotter");
  entries.click(0, Distance);
  entries.type("5");
  // Typing reaches the title at the next idle call, whereas saveAs and clearAll below change it at
  // once.
  plotter->onIdle(10);
  EXPECT_EQ(view.title, "Quorvel Deed Plotter*");
  saveAs(docFile("lot"));
  EXPECT_EQ(view.title, "lot.map \x97 Quorvel Deed Plotter");
  entries.type("0");
  plotter->onIdle(20);
  EXPECT_EQ(view.title, "lot.map* \x97 Quorvel Deed Plotter");
  // The backspace turns "50" back into the saved "5" and the star goes away. The mark thus follows
  // a comparison with the saved content, not a flag that stays set after the first keystroke.
  entries.type("\b");
  plotter->onIdle(30);
  EXPECT_EQ(view.title, "lot.map \x97 Quorvel Deed Plotter");
  dialogs.expectMessage("Are you sure you want to clear all entries?", Answer::OK);
  command("clearAll");
  EXPECT_EQ(view.title, "Quorvel Deed Plotter");
}

// The unit and the scale are saved in the file: changing either is a change
// to save, marked in the title and asked about before it could be lost.
TEST_F(Documents, UnitAndScaleAreUnsavedChanges) {
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* spec;
  } cases[] = {
      {"Meters", [&] { plotter->onUnitSelected(1); }, "*spec=1Standard\r\n"},
      {"Other", [&] { plotter->onUnitSelected(2); }, "*spec=2Standard\r\n"},
      {"a scale picked", [&] { plotter->onScaleSelected(1); }, "*spec=0Small\r\n"},
      {"a scale typed", [&] { plotter->onScaleTextEdited("200"); }, "*spec=0200\r\n"},
  };
  int64_t now = 0;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = docFile("lot" + std::to_string(++n));
    start();
    plotter->onIdle(now += 10);
    ASSERT_EQ(view.title, "Quorvel Deed Plotter");
    c.change();
    EXPECT_TRUE(test::peer(*plotter).documentModified());
    plotter->onIdle(now += 10);
    EXPECT_EQ(view.title, "Quorvel Deed Plotter*");
    // Exit asks, and Yes keeps the choice in the file.
    dialogs.expectMessage(kSaveQuestion, Answer::Yes);
    files.expectSave(name);
    EXPECT_TRUE(plotter->onCloseRequest());
    const std::string saved = ScratchDir::read(name + ".map");
    EXPECT_EQ(saved.substr(saved.rfind("*spec=")), c.spec);
    EXPECT_FALSE(test::peer(*plotter).documentModified());
  }
  // Back to what was saved is nothing to save.
  start();
  plotter->onUnitSelected(1);
  plotter->onUnitSelected(0);
  EXPECT_FALSE(test::peer(*plotter).documentModified());
}

TEST_F(Documents, RowsBreakingTheEntryRulesAreNamedOnceAfterOpening) {
  // Each of the first four rows breaks one rule, and the fifth is valid to show that good rows are
  // not named. The values must be loaded as they stand, since the user is asked to mend them.
  const std::string file = dir.write("odd.map",
                                     "N\t95\t0\t0\tE\t100\r\n"     // a bearing of 95 degrees
                                     "N\t45\t75\t0\tE\t100\r\n"    // 75 minutes
                                     "X\t45\t0\t0\tE\t100\r\n"     // NS "X"
                                     "\t\t\t\t\t100\t\t\tL\t\r\n"  // a curve without radius
                                     "N\t10\t0\t0\tE\t50\r\n"      // fine
                                     "~\r\n*spec=0Standard\r\n");
  dialogs.expectMessage(
      "Rows that would be refused if typed: row 1 (Deg), row 2 (Min), row 3 (NS), row 4 (Radius).  Nothing was "
      "changed; mend them before relying on the map.");
  open(file);
  EXPECT_EQ(table().cell(0, Deg), "95");
  EXPECT_EQ(table().cell(1, Min), "75");
  EXPECT_EQ(table().cell(2, NS), "X");
  EXPECT_EQ(entries.boxText(2, NS), "X");
}

// A file can hold what no entry box takes: the drawing stops at the row and
// every message about it names the row and the field, on opening and from
// each command that redraws.
TEST_F(Documents, ARowThatCannotBeDrawnIsNamedInEveryMessage) {
  const std::string file = dir.write("bad.map",
                                     "N\t\t\t\t\t100\r\n"
                                     "E\t\t\t\t\t12ft\r\n"
                                     "~\r\n*spec=0Standard\r\n");
  const std::string named = "Row 2, Distance: \"12ft\" is not a number.";
  dialogs.expectMessage(named);
  dialogs.expectMessage(
      "Rows that would be refused if typed: row 2 (Distance).  Nothing was changed; mend them before relying on the "
      "map.");
  open(file);
  EXPECT_EQ(test::peer(*plotter).driver().ground(), nullptr);
  for (const char* command : {entry::mnuAcres, entry::mnuHectares, entry::mnuGap, entry::mnuPeri}) {
    dialogs.expectMessage(named);
    plotter->menuCommand(command);
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation) << command;
  }
  EXPECT_TRUE(dialogs.allConsumed());
}

}  // namespace
}  // namespace quorvel
