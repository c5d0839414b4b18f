// The row pass: from table rows to the CourseList of a redraw.
#pragma once

#include "core/course_table.h"
#include "core/notices.h"
#include "core/row_error.h"
#include "core/traverse.h"

namespace quorvel {

// Builds one CourseList entry for every table row 0..lastRow (the redraw passes
// RowExtent + 1, with RowExtent capped at 200): direction angles, course
// numbers, the E/W rewrite, completed chords and arcs, and the tangent
// continuation of curves without bearing. Unreadable numbers count as 0; the
// only messages are those of a curve whose chord or arc cannot be completed,
// each naming its row and field ("Row 4, Chord: 300 is longer than the
// diameter of the curve (radius 100)."), added to `notices`. A direction
// beyond single precision throws RowError naming the row and field.
// PreviousAngle ends as the pass left it in `previousAngle` when given.
CourseList rowPass(const CourseTable& table, int lastRow, Notices& notices, float* previousAngle = nullptr);

// What the pass carries from one row to the next: PreviousAngle, its
// double-precision twin, the course counter, and the index of the next
// table row (what its messages name).
struct RowPassState {
  float previous = 0;
  double previousGround = 0;
  int counter = 0;
  int row = 0;
};

// Where a row's direction comes from.
enum class AngleSource {
  None,      // it has none (no bearing, no length to go on with)
  Own,       // its bearing: the rows before it do not matter
  Previous,  // turned from the previous course's ("+", "-"), or going on from it (a curve or course without bearing)
};

// One row of the pass: fills `entry` (a fresh one) as rowPass does for
// `row`, with `state` as the rows before it left it, and moves `state` on
// past it. A row whose direction is turned from the previous course leaves
// PreviousAngle turned by as much as it found it turned.
AngleSource rowPassEntry(const CourseRow& row, RowPassState& state, Notices& notices, CourseEntry& entry);

}  // namespace quorvel
