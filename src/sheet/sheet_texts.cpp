#include "sheet/sheet_texts.h"

#include <cmath>
#include <cstdio>

#include "core/number_format.h"

namespace quorvel::sheet {

namespace {

const char* unitName(Unit unit) { return unit == Unit::Meters ? "m" : "ft"; }

std::string deedName(const SheetLayout& layout, int deed) {
  return deed >= 0 && deed < static_cast<int>(layout.deeds.size()) ? layout.deeds[static_cast<size_t>(deed)].file : "?";
}

std::string secondsText(double seconds) {
  if (std::fabs(seconds) < 0.005) return "0.00\"";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%+.2f\"", seconds);
  return buf;
}

}  // namespace

std::string fileBaseName(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

std::string areaText(double area, Unit unit) {
  return formatNumber(area, "Standard") + (unit == Unit::Meters ? " sq m" : " sq ft");
}

std::string lengthText(double length, Unit unit, bool sign) {
  if (std::fabs(length) < 0.005) length = 0;
  std::string s = formatNumber(length, "Standard");
  if (sign && length > 0) s = "+" + s;
  return s + " " + unitName(unit);
}

std::string lotName(const SheetLayout& layout, const LotRef& lot) {
  std::string name = deedName(layout, lot.deed);
  if (lot.deed >= 0 && lot.deed < static_cast<int>(layout.deeds.size()) &&
      layout.deeds[static_cast<size_t>(lot.deed)].lots.size() > 1)
    name += " lot " + std::to_string(lot.lot);
  return name;
}

std::string overlapText(const SheetLayout& layout, const Overlap& overlap) {
  return "Overlap of " + lotName(layout, overlap.a) + " and " + lotName(layout, overlap.b) + ": " +
         areaText(overlap.piece.area, layout.unit);
}

std::string gapText(const SheetLayout& layout, const SheetGap& gap) {
  return "Gap of " + areaText(gap.piece.area, layout.unit);
}

std::string commonLineText(const SheetLayout& layout, const CommonLine& line) {
  return deedName(layout, line.a.deed) + " row " + std::to_string(line.a.row) + " and " +
         deedName(layout, line.b.deed) + " row " + std::to_string(line.b.row) + ": bearings differ " +
         secondsText(line.bearingDifferenceSeconds) + ", lengths " +
         lengthText(line.lengthDifference, layout.unit, true);
}

std::string reportText(const SheetLayout& layout, const SheetReport& report) {
  std::string out = "Descriptions (" + std::string(layout.unit == Unit::Meters ? "meters" : "feet") + "):\n";
  for (const PlacedDeed& d : layout.deeds) {
    if (!d.drawn) {
      out += "  " + d.file + ": not drawn\n";
      continue;
    }
    for (const PlacedLot& lot : d.lots) {
      out += "  " + d.file;
      if (d.lots.size() > 1) out += " lot " + std::to_string(lot.number);
      out += ": " + areaText(lot.area, layout.unit) + ", " + std::to_string(lot.corners.size()) + " corners\n";
    }
  }
  auto count = [](size_t n) { return n == 0 ? std::string("none") : std::to_string(n); };
  if (report.failure.empty()) {
    out += "Overlaps: " + count(report.overlaps.size()) + "\n";
    for (const Overlap& o : report.overlaps) out += "  " + overlapText(layout, o) + "\n";
    out += "Gaps: " + count(report.gaps.size()) + "\n";
    for (const SheetGap& g : report.gaps) out += "  " + gapText(layout, g) + "\n";
  } else {
    // Not "none": they were not worked out.
    out += "Overlaps and gaps: not worked out, " + report.failure + "\n";
  }
  out += "Common lines: " + count(report.commonLines.size()) + "\n";
  for (const CommonLine& l : report.commonLines) out += "  " + commonLineText(layout, l) + "\n";
  bool any = false;
  for (const PlacedDeed& d : layout.deeds) {
    for (const std::string& p : d.problems) {
      if (!any) out += "Problems:\n";
      any = true;
      out += "  " + p + "\n";
    }
  }
  return out;
}

}  // namespace quorvel::sheet
