/*
 * Turns one closure analysis into the lines and tables a dialog shows. An update runs the analysis
 * and keeps its result, the unit and a flat list of suspects, and the other functions format that
 * kept state without walking the courses again. Setting a method must be followed by an update,
 * because the table's layout follows the current method while its figures come from the last
 * update.
 */
#include "app/closure_panel.h"

namespace quorvel {

// The suspects' texts are made here in the given unit, so a change of unit needs another update
// too. A failed analysis has no lots and so leaves the list empty.
void ClosurePanel::update(const CourseTable& table, const CourseList& list, Unit unit) {
  unit_ = unit;
  analysis_ = analyzeClosure(table, list, options_);
  suspects_.clear();
  for (const LotAnalysis& lot : analysis_.lots) {
    for (const Suspect& s : lot.suspects) suspects_.push_back({lot.number, s, suspectText(s, unit_)});
  }
}

std::vector<std::string> ClosurePanel::summary() const {
  if (!analysis_.failure.empty()) return {"No analysis: " + analysis_.failure};
  std::vector<std::string> out;
  const bool several = analysis_.lots.size() > 1;
  for (const LotAnalysis& lot : analysis_.lots) {
    out.push_back((several ? "Lot " + std::to_string(lot.number) + ": " : "") + summaryLine(lot, unit_));
  }
  return out;
}

ReportTable ClosurePanel::table() const {
  ReportTable out;
  const bool several = analysis_.lots.size() > 1;
  for (const LotAnalysis& lot : analysis_.lots) {
    ReportTable t = cornerTable(lot, options_.adjust != AdjustMethod::None);
    if (several) {
      t.headers.insert(t.headers.begin(), "Lot");
      t.numeric.insert(t.numeric.begin(), true);
      for (auto& row : t.rows) row.insert(row.begin(), std::to_string(lot.number));
    }
    // The first lot gives the headers for the whole table; later lots add only their rows.
    if (out.headers.empty()) {
      out.headers = t.headers;
      out.numeric = t.numeric;
    }
    out.rows.insert(out.rows.end(), t.rows.begin(), t.rows.end());
  }
  // Without lots, an empty one still supplies the headers.
  if (out.headers.empty()) out = cornerTable(LotAnalysis{}, options_.adjust != AdjustMethod::None);
  return out;
}

std::vector<std::string> ClosurePanel::suspectNotes() const {
  std::vector<std::string> out;
  const bool several = analysis_.lots.size() > 1;
  for (const LotAnalysis& lot : analysis_.lots) {
    const std::string note = suspectNote(lot);
    if (!note.empty()) out.push_back((several ? "Lot " + std::to_string(lot.number) + ": " : "") + note);
  }
  return out;
}

std::string ClosurePanel::report() const { return reportText(analysis_, unit_, "\r\n"); }

}  // namespace quorvel
