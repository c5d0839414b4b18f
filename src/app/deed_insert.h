// What Insert of the legal description dialog puts into the course table:
// the rows the calls make (deedtext/deed_rows.h), each one held to the entry
// rules a typed row must pass (editor/loaded_rows.h: the field checks and
// test_all). A call whose rows the rules refuse ("S 163° E", a minute of 61,
// a curve without its side) leaves an empty row in its place and its problem
// for the dialog to show; a chord that disagrees with the radius and arc is
// left out, as the entry rules would delete it, and the arc kept.
//
// And the deed's stated area beside the area of the rows, worked out by the
// ground traverse the map's figures come from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/units.h"
#include "deedtext/deed_rows.h"
#include "deedtext/deed_text.h"

namespace quorvel {

struct CheckedDeedRows {
  deedtext::DeedRows rows;
  // Per call of the reading: why its rows were refused, or "" when they are
  // in. A note about a chord left out counts as accepted.
  std::vector<std::string> refused;
  std::vector<std::string> notes;  // per call: what was changed, or ""
  size_t refusedCount = 0;
};

// The rows of `reading` in `unit` (Feet or Meters), checked.
CheckedDeedRows checkedDeedRows(const deedtext::DeedReading& reading, Unit unit);

// The area of the rows in square units of `unit` (feet or metres); nothing
// when the rows make no figure.
std::optional<double> rowsArea(const deedtext::DeedRows& rows, Unit unit);

// "Stated area: 0.85 acres; the rows enclose 0.8493 acres." The area of the
// rows in the stated area's unit (acres from square feet, hectares from
// square metres, by the program's factors); "" when the deed states none.
std::string areaComparison(const std::optional<deedtext::StatedArea>& stated, std::optional<double> rowsArea,
                           Unit unit);

}  // namespace quorvel
