// Every exporter on a fuzzed course table: the bytes are read as a map data
// file (so a failing input opens in the program and in quorvel-cli), the
// table is redrawn on the window's map box as the export command does, and
// its ground traverse is written as a DXF drawing and, placed at a fixed
// position, as GeoJSON and KML. A failure must be the program's own
// ExportError; wherever the traverse stays finite, no NaN or infinity may
// reach a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ground_traverse.h"
#include "export/dxf_export.h"
#include "export/export_file.h"
#include "export/geo_export.h"
#include "export/geo_placement.h"
#include "support/fuzz_map.h"

using namespace quorvel;

namespace {

// The DXF file of this process, read back and removed.
std::string dxfBytes(const GroundTraverse& ground, const CourseList& list, Unit unit) {
  static const std::string path = "/tmp/quorvel-fuzz-export-" + std::to_string(getpid()) + ".dxf";
  writeDxf(ground, list, unit, path);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::remove(path.c_str());
  return bytes.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::NullSurface minmap(fuzz::kMapBox, fuzz::kMapBox);
  fuzz::FuzzedMap map(fuzz::asText(data, size), minmap);
  map.dialogs.show(map.driver.redrawMap());
  const Unit unit = map.unit;
  const GroundTraverse* ground = map.driver.ground();
  if (!ground) return 0;
  const bool finiteWalk = fuzz::traverseFinite(*ground);

  try {
    const std::string dxf = dxfBytes(*ground, map.driver.courseList(), unit);
    if (dxf.compare(0, 4, "  0\n") != 0 && dxf.compare(0, 2, "0\n") != 0 && dxf.find("SECTION") == std::string::npos)
      fuzz::fail("a DXF drawing without its first section");
    if (finiteWalk) fuzz::checkFiniteText("DXF", dxf);
  } catch (const ExportError&) {
  }

  GeoPlacement placement;
  placement.kind = GeoPlacement::Kind::LonLat;
  placement.lon = -78.6382;
  placement.lat = 35.7796;
  placement.rotate = 2.5;
  try {
    const std::vector<GeoLot> lots = geoLots(*ground, unit, placement);
    const std::string json = geoJsonText(lots, unit);
    const std::string kml = kmlText(lots, unit, "fuzz");
    if (finiteWalk) {
      fuzz::checkFiniteText("GeoJSON", json);
      fuzz::checkFiniteText("KML", kml);
    }
  } catch (const ExportError&) {
  }
  return 0;
}
