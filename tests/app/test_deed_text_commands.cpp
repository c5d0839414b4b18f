// "Paste &Legal Description..." and "Import Deed &Text...": the dialog opened
// on the clipboard's text or a file's, Insert as one step of the undo stack
// with the save question first, and Global Conversion as one step too.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/documents_fixture.h"
#include "calc/conversions.h"
#include "support/plotter_peer.h"

namespace quorvel::test {
namespace {

// A lot of four courses; the minute marks are primes, which the code page
// has no byte for.
const std::string kLot =
    "Lot 9 of Oak Hills\n"
    "Beginning at an iron rod; thence N 45\xC2\xB0"
    "30\xE2\x80\xB2 E 100.00 feet; thence S 44\xC2\xB0"
    "30\xE2\x80\xB2 E 50.00 feet; thence S 45\xC2\xB0"
    "30\xE2\x80\xB2 W 100.00 feet; thence N 44\xC2\xB0"
    "30\xE2\x80\xB2 W 50.00 feet to the point of beginning.";

using Row = std::vector<std::string>;

const std::vector<Row> kLotRows = {
    {"N", "45", "30", "0", "E", "100", "", "", "", ""},
    {"S", "44", "30", "0", "E", "50", "", "", "", ""},
    {"S", "45", "30", "0", "W", "100", "", "", "", ""},
    {"N", "44", "30", "0", "W", "50", "", "", "", ""},
};

const Row kTyped = {"N", "10", "0", "0", "E", "25", "", "", "", ""};

struct DeedCommands : DocumentWindow {
  Row tableRow(int r) {
    Row out;
    for (int k = NS; k <= Tag; ++k) out.push_back(table().cell(r, k));
    return out;
  }
  Row boxRow(int i) {
    Row out;
    for (int k = NS; k <= Tag; ++k) out.push_back(entries.boxText(i, k));
    return out;
  }
  void typeFirstCourse() {
    entries.click(0, NS);
    entries.type("n\r10\r0\r0\re\r25\r");
    view.header = "Old lot";
  }
  size_t drawnCourses() const {
    size_t n = 0;
    for (const auto& op : minmap.ops) {
      if (op.name == "Cls") n = 0;
      if (op.name == "LineStep" && (op.args[2] != 0 || op.args[3] != 0)) ++n;
    }
    return n;
  }
  // The dialog opens and its Insert is pressed.
  void expectInsert(bool done = true) {
    deedText.expect(
        [done](DeedTextForm& form, const DeedTextActions& actions) { EXPECT_EQ(actions.insert(form), done); });
  }
  void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

TEST_F(DeedCommands, InsertReplacesTheTableAndOneUndoGivesItBack) {
  typeFirstCourse();
  saveAs(docFile("old.map"));
  ASSERT_FALSE(test::peer(*plotter).documentModified());
  clipboard.setUnicodeText(kLot);
  expectInsert();
  command(entry::mnuPasteLegal);
  EXPECT_EQ(deedText.startText, kLot);  // the whole text, primes and all
  EXPECT_EQ(deedText.startUnit, Unit::Feet);

  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(tableRow(r), kLotRows[static_cast<size_t>(r)]) << r;
    EXPECT_EQ(boxRow(r), kLotRows[static_cast<size_t>(r)]) << r;
  }
  EXPECT_EQ(tableRow(4), Row(10, ""));
  EXPECT_EQ(view.header, "Lot 9 of Oak Hills");
  EXPECT_EQ(drawnCourses(), 4u);
  EXPECT_TRUE(entries.boxHasFocus(0, NS));
  EXPECT_TRUE(test::peer(*plotter).documentModified());
  EXPECT_TRUE(view.enabled(entry::EditUndo));

  command(entry::EditUndo);
  EXPECT_EQ(tableRow(0), kTyped);
  EXPECT_EQ(boxRow(0), kTyped);
  EXPECT_EQ(tableRow(1), Row(10, ""));
  EXPECT_EQ(view.header, "Old lot");
  EXPECT_EQ(drawnCourses(), 1u);
  EXPECT_FALSE(test::peer(*plotter).documentModified());
  EXPECT_TRUE(dialogs.allConsumed());

  // The steps before it come next: the description typed before the save.
  EXPECT_EQ(test::peer(*plotter).history().undoName(), step::kPropertyDescription);
  command(entry::EditUndo);
  EXPECT_EQ(tableRow(0), kTyped);
  EXPECT_EQ(view.header, "");
  // Redo does both again.
  command(entry::EditRedo);
  EXPECT_EQ(view.header, "Old lot");
  EXPECT_EQ(test::peer(*plotter).history().redoName(), step::kInsertDeedText);
  command(entry::EditRedo);
  EXPECT_EQ(tableRow(0), kLotRows[0]);
  EXPECT_EQ(boxRow(3), kLotRows[3]);
  EXPECT_EQ(view.header, "Lot 9 of Oak Hills");
  EXPECT_EQ(drawnCourses(), 4u);
  EXPECT_FALSE(test::peer(*plotter).history().canRedo());
}

// The map follows the steps: undone to the empty table it started with, the
// box shows nothing, and the wheel or a drag paint nothing back; redone, the
// lot is drawn again.
TEST_F(DeedCommands, TheMapFollowsUndoAndRedo) {
  ASSERT_FALSE(test::peer(*plotter).driver().mapShownFlag);
  clipboard.setUnicodeText(kLot);
  expectInsert();
  command(entry::mnuPasteLegal);
  ASSERT_EQ(drawnCourses(), 4u);
  command(entry::EditUndo);
  EXPECT_EQ(drawnCourses(), 0u);
  plotter->map().onWheel(100, 100, 1);
  plotter->map().onDrag(20, -10);
  EXPECT_EQ(drawnCourses(), 0u);
  command(entry::EditRedo);
  EXPECT_EQ(drawnCourses(), 4u);
}

TEST_F(DeedCommands, UnsavedWorkIsOfferedToBeSavedBeforeTheInsert) {
  typeFirstCourse();
  clipboard.setUnicodeText(kLot);
  deedText.expect([&](DeedTextForm& form, const DeedTextActions& actions) {
    // Cancel: nothing changes and the dialog stays open.
    dialogs.expectMessage(kSaveQuestion, Answer::Cancel);
    EXPECT_FALSE(actions.insert(form));
    EXPECT_EQ(tableRow(0), kTyped);
    // Yes: Save As first, then the rows.
    dialogs.expectMessage(kSaveQuestion, Answer::Yes);
    files.expectSave(docFile("kept.map"));
    EXPECT_TRUE(actions.insert(form));
  });
  command(entry::mnuPasteLegal);
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_TRUE(std::filesystem::exists(docFile("kept.map")));
  EXPECT_EQ(tableRow(0), kLotRows[0]);
  // The work the answer No would have dropped is one Undo away as well.
  command(entry::EditUndo);
  EXPECT_EQ(tableRow(0), kTyped);
}

TEST_F(DeedCommands, UndoTakesBackWhatCameAfterTheInsertFirst) {
  clipboard.setUnicodeText(kLot);
  expectInsert();
  command(entry::mnuPasteLegal);
  plotter->onMenuOpening(menu::Editmenu);
  EXPECT_TRUE(view.enabled(entry::EditUndo));
  EXPECT_EQ(view.shownMenus.find(entry::EditUndo)->caption, "&Undo Insert Legal Description");

  // A distance typed and left, then the description renamed.
  entries.click(1, Distance);
  entries.type("7");
  entries.click(2, Distance);
  EXPECT_EQ(table().cell(1, Distance), "507");
  view.header = "Renamed";

  command(entry::EditUndo);  // the box of row 2 has no typing of its own
  EXPECT_EQ(view.header, "Lot 9 of Oak Hills");
  EXPECT_EQ(table().cell(1, Distance), "507");
  command(entry::EditUndo);
  EXPECT_EQ(table().cell(1, Distance), "50");
  EXPECT_TRUE(entries.boxHasFocus(1, Distance)) << "the field the step changed";
  EXPECT_EQ(test::peer(*plotter).history().undoName(), step::kInsertDeedText);
  command(entry::EditUndo);
  EXPECT_EQ(tableRow(0), Row(10, ""));
  EXPECT_EQ(view.header, "");
  EXPECT_FALSE(test::peer(*plotter).history().canUndo());
}

TEST_F(DeedCommands, MetresChosenInTheDialogSelectTheMetreUnit) {
  clipboard.setText("thence North 10 chains; thence East 5 chains 50 links;");
  deedText.expect([](DeedTextForm& form, const DeedTextActions& actions) {
    form.setUnit(Unit::Meters);
    EXPECT_TRUE(actions.insert(form));
  });
  command(entry::mnuPasteLegal);
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Meters);
  EXPECT_EQ(view.unit, 1);
  // 660 feet and 363 feet by the exact foot of 0.3048 m: 201.168 and
  // 110.6424 (the factor 3.281 gave 201.16).
  EXPECT_EQ(table().cell(0, NS), "N");
  EXPECT_EQ(table().cell(0, Distance), "201.17");
  EXPECT_EQ(table().cell(1, NS), "E");
  EXPECT_EQ(table().cell(1, Distance), "110.64");
  command(entry::EditUndo);
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Feet);
  EXPECT_EQ(view.unit, 0);
  EXPECT_EQ(table().cell(0, Distance), "");
}

TEST_F(DeedCommands, ImportDeedTextOpensATextFileFirst) {
  // A Windows-1252 file: the degree sign is byte 176.
  writeFile(docFile("lot.txt"),
            "Lot 3\r\nthence N 45\xB0"
            "30' E 100 feet;");
  files.expectOpen(docFile("lot.txt"));
  deedText.expect([](DeedTextForm&, const DeedTextActions&) {});  // closed without inserting
  command(entry::mnuImportDeedText);
  ASSERT_EQ(deedText.shown, 1);
  EXPECT_EQ(deedText.startText,
            "Lot 3\r\nthence N 45\xC2\xB0"
            "30' E 100 feet;");
  ASSERT_EQ(files.shown.size(), 1u);
  EXPECT_EQ(files.shown[0].kind, ScriptedFileDialogs::Kind::Open);
  EXPECT_EQ(files.shown[0].request.filter, kDeedTextFilter);
  EXPECT_EQ(table().cell(0, NS), "");

  // The dialog's "Open..." reads another file; the next Open dialog starts
  // at the last file chosen.
  writeFile(docFile("other.txt"), "thence S 10 W 5 feet");
  files.expectOpen(docFile("lot.txt"));
  files.expectOpen(docFile("other.txt"));
  deedText.expect([](DeedTextForm&, const DeedTextActions& actions) {
    EXPECT_EQ(actions.openTextFile(), std::optional<std::string>("thence S 10 W 5 feet"));
  });
  command(entry::mnuImportDeedText);
  ASSERT_EQ(files.shown.size(), 3u);
  EXPECT_EQ(files.shown[2].request.fileName, docFile("lot.txt"));

  // Cancelled, missing or too large: no dialog.
  files.expectOpen(std::nullopt);
  command(entry::mnuImportDeedText);
  files.expectOpen(docFile("none.txt"));
  dialogs.expectMessage(fileNotFoundMessage(docFile("none.txt")));
  command(entry::mnuImportDeedText);
  writeFile(docFile("big.txt"), std::string(kDeedTextFileLimit + 1, 'N'));
  files.expectOpen(docFile("big.txt"));
  dialogs.expectMessage(kDeedTextTooLarge);
  command(entry::mnuImportDeedText);
  EXPECT_EQ(deedText.shown, 2);
  EXPECT_TRUE(files.allConsumed());
  EXPECT_TRUE(dialogs.allConsumed());
}

TEST_F(DeedCommands, GlobalConversionIsOneUndoableStepToo) {
  entries.click(0, NS);
  entries.type("n\r10\r0\r0\re\r100\r");
  dialogs.expectMessage(globalConversionQuestion(*globalConversion(kGlobalFeetToMeters)), Answer::Yes);
  command(entry::mnuGlobalFeetToMeters);
  EXPECT_EQ(table().cell(0, Distance), "30.48");
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Meters);
  command(entry::EditUndo);
  EXPECT_EQ(table().cell(0, Distance), "100");
  EXPECT_EQ(entries.boxText(0, Distance), "100");
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Feet);
  // A conversion answered No records nothing: the one undone can be redone.
  dialogs.expectMessage(globalConversionQuestion(*globalConversion(kGlobalFeetToMeters)), Answer::No);
  command(entry::mnuGlobalFeetToMeters);
  EXPECT_EQ(test::peer(*plotter).history().redoName(), step::kGlobalConversion);
  command(entry::EditRedo);
  EXPECT_EQ(table().cell(0, Distance), "30.48");
  EXPECT_EQ(test::peer(*plotter).unit(), Unit::Meters);
}

// A sheet's description opened in the plotter: a deed's text in the dialog,
// a map data file as Open File opens it.
TEST_F(DeedCommands, ASheetsDescriptionOpensAsWhatItIs) {
  writeFile(docFile("lot9.txt"), kLot);
  expectInsert();
  EXPECT_TRUE(plotter->openDescription(docFile("lot9.txt")));
  EXPECT_EQ(deedText.startText, kLot);
  EXPECT_EQ(tableRow(0), kLotRows[0]);
  saveAs(docFile("lot9.map"));
  dialogs.expectMessage(kClearAllQuestion, Answer::OK);
  command(kClearAll);
  EXPECT_EQ(tableRow(3), Row(10, ""));
  EXPECT_TRUE(plotter->openDescription(docFile("lot9.map")));
  EXPECT_EQ(tableRow(3), kLotRows[3]);
  EXPECT_EQ(test::peer(*plotter).documents().fileName(), docFile("lot9.map"));
  dialogs.expectMessage(fileNotFoundMessage(docFile("none.txt")));
  EXPECT_FALSE(plotter->openDescription(docFile("none.txt")));
}

}  // namespace
}  // namespace quorvel::test
