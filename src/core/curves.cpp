#include "core/curves.h"

#include <cmath>

#include "core/calc_error.h"
#include "core/traverse.h"

namespace quorvel {

float chordCalc(float R, float L) {
  double half = checkedDiv(static_cast<double>(L) / 2.0, 2.0 * R * kPi) * 360.0;
  float r = toSingle(R * std::cos(half * kPi / 180.0));
  double rr = static_cast<double>(R) * R - static_cast<double>(r) * r;
  return toSingle(2.0 * checkedSqrt(rr));
}

double arcCalc(float R, float C) {
  if (toSingle(2.0 * R) == C) R = toSingle(R + 0.01);
  const double h = checkedSqrt(static_cast<double>(R) * R - (C / 2.0) * (C / 2.0));
  double half = std::atan(checkedDiv(C / 2.0, h));
  double halfDegrees = half * 180.0 / kPi;
  return checkedFinite(2.0 * halfDegrees * (2.0 * kPi * R / 360.0));
}

}  // namespace quorvel
