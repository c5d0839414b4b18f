// The sheet window's controller through the fakes of its ports: the sheet as
// a document, its descriptions added, removed and opened in the plotter, the
// export, and the canvas's edits reaching the document.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/documents.h"
#include "app/plotter.h"
#include "app/sheet_controller.h"
#include "export/sheet_export.h"
#include "sheet/sheet_fixture.h"
#include "support/fake_sheet_view.h"
#include "support/scratch_dir.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_file_dialogs.h"

namespace quorvel {
namespace {

std::string mapFile(const std::vector<test::TypedCourse>& courses, const char* unit = "0") {
  std::string out;
  const CourseTable t = test::tableOfCourses(courses);
  for (int r = 0; r < static_cast<int>(courses.size()); ++r) {
    for (int f = 1; f <= kFieldCount; ++f) out += t.cell(r, f) + (f < kFieldCount ? "\t" : "\r\n");
  }
  return out + "~\r\n*spec=" + unit + "Standard\r\n";
}

struct SheetWindow : ::testing::Test {
  test::FakeSheetView view;
  test::ScriptedDialogs dialogs;
  test::ScriptedFileDialogs files;
  test::ScratchDir dir;
  std::vector<std::string> opened;  // in the plotter
  std::unique_ptr<SheetController> sheet;

  void SetUp() override {
    const test::Block block;
    dir.write("deeds/a.map", mapFile(block.a));
    dir.write("deeds/b.map", mapFile(block.b));
    dir.write("deeds/c.map", mapFile(block.c));
    dir.write("deeds/d.map", mapFile(block.d));
    dir.write("deeds/block.qsheet", sheet::writeSheet(test::blockSheet()));
    SheetPorts ports{view, dialogs, &files,
                     [this](const std::string& p) {
                       opened.push_back(p);
                       return true;
                     },
                     dir.path()};
    sheet = std::make_unique<SheetController>(ports);
    sheet->panes().resize(800, 600);
  }
  std::string deeds(const std::string& name) const { return dir.file("deeds/" + name); }
};

TEST_F(SheetWindow, OpensASheetWithItsDescriptions) {
  EXPECT_EQ(view.title, "Quorvel Sheet");
  files.expectOpen(deeds("block.qsheet"));
  ASSERT_TRUE(sheet->open());
  EXPECT_EQ(files.shown[0].request.filter, kSheetFilter);
  EXPECT_EQ(view.title, "block.qsheet \xE2\x80\x94 Quorvel Sheet");
  EXPECT_FALSE(sheet->modified());
  const auto rows = sheet->panes().descriptions();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].name, "c.map");
  EXPECT_TRUE(rows[2].drawn);
  EXPECT_EQ(rows[2].problems, "");
  EXPECT_EQ(rows[2].colour, sheet::deedColour(2));
  EXPECT_TRUE(sheet->panes().overlaps().empty());
  EXPECT_TRUE(sheet->panes().gaps().empty());
  EXPECT_EQ(sheet->panes().commonLines().size(), 4u);
  EXPECT_EQ(sheet->panes().commonLines()[1], "a.map row 2 and b.map row 0: bearings differ 0.00\", lengths 0.00 ft");
}

TEST_F(SheetWindow, ASheetThatCannotBeReadLeavesTheWindowAsItWas) {
  ASSERT_TRUE(sheet->openSheet(deeds("block.qsheet")));
  const std::string newer =
      dir.write("newer.qsheet", R"({"format": "quorvel-sheet", "version": 3, "descriptions": []})");
  dialogs.expectMessage(
      "The sheet " + newer +
      " could not be opened: it was written by a newer version of Quorvel (sheet version 3); this one "
      "reads sheet versions up to 1.");
  EXPECT_FALSE(sheet->openSheet(newer));
  dialogs.expectMessage("The sheet " + dir.file("none.qsheet") + " could not be opened: there is no such file.");
  EXPECT_FALSE(sheet->openSheet(dir.file("none.qsheet")));
  EXPECT_EQ(view.title, "block.qsheet \xE2\x80\x94 Quorvel Sheet");
  EXPECT_EQ(sheet->panes().descriptions().size(), 4u);
}

TEST_F(SheetWindow, WhatIsWrongWithASheetIsNamedAndTheRestShown) {
  sheet::Sheet s = test::blockSheet();
  s.entries[2].ties[0].other.corner = 9;
  s.entries[1].file = "gone.map";
  s.entries[3].ties = {sheet::Tie{{1, 0}, "a.map", {1, 2}}};
  std::string text = sheet::writeSheet(s);
  text.insert(text.find("\"descriptions\": [") + 17, R"({"file": "x.map", "at": 5},)");
  const std::string path = dir.write("deeds/bad.qsheet", text);
  dialogs.expectMessage("Some of the sheet " + path +
                        " could not be read; it was left out:\r\ndescription 1 ('x.map'): its position \"at\" was "
                        "dropped: it must be an object");
  dialogs.expectMessage("The sheet " + path +
                        " has problems:\r\n'x.map' cannot be drawn: it cannot be read: there is no such file\r\n"
                        "'gone.map' cannot be drawn: it cannot be read: there is no such file\r\n'a.map' has no corner "
                        "9: its lot 1 has corners 0 to 4");
  ASSERT_TRUE(sheet->openSheet(path));
  const auto rows = sheet->panes().descriptions();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_FALSE(rows[2].drawn);
  EXPECT_TRUE(rows[1].drawn);
  EXPECT_TRUE(rows[4].drawn);
  EXPECT_EQ(rows[3].problems, "'a.map' has no corner 9: its lot 1 has corners 0 to 4");
}

TEST_F(SheetWindow, ANewSheetIsBuiltSavedAndOpenedAgain) {
  EXPECT_FALSE(sheet->modified());
  // The first description gives the sheet its unit: metres.
  const std::string metric = dir.write("deeds/m.map", mapFile({{"N", 0, 0, 0, "", 30, ""},
                                                               {"E", 0, 0, 0, "", 30, ""},
                                                               {"S", 0, 0, 0, "", 30, ""},
                                                               {"W", 0, 0, 0, "", 30, ""}},
                                                              "1"));
  files.expectOpen(metric);
  sheet->addDescription();
  EXPECT_EQ(files.shown[0].request.filter, kDescriptionFilter);
  EXPECT_EQ(sheet->editor().sheet().unit, Unit::Meters);
  EXPECT_TRUE(sheet->modified());
  EXPECT_EQ(view.title, "Quorvel Sheet*");
  ASSERT_TRUE(sheet->addDescriptionFile(deeds("a.map")));  // feet, into metres
  EXPECT_NEAR(sheet->editor().layout().deeds[1].lots[0].area, 90 * 150 * 0.3048 * 0.3048, 1e-6);
  dialogs.expectMessage(deeds("a.map") + " is on the sheet already.");
  EXPECT_FALSE(sheet->addDescriptionFile(deeds("a.map")));
  const std::string broken = dir.write("deeds/broken.map", "N\t\t\t\t\tabc\r\n~\r\n*spec=0Standard\r\n");
  dialogs.expectMessage(broken +
                        " cannot be drawn: Row 1, Distance: \"abc\" is not a number.  It is listed on the sheet but "
                        "not drawn.");
  EXPECT_TRUE(sheet->addDescriptionFile(broken));
  ASSERT_EQ(sheet->panes().descriptions().size(), 3u);

  // Saved in another folder, the paths are the sheet's own.
  const std::string path = dir.file("sheets/new");
  std::filesystem::create_directories(dir.file("sheets"));
  files.expectSave(path);
  ASSERT_TRUE(sheet->save());
  EXPECT_EQ(view.title, "new.qsheet \xE2\x80\x94 Quorvel Sheet");
  EXPECT_FALSE(sheet->modified());
  const nlohmann::json j = nlohmann::json::parse(test::ScratchDir::read(path + ".qsheet"));
  EXPECT_EQ(j["unit"], "meters");
  EXPECT_EQ(j["descriptions"][0]["file"], "../deeds/m.map");
  EXPECT_EQ(j["descriptions"][2]["file"], "../deeds/broken.map");
  // Save writes to the same file without a dialog.
  sheet->panes().nudge(1, 0);
  EXPECT_FALSE(sheet->modified());  // nothing selected, nothing moved
  sheet->panes().chooseDescription(1);
  sheet->panes().nudge(1, 0);
  EXPECT_TRUE(sheet->modified());
  ASSERT_TRUE(sheet->save());

  SheetController again(SheetPorts{view, dialogs, &files, {}, ""});
  dialogs.expectMessage("The sheet " + path +
                        ".qsheet has problems:\r\n'../deeds/broken.map' cannot be drawn: "
                        "Row 1, Distance: \"abc\" is not a number.");
  ASSERT_TRUE(again.openSheet(path + ".qsheet"));
  EXPECT_EQ(again.editor().sheet(), sheet->editor().sheet());
}

TEST_F(SheetWindow, TheSaveQuestionAndAFailedSave) {
  ASSERT_TRUE(sheet->openSheet(deeds("block.qsheet")));
  sheet->close();  // nothing changed: no question
  EXPECT_EQ(view.closes, 1);
  sheet->panes().chooseDescription(2);
  sheet->panes().turn(1);
  dialogs.expectMessage(kSheetSaveQuestion, Answer::Cancel);
  EXPECT_FALSE(sheet->closeRequest());
  dialogs.expectMessage(kSheetSaveQuestion, Answer::No);
  EXPECT_TRUE(sheet->closeRequest());
  // Yes saves first; a save that fails keeps the window.
  std::filesystem::remove_all(dir.file("deeds"));
  std::filesystem::create_directories(dir.file("deeds"));
  std::filesystem::permissions(dir.file("deeds"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  dialogs.expectMessage(kSheetSaveQuestion, Answer::Yes);
  const bool root = ::geteuid() == 0;
  if (!root) {
    dialogs.expectMessage(saveFailedMessage(deeds("block.qsheet"), "Permission denied"));
    EXPECT_FALSE(sheet->closeRequest());
    EXPECT_TRUE(sheet->modified());
  } else {
    EXPECT_TRUE(sheet->closeRequest());  // root writes anyway
  }
}

TEST_F(SheetWindow, RemovingAndOpeningADescription) {
  ASSERT_TRUE(sheet->openSheet(deeds("block.qsheet")));
  sheet->removeDescription();  // nothing selected: nothing asked
  sheet->panes().chooseDescription(0);
  dialogs.expectMessage(kRemoveQuestion, Answer::Cancel);
  sheet->removeDescription();
  EXPECT_EQ(sheet->panes().descriptions().size(), 4u);
  const GroundPoint d = sheet->editor().layout().deeds[3].lots[0].corners[2];
  dialogs.expectMessage(kRemoveQuestion, Answer::OK);
  sheet->removeDescription();
  ASSERT_EQ(sheet->panes().descriptions().size(), 3u);
  // D stayed where it was.
  EXPECT_NEAR(sheet->editor().layout().deeds[2].lots[0].corners[2].east, d.east, 1e-9);
  EXPECT_NEAR(sheet->editor().layout().deeds[2].lots[0].corners[2].north, d.north, 1e-9);
  sheet->panes().chooseDescription(1);
  sheet->openInPlotter();
  EXPECT_EQ(opened, std::vector<std::string>{deeds("c.map")});
  // A double-click on a description opens it too.
  const sheet::ScreenPoint inB = sheet->editor().viewport().toScreen(test::blockPoint(45, 250));
  sheet->panes().doubleClick(inB.x, inB.y);
  EXPECT_EQ(opened.back(), deeds("b.map"));
  EXPECT_EQ(sheet->panes().selected(), 0);
}

TEST_F(SheetWindow, ExportsTheSheetAsTheFilterSays) {
  ASSERT_TRUE(sheet->openSheet(deeds("block.qsheet")));
  files.expectSave(dir.file("out/block"), 1);
  std::filesystem::create_directories(dir.file("out"));
  sheet->exportSheet();
  EXPECT_NE(test::ScratchDir::read(dir.file("out/block.dxf")).find("OVERLAPS"), std::string::npos);
  // GeoJSON asks where it lies, offering the last answer the next time.
  files.expectSave(dir.file("out/block.geojson"), 2);
  dialogs.expectInput(kSheetPositionPrompt, "-78.6382, 35.7796");
  sheet->exportSheet();
  EXPECT_EQ(nlohmann::json::parse(test::ScratchDir::read(dir.file("out/block.geojson")))["features"].size(), 4u);
  files.expectSave(dir.file("out/again.geojson"), 2);
  dialogs.expectInput(kSheetPositionPrompt, "nowhere");
  dialogs.expectMessage(std::string(kExportFailed) +
                        "The position 'nowhere' cannot be read: give LON,LAT or EPSG:CODE NORTH,EAST, optionally "
                        "followed by rotate DEG, elevation HEIGHT, survey-feet, and after a system ground or "
                        "grid-bearings.");
  sheet->exportSheet();
  EXPECT_EQ(dialogs.inputDefaults.back(), "-78.6382, 35.7796");
  EXPECT_FALSE(std::filesystem::exists(dir.file("out/again.geojson")));
}

TEST_F(SheetWindow, ADragOnTheCanvasChangesTheSheet) {
  ASSERT_TRUE(sheet->openSheet(deeds("block.qsheet")));
  const sheet::ScreenPoint inC = sheet->editor().viewport().toScreen(test::blockPoint(140, 70));
  EXPECT_EQ(sheet->panes().toolTip(inC.x, inC.y), "c.map: 16,500.00 sq ft");
  const int before = view.sheetChanges;
  sheet->panes().press(inC.x, inC.y);
  EXPECT_EQ(view.sheetChanges, before + 1);  // selected: the list follows
  EXPECT_EQ(sheet->panes().selected(), 2);
  const int canvas = view.canvasChanges;
  sheet->panes().move(inC.x + 30, inC.y + 40);
  EXPECT_EQ(view.canvasChanges, canvas + 1);
  EXPECT_EQ(view.title, "block.qsheet \xE2\x80\x94 Quorvel Sheet");  // not until it is let go
  sheet->panes().release(inC.x + 30, inC.y + 40);
  EXPECT_TRUE(sheet->modified());
  EXPECT_EQ(view.title, "block.qsheet* \xE2\x80\x94 Quorvel Sheet");
  const auto overlaps = sheet->panes().overlaps();
  EXPECT_TRUE(std::any_of(overlaps.begin(), overlaps.end(),
                          [](const std::string& o) { return o.rfind("Overlap of c.map and d.map: ", 0) == 0; }));
  sheet->panes().chooseReportItem(sheet::ReportKind::Overlap, 0);
  ASSERT_TRUE(sheet->panes().shown());
  EXPECT_EQ(sheet->panes().shown()->index, 0);
  // Undo gives the sheet back as it was opened.
  ASSERT_TRUE(sheet->canUndo());
  sheet->undo();
  EXPECT_FALSE(sheet->modified());
  EXPECT_EQ(view.title, "block.qsheet \xE2\x80\x94 Quorvel Sheet");
  EXPECT_TRUE(sheet->panes().overlaps().empty());
}

}  // namespace
}  // namespace quorvel
