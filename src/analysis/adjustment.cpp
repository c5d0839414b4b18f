/*
 * Spreads a traverse's closing error over its points so that the last one lands on the target.
 * Each leg gets a weight, runningShares turns the weights into cumulative fractions from 0 to 1,
 * and each point moves back by its fraction of the error.
 */
#include "analysis/adjustment.h"

#include <cmath>
#include <cstddef>

namespace quorvel {

namespace {

// Running sums of the weights, normalised so that the last is exactly 1.
// Falls back to `fallback` when the weights hold nothing to divide by.
std::vector<double> runningShares(const std::vector<double>& weights, const std::vector<double>* fallback) {
  double total = 0;
  for (double w : weights) total += w;
  std::vector<double> shares(weights.size() + 1, 0.0);
  // Written as a negation so that a NaN total also lands here. The fallback is tried once, with no
  // further fallback; after that the legs share equally, so four legs give 0, 0.25, 0.5, 0.75, 1.
  if (!(total > 0)) {
    if (fallback) return runningShares(*fallback, nullptr);
    for (size_t k = 1; k < shares.size(); ++k) shares[k] = static_cast<double>(k) / static_cast<double>(weights.size());
    return shares;
  }
  double sum = 0;
  for (size_t k = 0; k < weights.size(); ++k) {
    sum += weights[k];
    shares[k + 1] = sum / total;
  }
  if (!shares.empty()) shares.back() = 1.0;
  return shares;
}

}  // namespace

std::vector<GroundPoint> adjustTraverse(AdjustMethod method, const std::vector<GroundPoint>& points,
                                        const std::vector<double>& lengths, GroundPoint target) {
  if (method == AdjustMethod::None || points.size() < 2) return points;
  const size_t n = points.size() - 1;
  const double mEast = points.back().east - target.east;
  const double mNorth = points.back().north - target.north;

  std::vector<double> walked(n, 0.0), latitudes(n, 0.0), departures(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    // A leg without a given length weighs nothing, and the sign of a length is ignored.
    walked[i] = i < lengths.size() ? std::fabs(lengths[i]) : 0.0;
    latitudes[i] = std::fabs(points[i + 1].north - points[i].north);
    departures[i] = std::fabs(points[i + 1].east - points[i].east);
  }
  const std::vector<double> compass = runningShares(walked, nullptr);
  // Transit weighs north and east separately. A traverse running due east has no latitudes to
  // divide by, so its north error follows the leg lengths instead.
  const std::vector<double> north = method == AdjustMethod::Transit ? runningShares(latitudes, &walked) : compass;
  const std::vector<double> east = method == AdjustMethod::Transit ? runningShares(departures, &walked) : compass;

  std::vector<GroundPoint> out(points.size());
  for (size_t k = 0; k <= n; ++k) {
    // With legs of 100 and 300 and an east error of 2, the shares 0, 0.25 and 1 move the points by
    // 0, 0.5 and 2; the start stays put.
    out[k].east = points[k].east - mEast * east[k];
    out[k].north = points[k].north - mNorth * north[k];
  }
  // The last point lands on the target exactly, not within rounding.
  out[n] = target;
  return out;
}

}  // namespace quorvel
