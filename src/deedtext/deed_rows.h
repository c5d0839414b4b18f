// Calls become course rows the way a careful user would type them.
//
// Straight courses: the quadrant bearing in NS, Deg, Min, Sec, EW (due east or
// west as "E" or "W" in NS alone) and the distance in the window's unit.
// Curves: arc in Distance, Chord, Radius and LR; a curve that does not
// continue the course before it is preceded by a row holding its starting
// tangent with a distance of 0. The last tie of a lot gets the "B" tag so that
// the lot starts at the point of beginning; each later lot of the
// description starts after a row tagged "N". References make no rows, and no closing
// "C" row is added unless the deed itself closes without giving the course:
// the user must see the deed's own misclosure.
#pragma once

#include <string>
#include <vector>

#include "core/course_table.h"
#include "core/map_options.h"
#include "deedtext/deed_text.h"

namespace quorvel::deedtext {

struct DeedRows {
  std::vector<CourseRow> rows;
  // For each call of the reading, the first row it made, or -1.
  std::vector<int> firstRow;
  // More rows than the table holds: the rest were left out.
  bool truncated = false;
};

// A length in the window's unit: feet (also for "Other") or metres. Lengths
// in the unit itself keep their written value; converted ones are rounded to
// hundredths. Empty for arpents.
std::optional<double> lengthInUnit(const Length& length, Unit unit);

DeedRows deedRows(const DeedReading& reading, Unit unit);

// The whole table replaced by the rows (RowExtent recomputed).
void putDeedRows(const DeedRows& rows, CourseTable& table);

// The description's first line that holds anything, without its surrounding
// blanks (UTF-8): the property description of the rows.
std::string firstLine(const DeedReading& reading);

}  // namespace quorvel::deedtext
