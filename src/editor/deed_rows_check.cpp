#include "editor/deed_rows_check.h"

#include <algorithm>

#include "editor/field_rules.h"
#include "editor/loaded_rows.h"

namespace quorvel {

using namespace deedtext;

namespace {

CourseTable tableOf(const DeedRows& rows) {
  CourseTable table;
  putDeedRows(rows, table);
  return table;
}

// For each row, the call that made it: a call's rows run from its first row
// to the next call's first.
std::vector<int> callOfRow(const DeedRows& rows) {
  std::vector<int> call(rows.rows.size(), -1);
  size_t next = rows.rows.size();
  for (size_t k = rows.firstRow.size(); k-- > 0;) {
    const int first = rows.firstRow[k];
    if (first < 0) continue;
    for (size_t r = static_cast<size_t>(first); r < next; ++r) call[r] = static_cast<int>(k);
    next = static_cast<size_t>(first);
  }
  return call;
}

// "Min 61", "Deg 163, EW", or the row as a whole.
std::string faultText(const RowFault& fault, const CourseRow& row) {
  if (fault.fields.empty()) return "the entry rules refuse the row";
  std::string fields;
  for (int k : fault.fields) {
    if (!fields.empty()) fields += ", ";
    fields += columnCaption(k);
    if (!row.field(k).empty()) fields += " " + row.field(k);
  }
  return "the entry rules refuse its " + fields;
}

// A curve row with both its arc and its chord: the arc carries it when the
// chord is what the rules refuse (a chord that disagrees with radius and arc,
// a chord without its bearing on a curve that continues the course before).
bool arcCarriesIt(const CourseRow& row) { return !row.field(Chord).empty() && !row.field(Distance).empty(); }

// Empties the rows of call k, keeping a point of beginning's tag.
void emptyRowsOf(DeedRows& rows, const std::vector<int>& call, int k) {
  for (size_t r = 0; r < rows.rows.size(); ++r) {
    if (call[r] != k) continue;
    const std::string tag = rows.rows[r].field(Tag) == "B" ? "B" : "";
    rows.rows[r] = CourseRow{};
    if (!tag.empty()) rows.rows[r].setField(Tag, tag);
  }
}

}  // namespace

CheckedDeedRows checkedDeedRows(const DeedReading& reading, Unit unit) {
  CheckedDeedRows out;
  out.rows = deedRows(reading, unit);
  out.refused.assign(reading.calls.size(), "");
  out.notes.assign(reading.calls.size(), "");
  const std::vector<int> call = callOfRow(out.rows);
  std::vector<RowFault> faults = rowsBreakingEntryRules(tableOf(out.rows));
  bool chordsLeftOut = false;
  for (const RowFault& f : faults) {
    CourseRow& row = out.rows.rows[static_cast<size_t>(f.row)];
    if (!arcCarriesIt(row)) continue;
    row.setField(Chord, "");
    // Said only where the chord disagrees: without its bearing a chord is
    // left out of every curve that continues the course before it.
    const int k = call[static_cast<size_t>(f.row)];
    const bool disagrees = std::find(f.fields.begin(), f.fields.end(), Chord) != f.fields.end();
    if (k >= 0 && disagrees)
      out.notes[static_cast<size_t>(k)] = "the chord is left out of the row: it does not fit the radius and the arc";
    chordsLeftOut = true;
  }
  if (chordsLeftOut) faults = rowsBreakingEntryRules(tableOf(out.rows));
  for (const RowFault& f : faults) {
    const size_t r = static_cast<size_t>(f.row);
    if (r >= call.size() || call[r] < 0) continue;
    const size_t k = static_cast<size_t>(call[r]);
    if (out.refused[k].empty()) {
      out.refused[k] = faultText(f, out.rows.rows[r]);
      ++out.refusedCount;
    }
  }
  for (size_t k = 0; k < out.refused.size(); ++k) {
    if (!out.refused[k].empty()) emptyRowsOf(out.rows, call, static_cast<int>(k));
  }
  return out;
}

}  // namespace quorvel
