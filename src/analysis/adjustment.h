// Adjusting a traverse that misses its point of beginning: the compass
// (Bowditch) rule and the transit rule, on a list of points.
//
// Points are (east, north) in ground units, as the ground traverse gives
// them. The first point stays where it is; the last is moved onto the
// target; every point between is moved by a share of the misclosure
// (last point minus target).
#pragma once

#include <vector>

#include "core/ground_traverse.h"

namespace quorvel {

enum class AdjustMethod { None, Compass, Transit };

// Points P0..Pn of a traverse and the length walked along each course
// (lengths[i] from P[i] to P[i+1]: a curve counts by its arc), n = lengths.
//
// Compass rule: P'k = Pk - m * Lk / L, with Lk the length walked from P0 to
// Pk and L the whole length walked.
//
// Transit rule: the north and east parts of the misclosure are shared out
// separately, in proportion to the running sums of the absolute latitudes
// (north differences) and departures (east differences) of the courses:
// N'k = Nk - mN * sum|dN| to k / sum|dN|, the same for east.
//
// A share that has nothing to be divided by (every length 0 for the compass
// rule; every latitude or departure 0 for that part of the transit rule) is
// shared by the compass rule, and by the number of courses when that has
// nothing either. None returns the points as they are. `lengths` must hold
// one entry fewer than `points` (extra entries are ignored, missing ones
// count as 0).
std::vector<GroundPoint> adjustTraverse(AdjustMethod method, const std::vector<GroundPoint>& points,
                                        const std::vector<double>& lengths, GroundPoint target);

}  // namespace quorvel
