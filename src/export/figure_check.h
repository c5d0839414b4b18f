// What an export says of a figure it writes as it is: a lot whose figure
// crosses itself (a course over another, a curve over its neighbour) makes
// an invalid polygon for GIS readers and a boundary no deed means. The
// export is written all the same; the warning names the crossing courses so
// that the user can look at their calls.
#pragma once

#include <string>
#include <vector>

#include "core/ground_traverse.h"
#include "core/traverse.h"

namespace quorvel {

// One warning per pair of crossing segments of a lot's figure
// (core/lot_figure.h), in lot order: "Lot 1 crosses itself: course 2 (row
// 3) and course 5 (row 6)". A course is named by its number on the map and
// its entry row; the segments that are no course are "the misclosure" and
// "the line from the point of beginning to the lot's start". Curves are
// followed along their arcs. The list gives the course numbers.
std::vector<std::string> crossingWarnings(const GroundTraverse& ground, const CourseList& list);

// What the window's message says before the warnings, one a line.
inline constexpr const char* kCrossingWarning = "Exported as it stands, but the figure crosses itself:";

}  // namespace quorvel
