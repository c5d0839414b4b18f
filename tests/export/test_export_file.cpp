#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "export/export_file.h"
#include "export/export_format.h"
#include "export_fixture.h"

namespace quorvel {
namespace {

using test::contents;
using test::TempDir;

TEST(ExportFile, WritesWholeAndNamesTheFileWhenItCannot) {
  TempDir dir;
  const std::string path = dir.file("lot.kml");
  writeExportFile(path, "first");
  writeExportFile(path, "second");
  EXPECT_EQ(contents(path), "second");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"lot.kml"});
  try {
    writeExportFile(dir.file("missing/x.geojson"), "{}");
    FAIL() << "no failure";
  } catch (const ExportError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("cannot write '" + dir.file("missing/x.geojson") + "': ", 0), 0u) << e.what();
  }
  // A folder in the way of the target.
  std::filesystem::create_directory(dir.path / "taken.kml");
  EXPECT_THROW(writeExportFile(dir.file("taken.kml"), "x"), ExportError);
  EXPECT_EQ(dir.names().size(), 2u);
}

TEST(ExportFormat, ChosenByTheExtension) {
  EXPECT_EQ(formatFromPath("a/b/Lot 7.DXF"), ExportFormat::Dxf);
  EXPECT_EQ(formatFromPath("x.svg"), ExportFormat::Svg);
  EXPECT_EQ(formatFromPath("x.geojson"), ExportFormat::GeoJson);
  EXPECT_EQ(formatFromPath("x.json"), ExportFormat::GeoJson);
  EXPECT_EQ(formatFromPath("x.Kml"), ExportFormat::Kml);
  EXPECT_EQ(formatFromPath("x.png"), std::nullopt);
  EXPECT_EQ(formatFromPath("folder.kml/plat"), std::nullopt);
  EXPECT_EQ(formatFromPath("plat"), std::nullopt);
}

}  // namespace
}  // namespace quorvel
