/*
 * Computes the cosine and sine of a direction angle, taking whole quarter turns from a table.
 */
#include "core/traverse.h"

#include <cmath>

namespace quorvel {

void directionCosSin(double angleDegrees, double& c, double& s) {
  const double quarters = angleDegrees / 90.0;
  if (std::isfinite(quarters) && quarters == std::floor(quarters) && std::fabs(quarters) < 1e9) {
    static const double kCos[4] = {1, 0, -1, 0};
    static const double kSin[4] = {0, 1, 0, -1};
    long q = static_cast<long>(quarters) % 4;
    // The remainder keeps its sign, so -90 degrees gives -1 and becomes index 3: cosine 0, sine
    // -1.
    if (q < 0) q += 4;
    c = kCos[q];
    s = kSin[q];
    return;
  }
  const double theta = angleDegrees * kPi / 180.0;
  c = std::cos(theta);
  s = std::sin(theta);
}

}  // namespace quorvel
