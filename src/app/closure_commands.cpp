#include "app/closure_commands.h"

#include <algorithm>

#include "app/plotter_parts.h"
#include "editor/field_rules.h"

namespace quorvel {

void ClosureCommands::update() { panel_.update(parts_.table, parts_.driver.courseList(), parts_.driver.scale().unit); }

void ClosureCommands::refresh() {
  if (!view_ || !view_->closureShown()) return;
  update();
  view_->closureChanged();
}

void ClosureCommands::stepsChanged() {
  if (view_ && view_->closureShown()) view_->closureChanged();
}

void ClosureCommands::analyze() {
  parts_.redraw();
  update();
  if (view_) view_->showClosure();
}

void ClosureCommands::onMethodChosen(AdjustMethod method) {
  if (panel_.method() == method) return;
  panel_.setMethod(method);
  update();
  if (view_) view_->closureChanged();
}

void ClosureCommands::onSuspectChosen(int index) {
  const auto& suspects = panel_.suspects();
  if (index < 0 || index >= static_cast<int>(suspects.size())) return;
  const Suspect s = suspects[static_cast<size_t>(index)].suspect;
  showTableRow(s.row, s.column);
}

void ClosureCommands::showTableRow(int row, int column) {
  if (row < 0 || row > kScrollMax + kVisibleRows - 1) return;
  EntryRows& rows = parts_.rows;
  const int s = rows.scrollValue();
  if (row < s || row >= s + kVisibleRows) {
    parts_.ports.entries.setScrollValue(std::clamp(row < s ? row : row - kVisibleRows + 1, 0, kScrollMax));
  }
  const int shown = rows.scrollValue();
  if (row >= shown && row < shown + kVisibleRows) rows.focusField(row - shown, column);
}

void ClosureCommands::apply(int index) {
  const auto& suspects = panel_.suspects();
  if (index < 0 || index >= static_cast<int>(suspects.size())) return;
  const Suspect s = suspects[static_cast<size_t>(index)].suspect;
  // One step of the undo stack; taken back, the input focus goes to the row
  // as it was.
  parts_.recordStep(step::kApplyCorrection, [&] {
    // A box being typed into stores its text first, as on any focus
    // move, so the correction lands on the row as it stands.
    parts_.rows.leaveEntryRows();
    for (const auto& [field, text] : s.cells) parts_.table.setCell(s.row, field, text);
    parts_.rows.populateFields();
    parts_.redraw();
    showTableRow(s.row, s.column);
    return true;
  });
}

bool ClosureCommands::undoAvailable() const { return parts_.steps.correctionUndoAvailable(); }

void ClosureCommands::undo() { parts_.steps.undoCorrection(); }

void ClosureCommands::copy() {
  parts_.ports.clipboard.clear();
  parts_.ports.clipboard.setText(panel_.report());
}

}  // namespace quorvel
