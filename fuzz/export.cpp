// Every exporter on a fuzzed course table: the bytes are read as a map data
// file (so a failing input opens in the program and in quorvel-cli), the
// table is redrawn on the window's map box as the export command does, and
// its ground traverse is written as a DXF drawing and, placed at a fixed
// position, as GeoJSON and KML. A failure must be the program's own
// ExportError; wherever the traverse stays finite, no NaN or infinity may
// reach a file.
#include <unistd.h>

#include <cmath>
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
#include "io/map_file.h"
#include "render/redraw_driver.h"
#include "support/fuzz_ports.h"

using namespace quorvel;

namespace {

constexpr double kMapBox = 4095;

bool finite(const GroundPoint& p) { return std::isfinite(p.east) && std::isfinite(p.north); }

bool traverseFinite(const GroundTraverse& g) {
  for (const GroundLot& lot : g.lots) {
    if (!finite(lot.start) || !finite(lot.end) || !finite(lot.openEnd) || !finite(lot.pointOfBeginning) ||
        !std::isfinite(lot.perimeter) || !std::isfinite(lot.signedArea) || !std::isfinite(lot.misclosure()))
      return false;
    for (const GroundCourse& c : lot.courses) {
      if (!finite(c.start) || !finite(c.end) || !finite(c.center) || !std::isfinite(c.azimuth) ||
          !std::isfinite(c.length) || !std::isfinite(c.radius) || !std::isfinite(c.chord) || !std::isfinite(c.delta))
        return false;
    }
  }
  return true;
}

void checkText(const char* what, const std::string& text) {
  for (const char* bad : {"nan", "NaN", "NAN", "inf", "Inf", "INF"}) {
    if (text.find(bad) != std::string::npos) fuzz::fail(std::string(what) + " holds " + bad);
  }
}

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
  const MapFileData file = readMapData(fuzz::asText(data, size));
  CourseTable table;
  putRows(file, table);
  const Unit unit = file.unit.value_or(Unit::Feet);

  fuzz::NullSurface minmap(kMapBox, kMapBox);
  fuzz::AnsweringDialogs dialogs;
  fuzz::KeptLabels labels;
  RedrawDriver driver(table, minmap, dialogs, labels);
  driver.setUnit(unit);
  driver.setScaleText(file.scaleText.value_or("Standard"));
  table.gethighest();
  driver.mindraw();
  const GroundTraverse* ground = driver.ground();
  if (!ground) return 0;
  const bool finiteWalk = traverseFinite(*ground);

  try {
    const std::string dxf = dxfBytes(*ground, driver.courseList(), unit);
    if (dxf.compare(0, 4, "  0\n") != 0 && dxf.compare(0, 2, "0\n") != 0 && dxf.find("SECTION") == std::string::npos)
      fuzz::fail("a DXF drawing without its first section");
    if (finiteWalk) checkText("DXF", dxf);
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
      checkText("GeoJSON", json);
      checkText("KML", kml);
    }
  } catch (const ExportError&) {
  }
  return 0;
}
