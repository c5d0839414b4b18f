#include "core/closure.h"

#include <cmath>

#include "core/calc_error.h"
#include "core/number_format.h"

namespace quorvel {

double closingChordAngle(double dx, double dy) {
  const double a = (dx == 0 || dy == 0) ? 0.0 : std::atan(std::fabs(dx) / std::fabs(dy)) * 180.0 / kPi;
  if (dy == 0) return dx < 0 ? 180.0 : 0.0;  // due east, on the point, due west
  if (dy > 0) {                              // south
    if (dx == 0) return 90.0;
    return dx > 0 ? 90.0 - a : 90.0 + a;
  }
  if (dx == 0) return -90.0;  // north
  return dx > 0 ? a - 90.0 : -a - 90.0;
}

std::string gapText(const TraverseState& st) {
  const double pg = checkedDiv(st.PerimeterSum, st.ScaleFactor);
  const PointF end = st.ClosingStart != PointF{} ? st.ClosingStart : st.RunningPoint;
  const double dx = static_cast<double>(end.x) - st.PointOfBeginning.x;
  const double dy = static_cast<double>(end.y) - st.PointOfBeginning.y;
  if (dx == 0 && dy == 0) return "Gap = 0";
  const double g = checkedDiv(checkedSqrt(dx * dx + dy * dy), st.ScaleFactor);
  const std::string share = " (" + formatNumber(checkedDiv(g, pg), "Percent") + ")";
  if (std::fabs(dx) < 0.1 && std::fabs(dy) < 0.1) return "Gap = " + formatNumber(g, "0.0##") + share;

  // Bearing from the open end back to the point of beginning. The 0.001
  // offsets keep a due north-south gap from dividing by zero.
  const double a = std::fabs(std::atan(checkedDiv(dx + 0.001, dy + 0.001))) * 180.0 / kPi;
  long deg = static_cast<long>(std::floor(a));
  const long seconds = static_cast<long>(std::nearbyint((a - static_cast<double>(deg)) * 3600.0));  // halves to even
  long m = seconds / 60;
  const long s = seconds % 60;
  if (m == 60) {
    ++deg;
    m = 0;
  }
  std::string angle = std::to_string(deg) + "\xB0" + " " + std::to_string(m) + "'";
  if (s != 0) angle += " " + std::to_string(s) + "''";
  const char* ns = dy > 0 ? "N" : "S";
  const char* ew = dx > 0 ? "W" : "E";
  return "Gap = " + formatNumber(g, "standard") + ".  " + ns + " " + angle + " " + ew + share;
}

std::string perimeterText(const TraverseState& st) {
  return "Perimeter = " + formatNumber(checkedDiv(st.PerimeterSum, st.ScaleFactor), "standard");
}

namespace {
double groundArea(float areaSum, float scaleFactor) {
  return checkedDiv(checkedDiv(std::fabs(static_cast<double>(areaSum)), scaleFactor), scaleFactor);
}
}  // namespace

std::string acresText(float areaSum, float scaleFactor) {
  const double area = groundArea(areaSum, scaleFactor);
  return formatNumber(area / 43560.0, "Standard") + " acres [" + formatNumber(area, "standard") + " sq ft]";
}

std::string hectaresText(float areaSum, float scaleFactor) {
  const double area = groundArea(areaSum, scaleFactor);
  return formatNumber(area, "###") + " Square Meters [" + formatNumber(area / 10000.0, "Standard") + " Ha]";
}

double precheckGap(PointF end, PointF pob, float scaleFactor) {
  const double dx = static_cast<double>(end.x) - pob.x;
  const double dy = static_cast<double>(end.y) - pob.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  // Before the first drawing there is no scale yet, and nothing to close.
  if (distance == 0) return 0;
  return checkedDiv(distance, scaleFactor);
}

std::string hectaresRefusal(double gap) {
  return "Before you can calculate the hectares, please close the " + formatNumber(gap, "###") + "  gap.";
}

}  // namespace quorvel
