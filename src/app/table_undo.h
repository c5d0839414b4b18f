// The undo of a command that replaces or rewrites the course table (the deed
// text's Insert, a Global Conversion, a call corrected by the closure
// analysis): the table, the property description and the unit as they were
// before it, given back by Edit > Undo right after it.
//
// One step, and only right after: the step is kept together with the state the
// command left, and it is offered only while the table, the description and
// the unit still are exactly that state. Any change made after it (typing in a
// box, another command, opening a file) ends the offer, so an undo never
// throws away work done since. The entry boxes keep their own typing undo for
// everything else.
//
// How a command uses it: Plotter::undoableTableChange (plotter.h).
#pragma once

#include <optional>
#include <string>

#include "core/course_table.h"
#include "core/units.h"

namespace quorvel {

// What a table-wide command changes, as the user sees it.
struct TableState {
  CourseTable table;   // with the focused entry box's typing in its cell
  std::string header;  // the property description (Windows-1252)
  Unit unit = Unit::Feet;
  // Restored with the state but not compared: the map was on screen, and the
  // entry rows' scroll value.
  bool mapShown = false;
  int scroll = 0;
  // The table row the input focus goes to when the state is given back (the
  // row a command corrected); -1 for the first row shown.
  int focusRow = -1;

  // The same table cells, description and unit.
  bool sameContent(const TableState& other) const;
};

class TableUndo {
 public:
  // A command changed the table from `before` to `after`; an earlier step is
  // forgotten.
  void record(TableState before, TableState after);
  // True when `now` is still the state the last recorded command left.
  bool available(const TableState& now) const;
  // The state to go back to when available(now), and the step is used up;
  // nothing otherwise.
  std::optional<TableState> take(const TableState& now);
  void forget();

 private:
  std::optional<TableState> before_;
  std::optional<TableState> after_;
};

}  // namespace quorvel
