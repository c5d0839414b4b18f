#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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
    // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
    // system's own reason after it open.
    EXPECT_EQ(std::string(e.what()).rfind("cannot write '" + dir.file("missing/x.geojson") + "': ", 0), 0u) << e.what();
  }
  // A folder in the way of the target.
  std::filesystem::create_directory(dir.path / "taken.kml");
  EXPECT_THROW(writeExportFile(dir.file("taken.kml"), "x"), ExportError);
  // Just "lot.kml" and the folder "taken.kml": the failed write left no partial file beside them.
  EXPECT_EQ(dir.names().size(), 2u);
}

// A file an earlier version's killed export left in the temporary folder
// goes with the next export once it is an hour old; what is not of that
// naming, or newer, stays.
TEST(ExportFile, AnEarlierExportsLeftoverInTheTemporaryFolderIsSwept) {
  TempDir out, tmp;
  const char* was = std::getenv("TMPDIR");
  const std::string before = was ? was : "";
  ::setenv("TMPDIR", tmp.path.c_str(), 1);
  const auto hoursAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
  for (const char* name : {"quorvel-export-jcOTO5", "quorvel-export-report", "other-export-Ab12Cd"}) {
    std::ofstream(tmp.file(name)) << "half a drawi";
    std::filesystem::last_write_time(tmp.file(name), hoursAgo);
  }
  std::ofstream(tmp.file("quorvel-export-Zz09Yy")) << "being written";
  writeExportFile(out.file("lot.kml"), "<kml/>");
  if (was)
    ::setenv("TMPDIR", before.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  std::vector<std::string> left = tmp.names();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"other-export-Ab12Cd", "quorvel-export-Zz09Yy", "quorvel-export-report"}));
}

TEST(ExportFormat, ChosenByTheExtension) {
  EXPECT_EQ(formatFromPath("a/b/Lot 7.DXF"), ExportFormat::Dxf);
  EXPECT_EQ(formatFromPath("x.svg"), ExportFormat::Svg);
  EXPECT_EQ(formatFromPath("x.geojson"), ExportFormat::GeoJson);
  EXPECT_EQ(formatFromPath("x.json"), ExportFormat::GeoJson);
  EXPECT_EQ(formatFromPath("x.Kml"), ExportFormat::Kml);
  EXPECT_EQ(formatFromPath("x.png"), std::nullopt);
  // The dot belongs to a folder name, so the file itself has no extension.
  EXPECT_EQ(formatFromPath("folder.kml/plat"), std::nullopt);
  EXPECT_EQ(formatFromPath("plat"), std::nullopt);
}

}  // namespace
}  // namespace quorvel
