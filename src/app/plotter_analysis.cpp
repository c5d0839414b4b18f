// The Map menu's closure analysis: the dialog's commands, and the corrected
// call written into the table as one step that Undo takes back.
#include <algorithm>

#include "app/plotter.h"
#include "editor/field_rules.h"

namespace quorvel {

void Plotter::setClosureView(ClosureView* view) { closureView_ = view; }

void Plotter::updateClosurePanel() { closure_.update(table_, driver_.courseList(), driver_.unit()); }

void Plotter::refreshClosure() {
  if (!closureView_ || !closureView_->closureShown()) return;
  updateClosurePanel();
  closureView_->closureChanged();
}

void Plotter::mnuAnalyze() {
  // The analysis is of the description as it stands: the map is redrawn
  // first, as the other commands of the Map menu do.
  redraw();
  updateClosurePanel();
  if (closureView_) closureView_->showClosure();
}

void Plotter::onClosureMethodChosen(AdjustMethod method) {
  if (closure_.method() == method) return;
  closure_.setMethod(method);
  updateClosurePanel();
  if (closureView_) closureView_->closureChanged();
}

void Plotter::onClosureSuspectChosen(int index) {
  const auto& suspects = closure_.suspects();
  if (index < 0 || index >= static_cast<int>(suspects.size())) return;
  const Suspect s = suspects[static_cast<size_t>(index)].suspect;
  showTableRow(s.row, s.column);
}

void Plotter::showTableRow(int row, int column) {
  if (row < 0 || row > kScrollMax + kVisibleRows - 1) return;
  const int s = entryRows_->scrollValue();
  if (row < s || row >= s + kVisibleRows) {
    ports_.entries.setScrollValue(std::clamp(row < s ? row : row - kVisibleRows + 1, 0, kScrollMax));
  }
  const int shown = entryRows_->scrollValue();
  if (row >= shown && row < shown + kVisibleRows) entryRows_->focusField(row - shown, column);
}

void Plotter::closureApply(int index) {
  const auto& suspects = closure_.suspects();
  if (index < 0 || index >= static_cast<int>(suspects.size())) return;
  const Suspect s = suspects[static_cast<size_t>(index)].suspect;
  // One step of the undo stack; taken back, the input focus goes to the row
  // as it was.
  recordStep(step::kApplyCorrection, [&] {
    // A box being typed into stores its text first, as on any focus
    // move, so the correction lands on the row as it stands.
    entryRows_->leaveEntryRows();
    for (const auto& [field, text] : s.cells) table_.setCell(s.row, field, text);
    entryRows_->populatefields();
    redraw();
    showTableRow(s.row, s.column);
    return true;
  });
}

void Plotter::closureCopy() {
  ports_.clipboard.clear();
  ports_.clipboard.setText(closure_.report());
}

}  // namespace quorvel
