// The row pass: from table rows to the CourseList of a redraw.
#pragma once

#include "core/course_table.h"
#include "core/notices.h"
#include "core/traverse.h"

namespace quorvel {

// Builds one CourseList entry for every table row 0..lastRow (the redraw passes
// RowExtent + 1, with RowExtent capped at 200): direction angles, course
// numbers, the E/W rewrite, completed chords and arcs, and the tangent
// continuation of curves without bearing. Unreadable numbers count as 0; the
// only messages are the curve completion's own ("Error in chord calc", "Error
// in calc of gap"), added to `notices`. PreviousAngle ends as the pass left it
// in `previousAngle` when given.
CourseList rowPass(const CourseTable& table, int lastRow, Notices& notices, float* previousAngle = nullptr);

}  // namespace quorvel
