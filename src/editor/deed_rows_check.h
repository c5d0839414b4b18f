// What goes into the course table of a deed's calls: the rows the calls make
// (deedtext/deed_rows.h), each one held to the entry rules a typed row must
// pass (loaded_rows.h: the field checks and the row check). A call whose rows
// the rules refuse ("S 163° E", a minute of 61, a curve without its side)
// leaves an empty row in its place and its problem to be shown; a chord that
// disagrees with the radius and arc is left out, as the entry rules would
// delete it, and the arc kept. Insert in the window and import-text -o both
// put in only these rows.
#pragma once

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

}  // namespace quorvel
