#include "support/fuzz_map.h"

#include <cmath>

#include "io/map_file.h"

namespace quorvel::fuzz {

namespace {

bool finite(double v) { return std::isfinite(v); }
bool finite(const GroundPoint& p) { return finite(p.east) && finite(p.north); }

}  // namespace

FuzzedMap::FuzzedMap(std::string_view bytes, DrawingSurface& minmap) : driver(table, minmap, labels) {
  const MapFileData file = readMapData(bytes);
  putRows(file, table);
  unit = file.unit.value_or(Unit::Feet);
  driver.scale().unit = unit;
  driver.scale().scaleText = file.scaleText.value_or("Standard");
  table.getHighest();
}

bool traverseFinite(const GroundTraverse& g) {
  for (const GroundLot& lot : g.lots) {
    if (!finite(lot.start) || !finite(lot.end) || !finite(lot.pointOfBeginning) || !finite(lot.perimeter) ||
        !finite(lot.signedArea) || !finite(lot.misclosure()))
      return false;
    for (const GroundCourse& c : lot.courses) {
      if (!finite(c.start) || !finite(c.end) || !finite(c.center) || !finite(c.azimuth) || !finite(c.length) ||
          !finite(c.radius) || !finite(c.chord) || !finite(c.delta))
        return false;
    }
  }
  return true;
}

void checkFiniteText(const char* what, const std::string& text) {
  // Matches case-sensitive substrings anywhere, so fixed wording such as "info" would also stop
  // the run.
  for (const char* bad : {"nan", "NaN", "NAN", "inf", "Inf", "INF"}) {
    if (text.find(bad) != std::string::npos) fail(std::string(what) + " shows " + bad);
  }
}

}  // namespace quorvel::fuzz
