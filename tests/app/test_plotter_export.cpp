// File > Export... in the window's controller: the file dialog's filter
// chooses the format, GeoJSON and KML ask for the position (offering the
// last answer), and every failure is one message with no file left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/plotter.h"
#include "export/figure_check.h"
#include "export/picture_export.h"
#include "io/user_settings_file.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/fake_main_view.h"
#include "support/plotter_fixture.h"
#include "support/plotter_peer.h"
#include "support/recording_surface.h"
#include "support/scratch_dir.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_file_dialogs.h"

namespace quorvel {
namespace {

// A picture port that keeps the drawing's operations and hands out a
// stand-in file.
struct FakePictures : PictureWriter {
  // Null until begin runs, and kept after finish, so a test can read the drawing's operations once
  // the command has returned.
  std::unique_ptr<test::RecordingSurface> surface;
  DrawingSurface& begin(double w, double h) override {
    surface = std::make_unique<test::RecordingSurface>(w, h);
    return *surface;
  }
  std::string finish() override { return "<svg/>\n"; }
};

// Read in binary so that line ends compare byte for byte. A file that cannot be opened gives an
// empty string, so a search for expected text fails in the test instead of throwing.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ExportWindow : ::testing::Test, test::PlotterFixture {
  test::ScriptedFileDialogs files;
  test::ScratchDir dir;
  UserSettingsFile store;
  FakePictures pictures;

  void SetUp() override {
    ports.files = &files;
    ports.userSettings = &store;
    ports.pictures = &pictures;
    start();
    DocumentPlaces places;
    places.documentsDir = dir.path();
    plotter->setDocumentPlaces(places);
    plotter->menuCommand("demosample2");
  }
};

TEST_F(ExportWindow, TheFilterChoosesTheFormatAndTheExtension) {
  files.expectSave(dir.file("lot"), 1);  // DXF drawing
  plotter->menuCommand(entry::mnuExport);
  ASSERT_EQ(files.shown.size(), 1u);
  const FileDialogRequest& r = files.shown[0].request;
  EXPECT_EQ(r.filter,
            "DXF drawing (*.dxf)|*.dxf|SVG picture (*.svg)|*.svg|GeoJSON (*.geojson)|*.geojson|KML (*.kml)|*.kml");
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.fileName, dir.file("plat.dxf"));
  const std::string dxf = contents(dir.file("lot.dxf"));
  EXPECT_NE(dxf.find("LWPOLYLINE"), std::string::npos);
  EXPECT_EQ(view.acresbox, "Exported to " + dir.file("lot.dxf"));

  // SVG, the second filter: the labelled map on the picture surface.
  files.expectSave(dir.file("lot.svg"), 2);
  plotter->menuCommand(entry::mnuExport);
  EXPECT_EQ(files.shown[1].request.filterIndex, 1);
  EXPECT_EQ(contents(dir.file("lot.svg")), "<svg/>\n");
  ASSERT_NE(pictures.surface, nullptr);
  EXPECT_EQ(pictures.surface->width(), kPictureTwips);
  EXPECT_FALSE(pictures.surface->opsNamed("Label").empty());

  // The dialog starts next time with the format and folder used last.
  files.expectSave(std::nullopt);
  plotter->menuCommand(entry::mnuExport);
  EXPECT_EQ(files.shown[2].request.filterIndex, 2);
  EXPECT_EQ(files.shown[2].request.initialDirectory, dir.path());
}

// A typed extension the export knows chooses the format, whatever filter the
// dialog was left at; the dialog is titled "Export".
TEST_F(ExportWindow, ATypedExtensionChoosesTheFormat) {
  files.expectSave(dir.file("deed3.svg"), 1);  // typed with the DXF filter chosen
  plotter->menuCommand(entry::mnuExport);
  EXPECT_EQ(files.shown[0].request.title, "Export");
  EXPECT_EQ(contents(dir.file("deed3.svg")), "<svg/>\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("deed3.svg.dxf")));
  EXPECT_EQ(view.acresbox, "Exported to " + dir.file("deed3.svg"));
  files.expectSave(dir.file("deed3.KML"), 1);
  dialogs.expectInput(kExportPositionPrompt, "-78.6, 35.7");
  plotter->menuCommand(entry::mnuExport);
  EXPECT_NE(contents(dir.file("deed3.KML")).find("<kml"), std::string::npos);
  // The format it chose is the one offered next time.
  files.expectSave(std::nullopt);
  plotter->menuCommand(entry::mnuExport);
  EXPECT_EQ(files.shown.back().request.filterIndex, 4);
}

TEST_F(ExportWindow, KmlAsksThePositionAndOffersTheLastAnswer) {
  files.expectSave(dir.file("lot.kml"), 4);
  // The blanks around the position do no harm to the reading, and they are kept: the next prompt
  // offers the answer exactly as typed.
  dialogs.expectInput(kExportPositionPrompt, " -78.6382, 35.7796 ");
  plotter->menuCommand(entry::mnuExport);
  EXPECT_EQ(dialogs.inputTitles.back(), kExportPositionTitle);
  EXPECT_EQ(dialogs.inputDefaults.back(), "");
  // Longitude comes first, with ten decimals and a height of 0, so -78.6382 is written as
  // -78.6382000000.
  EXPECT_NE(contents(dir.file("lot.kml")).find("-78.6382000000,35.7796000000,0"), std::string::npos);

  files.expectSave(dir.file("again.geojson"), 3);
  // The EPSG form gives north before east, the reverse of LON,LAT: 700000 is the northing and
  // 2000000 the easting, with a turn of 1.5 degrees.
  dialogs.expectInput(kExportPositionPrompt, "EPSG:2264 700000,2000000 rotate 1.5");
  plotter->menuCommand(entry::mnuExport);
  EXPECT_EQ(dialogs.inputDefaults.back(), " -78.6382, 35.7796 ");
  // rfind from position 0 can match only at the start, so a result of 0 means the file begins with
  // this text.
  EXPECT_EQ(contents(dir.file("again.geojson")).rfind("{\"features\":[", 0), 0u);
  EXPECT_EQ(store.value("export/position"), "EPSG:2264 700000,2000000 rotate 1.5");
}

TEST_F(ExportWindow, FailuresAreOneMessageAndNoFile) {
  // A position that cannot be read.
  files.expectSave(dir.file("a.kml"), 4);
  dialogs.expectInput(kExportPositionPrompt, "somewhere");
  dialogs.expectMessage(
      "The position 'somewhere' cannot be read: give LON,LAT or EPSG:CODE NORTH,EAST, optionally followed by rotate "
      "DEG, elevation HEIGHT, survey-feet, and after a system ground or grid-bearings");
  plotter->menuCommand(entry::mnuExport);
  // Numbers that are no place on the earth: which limit, said.
  files.expectSave(dir.file("a.kml"), 4);
  dialogs.expectInput(kExportPositionPrompt, "-200, 95");
  dialogs.expectMessage(
      "The position '-200, 95' is no place on the earth: the longitude runs from -180 to 180 and the latitude from "
      "-90 to 90 (the first number is the longitude)");
  plotter->menuCommand(entry::mnuExport);
  // An EPSG code the register does not know.
  files.expectSave(dir.file("b.kml"), 4);
  dialogs.expectInput(kExportPositionPrompt, "EPSG:999999 1,2");
  dialogs.expectMessage("The export could not be made: unknown EPSG code EPSG:999999.");
  plotter->menuCommand(entry::mnuExport);
  // A folder that is not there.
  files.expectSave(dir.file("missing/c.dxf"), 1);
  dialogs.expectMessage("The export could not be made: cannot write '" + dir.file("missing/c.dxf") +
                        "': No such file or directory.");
  plotter->menuCommand(entry::mnuExport);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  // Cancelling the position box ends the command without a word.
  files.expectSave(dir.file("d.geojson"), 3);
  dialogs.expectInput(kExportPositionPrompt, "");
  plotter->menuCommand(entry::mnuExport);
  // The unit Other has no length on the earth.
  plotter->onUnitSelected(2);
  files.expectSave(dir.file("e.kml"), 4);
  dialogs.expectInput(kExportPositionPrompt, "1,2");
  dialogs.expectMessage(
      "The export could not be made: the unit Other has no length on the ground: choose Feet or Meters to export "
      "GeoJSON or KML.");
  plotter->menuCommand(entry::mnuExport);
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) ADD_FAILURE() << "left: " << e.path();
}

TEST_F(ExportWindow, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the command runs.
  std::ofstream(dir.file("old.dxf")) << "old";
  files.expectSave(dir.file("old.dxf"), 1);
  dialogs.expectMessage(kOverwriteQuestion, Answer::No);
  plotter->menuCommand(entry::mnuExport);
  EXPECT_EQ(contents(dir.file("old.dxf")), "old");
  files.expectSave(dir.file("old.dxf"), 1);
  dialogs.expectMessage(kOverwriteQuestion, Answer::Yes);
  plotter->menuCommand(entry::mnuExport);
  EXPECT_NE(contents(dir.file("old.dxf")), "old");
}

// A figure that crosses itself is written as it stands, and a message names
// the crossing courses.
TEST_F(ExportWindow, AFigureThatCrossesItselfIsExportedWithAWarning) {
  CourseTable& t = test::peer(*plotter).table();
  t = CourseTable{};
  const char* rows[][2] = {{"N", "100"}, {"S", "141.4213562"}, {"N", "100"}};
  for (int r = 0; r < 3; ++r) {
    t.setCell(r, NS, rows[r][0]);
    t.setCell(r, Distance, rows[r][1]);
  }
  t.setCell(1, Deg, "45");
  t.setCell(1, EW, "E");
  t.setCell(3, Tag, "C");
  t.getHighest();
  files.expectSave(dir.file("bow"), 1);
  dialogs.expectMessage(std::string(kCrossingWarning) +
                        "\r\nLot 1 crosses itself: course 2 (row 2) and course 4 (row 4)");
  plotter->menuCommand(entry::mnuExport);
  EXPECT_TRUE(dialogs.allConsumed());
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  EXPECT_NE(contents(dir.file("bow.dxf")).find("LWPOLYLINE"), std::string::npos);
  EXPECT_EQ(view.acresbox, "Exported to " + dir.file("bow.dxf"));
}

// A position in a projected system: the result line tells the factors the
// plat was laid down with at the point of beginning.
TEST_F(ExportWindow, TheResultLineTellsTheGridFactors) {
  files.expectSave(dir.file("sp"), 3);
  dialogs.expectInput(kExportPositionPrompt, "EPSG:2264 735000, 2105000 elevation 500");
  plotter->menuCommand(entry::mnuExport);
  EXPECT_EQ(view.acresbox.rfind("Exported to " + dir.file("sp.geojson") + " (grid scale factor 0.999913", 0), 0u)
      << view.acresbox;
  EXPECT_NE(view.acresbox.find("applied to the bearings)"), std::string::npos) << view.acresbox;
}

TEST_F(ExportWindow, TheEntryWaitsForAMap) {
  Plotter fresh(ports, settings, MeasurementSystem::ImperialUS);
  fresh.startup();
  fresh.onMenuOpening(menu::mnuFile);
  EXPECT_FALSE(view.enabled(entry::mnuExport));
  plotter->onMenuOpening(menu::mnuFile);
  EXPECT_TRUE(view.enabled(entry::mnuExport));
}

}  // namespace
}  // namespace quorvel
