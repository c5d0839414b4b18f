#include "core/closure.h"

#include <algorithm>
#include <cmath>

#include "core/bearing_text.h"
#include "core/calc_error.h"
#include "core/number_format.h"

namespace quorvel {

double closingChordAngle(double dx, double dy) {
  // On either axis a is not needed, so it is set to 0 and a dy of 0 never divides. For dx = 1, dy
  // = -1, a is 45 and the result -45.
  const double a = (dx == 0 || dy == 0) ? 0.0 : std::atan(std::fabs(dx) / std::fabs(dy)) * 180.0 / kPi;
  if (dy == 0) return dx < 0 ? 180.0 : 0.0;  // due east, on the point, due west
  if (dy > 0) {                              // south
    if (dx == 0) return 90.0;
    return dx > 0 ? 90.0 - a : 90.0 + a;
  }
  if (dx == 0) return -90.0;  // north
  return dx > 0 ? a - 90.0 : -a - 90.0;
}

bool misclosureIsRounding(double misclosure, double perimeter) {
  return misclosure <= 1e-9 * std::max(1.0, std::fabs(perimeter));
}

LotClosure lotClosure(const GroundLot& lot) {
  LotClosure c;
  if (const GroundCourse* closing = lot.closedBy()) {
    c.kind = ClosureKind::ClosedByCourse;
    c.closingCourse = closing;
    return c;
  }
  const double m = lot.misclosure();
  if (misclosureIsRounding(m, lot.perimeter)) return c;
  c.kind = ClosureKind::Open;
  c.misclosure = m;
  c.misclosureEast = lot.misclosureEast;
  c.misclosureNorth = lot.misclosureNorth;
  c.closingAzimuth = azimuthOf(-lot.misclosureEast, -lot.misclosureNorth);
  if (std::fabs(lot.perimeter) > 0) c.precision = std::fabs(lot.perimeter) / m;
  return c;
}

std::vector<const GroundLot*> figureLots(const GroundTraverse& g) {
  std::vector<const GroundLot*> out;
  for (const GroundLot& lot : g.lots) {
    if (lot.hasFigure()) out.push_back(&lot);
  }
  return out;
}

int lotNumber(const GroundTraverse& g, const GroundLot& lot) {
  for (size_t i = 0; i < g.lots.size(); ++i) {
    if (&g.lots[i] == &lot) return static_cast<int>(i) + 1;
  }
  return 0;
}

double precisionRatio(double precision) {
  double n = std::floor(precision);
  if (n >= 1000) n = std::floor(precision / 100) * 100;
  return n;
}

std::string precisionText(double precision) { return "1:" + formatNumber(precisionRatio(precision), "#,##0"); }

std::string lengthWithUnit(double length, Unit unit) {
  std::string text = formatNumber(length, "#,##0.00");
  if (text == "-0.00") text = "0.00";
  switch (unit) {
    case Unit::Feet:
      return text + " ft";
    case Unit::Meters:
      return text + " m";
    case Unit::Other:
      break;
  }
  return text;
}

std::string closingCourseText(double azimuth, double chord, bool curve, double radius, double arc, char side,
                              Unit unit) {
  std::string text = bearingText(azimuth) + " " + lengthWithUnit(chord, unit);
  if (curve) {
    text += std::string(" (chord of a curve of radius ") + lengthWithUnit(std::fabs(radius), unit) + " to the " +
            (side == 'R' ? "right" : "left") + ", arc " + lengthWithUnit(std::fabs(arc), unit) + ")";
  }
  return text;
}

std::string closingCourseText(const GroundCourse& course, Unit unit) {
  const double dEast = course.end.east - course.start.east, dNorth = course.end.north - course.start.north;
  return closingCourseText(azimuthOf(dEast, dNorth), std::hypot(dEast, dNorth), course.kind == CourseKind::Curve,
                           course.radius, course.length, course.side, unit);
}

std::string closedByText(const GroundCourse& course, Unit unit) {
  return "closed by a computed course " + closingCourseText(course, unit);
}

namespace {

// The bearing of the Gap texts from an open end E back to the point of
// beginning, (dEast, dNorth) = E - point of beginning: the angle from the
// north-south line to the nearest second, halves to the even second, written
// "N 12\xB0 34' 56'' W", the seconds left out when they are 0.
std::string gapBearing(double dEast, double dNorth) {
  const double a = std::atan2(std::fabs(dEast), std::fabs(dNorth)) * 180.0 / kGroundPi;
  long deg = static_cast<long>(std::floor(a));
  const long seconds =
      static_cast<long>(std::nearbyint((a - static_cast<double>(deg)) * kSecondsPerDegree));  // halves to even
  long m = seconds / 60;
  const long s = seconds % 60;
  if (m == 60) {
    ++deg;
    m = 0;
  }
  std::string angle = std::to_string(deg) + "\xB0" + " " + std::to_string(m) + "'";
  if (s != 0) angle += " " + std::to_string(s) + "''";
  const char* ns = dNorth < 0 ? "N" : "S";
  const char* ew = dEast > 0 ? "W" : "E";
  return std::string(ns) + " " + angle + " " + ew;
}

// The open form of the Gap text, of a gap (dEast, dNorth) on a perimeter.
std::string openGapText(double dEast, double dNorth, double perimeter) {
  if (dEast == 0 && dNorth == 0) return "Gap = 0";
  const double length = checkedFinite(std::hypot(dEast, dNorth));
  const std::string share = " (" + formatNumber(checkedDiv(length, perimeter), "Percent") + ")";
  if (std::fabs(dEast) < 0.01 && std::fabs(dNorth) < 0.01) return "Gap = " + formatNumber(length, "0.0##") + share;
  return "Gap = " + formatNumber(length, "standard") + ".  " + gapBearing(dEast, dNorth) + share;
}

std::string lotPrefix(const GroundTraverse& g, const GroundLot& lot) {
  return "Lot " + std::to_string(lotNumber(g, lot)) + ": ";
}

// One piece per lot with a figure, "Lot N: " before each when there are
// several, and a total after them when `total` is given.
template <typename Text>
std::vector<std::string> perLot(const std::vector<const GroundLot*>& lots, const GroundTraverse& g, Text text,
                                const std::string* total) {
  std::vector<std::string> out;
  if (lots.size() == 1) return {text(*lots[0])};
  for (const GroundLot* lot : lots) out.push_back(lotPrefix(g, *lot) + text(*lot));
  if (total) out.push_back("Total: " + *total);
  return out;
}

double squareFeetOf(double area, Unit unit) {
  return unit == Unit::Meters ? area / (kMetersPerFoot * kMetersPerFoot) : area;
}

double squareMetersOf(double area, Unit unit) {
  return unit == Unit::Feet ? area * (kMetersPerFoot * kMetersPerFoot) : area;
}

}  // namespace

std::string lotGapText(const GroundLot& lot) {
  const LotClosure c = lotClosure(lot);
  switch (c.kind) {
    case ClosureKind::Closes:
      return "Gap = 0";
    case ClosureKind::ClosedByCourse: {
      const GroundCourse& k = *c.closingCourse;
      const double chord = std::hypot(k.end.east - k.start.east, k.end.north - k.start.north);
      return "Gap = 0.  Closed by a computed course " +
             gapBearing(k.start.east - k.end.east, k.start.north - k.end.north) + " " +
             formatNumber(checkedFinite(chord), "standard");
    }
    case ClosureKind::Open:
      break;
  }
  return openGapText(lot.misclosureEast, lot.misclosureNorth, lot.perimeter);
}

std::vector<std::string> gapParts(const GroundTraverse& g) {
  const std::vector<const GroundLot*> lots = figureLots(g);
  if (lots.empty()) return {openGapText(g.gapEast, g.gapNorth, g.perimeter)};
  return perLot(
      lots, g, [](const GroundLot& lot) { return lotGapText(lot); }, nullptr);
}

std::vector<std::string> perimeterParts(const GroundTraverse& g) {
  auto text = [](double p) { return "Perimeter = " + formatNumber(checkedFinite(p), "standard"); };
  const std::vector<const GroundLot*> lots = figureLots(g);
  if (lots.empty()) return {text(g.perimeter)};
  double sum = 0;
  for (const GroundLot* lot : lots) sum += lot->perimeter;
  const std::string total = text(sum);
  return perLot(
      lots, g, [&](const GroundLot& lot) { return text(lot.perimeter); }, &total);
}

std::vector<std::string> areaParts(const GroundTraverse& g, Unit unit, AreaReport report) {
  const std::vector<const GroundLot*> lots = figureLots(g);
  if (lots.empty()) return {areaText(g.area(), unit, report)};
  double sum = 0;
  for (const GroundLot* lot : lots) sum += lot->area();
  const std::string total = areaText(checkedFinite(sum), unit, report);
  return perLot(
      lots, g, [&](const GroundLot& lot) { return areaText(lot.area(), unit, report); }, &total);
}

std::string joinedParts(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

std::string gapText(const GroundTraverse& g) { return joinedParts(gapParts(g)); }

std::string perimeterText(const GroundTraverse& g) { return joinedParts(perimeterParts(g)); }

std::string areaText(double area, Unit unit, AreaReport report) {
  return report == AreaReport::Acres ? acresText(squareFeetOf(area, unit)) : hectaresText(squareMetersOf(area, unit));
}

std::string acresText(double squareFeet) {
  return formatNumber(squareFeet / kSquareFeetPerAcre, "Standard") + " acres [" + formatNumber(squareFeet, "standard") +
         " sq ft]";
}

std::string hectaresText(double squareMeters) {
  return formatNumber(squareMeters, "###") + " Square Meters [" +
         formatNumber(squareMeters / kSquareMetersPerHectare, "Standard") + " Ha]";
}

double areaCheckGap(const GroundTraverse& g) {
  const std::vector<const GroundLot*> lots = figureLots(g);
  if (lots.empty()) return g.precheckGap();
  double gap = 0;
  for (const GroundLot* lot : lots) gap = std::max(gap, lotClosure(*lot).misclosure);
  return gap;
}

std::string hectaresRefusal(double gap) {
  return "Before you can calculate the hectares, please close the " + formatNumber(gap, "###") + "  gap.";
}

}  // namespace quorvel
