/*
 * Words the figures of a ground traverse as report lines and finds the direction of a closing
 * chord. The functions keep no state, so they can be called in any order. A checked calculation
 * that fails throws, and then no text comes back.
 */
#include "core/closure.h"

#include <cmath>

#include "core/calc_error.h"
#include "core/number_format.h"
#include "core/units.h"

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

std::string gapText(const GroundTraverse& g) {
  const double dEast = g.gapEast, dNorth = g.gapNorth;
  if (dEast == 0 && dNorth == 0) return "Gap = 0";
  const double length = checkedFinite(g.gap());
  const std::string share = " (" + formatNumber(checkedDiv(length, g.perimeter), "Percent") + ")";
  if (std::fabs(dEast) < 0.01 && std::fabs(dNorth) < 0.01) return "Gap = " + formatNumber(length, "0.0##") + share;

  // Bearing from the open end back to the point of beginning: the angle from
  // the north-south line, then the quadrant letters of the way back.
  const double a = std::atan2(std::fabs(dEast), std::fabs(dNorth)) * 180.0 / kGroundPi;
  long deg = static_cast<long>(std::floor(a));
  // Rounding can reach a full degree: 44.99999 gives 3600 seconds, so m is 60 and s is 0, and the
  // carry below makes it 45 degrees 0'.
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
  // The components run from the point of beginning to the open end, so the letters are reversed: 3
  // east and 4 north reads S 36° 52' 12'' W.
  const char* ns = dNorth < 0 ? "N" : "S";
  const char* ew = dEast > 0 ? "W" : "E";
  return "Gap = " + formatNumber(length, "standard") + ".  " + ns + " " + angle + " " + ew + share;
}

std::string perimeterText(const GroundTraverse& g) {
  return "Perimeter = " + formatNumber(checkedFinite(g.perimeter), "standard");
}

std::string acresText(double area) {
  return formatNumber(area / kSquareFeetPerAcre, "Standard") + " acres [" + formatNumber(area, "standard") + " sq ft]";
}

std::string hectaresText(double area) {
  return formatNumber(area, "###") + " Square Meters [" + formatNumber(area / kSquareMetersPerHectare, "Standard") +
         " Ha]";
}

std::string hectaresRefusal(double gap) {
  return "Before you can calculate the hectares, please close the " + formatNumber(gap, "###") + "  gap.";
}

}  // namespace quorvel
