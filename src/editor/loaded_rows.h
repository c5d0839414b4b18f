// The check of a description that was read from a file rather than typed: the
// rows whose fields the entry rules would refuse, so the user can mend them.
// Nothing is changed.
#pragma once

#include <string>
#include <vector>

#include "core/course_table.h"

namespace quorvel {

struct RowFault {
  int row = 0;              // table row 0..201
  std::vector<int> fields;  // field numbers 1..10, ascending
};

// Rows 0 .. RowExtent + 1 that hold text, each with the fields that typing
// could not produce or leaving them would refuse: a letter its column does not
// take ("X" in NS), the field checks of a box being left (a Deg over 90 without
// "+" or "-", Min or Sec of 60 or more, a number field that is no number, text
// on a "C" or "N" row), and the row check made on leaving the row (a curve
// without a radius, a distance too long for its radius, a chord that disagrees
// with radius and distance...).
std::vector<RowFault> rowsBreakingEntryRules(const CourseTable& table);

// The notice shown once after opening such a file, rows counted from 1 as the
// hint line counts them: "Rows that would be refused if typed: row 3 (Deg),
// row 7 (NS, Radius).  Nothing was changed; mend them before relying on the
// map." At most ten rows are named, then how many more. "" when there are none.
std::string entryRulesNotice(const std::vector<RowFault>& faults);

}  // namespace quorvel
