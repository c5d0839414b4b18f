// The undo stack of the document: the steps commands record, the changes
// made between commands, and Edit > Undo and Redo.
#include <algorithm>

#include "app/plotter.h"
#include "editor/field_rules.h"

namespace quorvel {

namespace {

// The field of the row a step changed first, where the input focus goes when
// the step is taken: NS for a row it emptied or filled whole, and for a tag
// (entering a Tag box opens the tag menu, which no undo should).
int firstChangedField(const EditStep::Row& r) {
  for (int k = NS; k < Tag; ++k) {
    if (r.before.field(k) != r.after.field(k)) return k;
  }
  return NS;
}

}  // namespace

DocumentState Plotter::documentState() const {
  DocumentState s;
  s.table = table_;
  // What the focused box shows is what it would store on leaving, unless its
  // check refuses the text (the box then keeps it until it is mended).
  if (const std::optional<BoxId> box = entryRows_->focusedBox()) {
    const std::string text = ports_.entries.boxText(box->row, box->col);
    const auto refusal =
        checkLeavingField(box->col, text, ports_.entries.boxText(box->row, NS), ports_.entries.boxText(box->row, Tag));
    if (!refusal || refusal->writeBackAnyway) s.table.setCell(entryRows_->focusscroll() + box->row, box->col, text);
  }
  s.header = ports_.view.headerText();
  s.unit = driver_.unit();
  s.scaleText = scales_.text();
  s.scaleSelected = scales_.selectedIndex();
  return s;
}

void Plotter::recordPendingChange() {
  if (stepDepth_ > 0 || applyingStep_ || !started_) return;
  DocumentState now = documentState();
  const bool recorded = history_.record(changeName(recorded_, now), recorded_, now);
  recorded_ = std::move(now);
  if (recorded) showUndoEnabled();
}

bool Plotter::recordStep(const char* name, const std::function<bool()>& change, const std::string& mergeKey) {
  if (stepDepth_ > 0 || applyingStep_) return change();
  // Typing not yet recorded is a step of its own, before this one.
  recordPendingChange();
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  };
  // Whatever the command changed before a failure is still one step back.
  struct Record {
    Plotter& p;
    const char* name;
    const std::string& key;
    ~Record() {
      DocumentState now = p.documentState();
      const bool recorded = p.history_.record(name, p.recorded_, now, key);
      p.recorded_ = std::move(now);
      if (recorded) p.showUndoEnabled();
    }
  } record{*this, name, mergeKey};
  Depth depth(stepDepth_);
  return change();
}

void Plotter::onTableEdit(TableEdit edit) {
  if (stepDepth_ > 0 || applyingStep_ || !started_) return;
  switch (edit) {
    case TableEdit::Field:
      recordPendingChange();
      return;
    case TableEdit::InsertRow:
    case TableEdit::RemoveRow: {
      DocumentState now = documentState();
      const bool recorded =
          history_.record(edit == TableEdit::InsertRow ? step::kInsertRow : step::kRemoveRow, recorded_, now);
      recorded_ = std::move(now);
      if (recorded) showUndoEnabled();
      return;
    }
  }
}

void Plotter::onHeaderboxLeft() { recordPendingChange(); }

void Plotter::startNewHistory() {
  history_.clear();
  recorded_ = documentState();
  showUndoEnabled();
}

bool Plotter::undoStep() {
  recordPendingChange();
  const EditStep* s = history_.undo();
  if (!s) return false;
  applyStep(*s, true);
  return true;
}

bool Plotter::redoStep() {
  recordPendingChange();
  const EditStep* s = history_.redo();
  if (!s) return false;
  applyStep(*s, false);
  return true;
}

void Plotter::applyStep(const EditStep& s, bool undo) {
  applyingStep_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{applyingStep_};

  if (!s.rows.empty()) {
    // The focused box lets go first: what it showed is in the step already,
    // and a refill must not land its typing in a row of the other table.
    entryRows_->leaveEntryRows();
    for (const EditStep::Row& r : s.rows) table_.setRow(r.index, undo ? r.before : r.after);
  }
  table_.setRowExtent(undo ? s.extentBefore : s.extentAfter);
  if (s.header) ports_.view.setHeaderText(undo ? s.header->first : s.header->second);
  if (s.unit) selectUnit(static_cast<int>(undo ? s.unit->first : s.unit->second));
  if (s.scale) {
    scales_.show(undo ? s.scale->textBefore : s.scale->textAfter,
                 undo ? s.scale->selectedBefore : s.scale->selectedAfter);
  }
  recorded_ = documentState();

  if (!s.rows.empty()) {
    // The first row the step changed is shown, with the input focus on the
    // field it changed first.
    const EditStep::Row& first = s.rows.front();
    const int shown = entryRows_->scrollValue();
    if (first.index < shown || first.index >= shown + kVisibleRows) {
      const int target = first.index < shown ? first.index : first.index - kVisibleRows + 1;
      ports_.entries.setScrollValue(std::clamp(target, 0, kScrollMax));
    }
    entryRows_->populatefields();
    const int s0 = entryRows_->scrollValue();
    if (first.index >= s0 && first.index < s0 + kVisibleRows) {
      entryRows_->focusFieldAfresh(first.index - s0, firstChangedField(first));
    }
  }
  // The map follows the document; one that was never drawn stays blank.
  ports_.view.setAcresbox("");
  if (driver_.MapShownFlag) {
    redraw();
  } else {
    driver_.forgetDrawing();
    ports_.minmap.Cls();
    ports_.view.mapChanged();
    refreshClosure();
  }
  showUndoEnabled();
}

// Undo and Redo follow the state of the moment, their shortcuts too, whatever
// the menu showed when it last opened; the closure dialog's Undo button with
// them. Inside a box with typing of its own they take that back first.
void Plotter::showUndoEnabled() {
  const bool boxUndo = ports_.entries.canUndo();
  const bool boxRedo = ports_.entries.canRedo();
  const std::string undoName = boxUndo ? std::string(step::kTyping) : history_.undoName();
  const std::string redoName = boxRedo ? std::string(step::kTyping) : history_.redoName();
  menus_.setEnabled(entry::EditUndo, !undoName.empty());
  menus_.setCaption(entry::EditUndo, undoName.empty() ? "&Undo" : "&Undo " + undoName);
  menus_.setEnabled(entry::EditRedo, !redoName.empty());
  menus_.setCaption(entry::EditRedo, redoName.empty() ? "&Redo" : "&Redo " + redoName);
  ports_.view.showMenuFlags(menus_);
  if (closureView_ && closureView_->closureShown()) closureView_->closureChanged();
}

void Plotter::EditUndo() {
  // The box being typed into takes back its own typing first.
  if (ports_.entries.canUndo()) {
    ports_.entries.undo();
  } else {
    undoStep();
  }
  showUndoEnabled();
}

void Plotter::EditRedo() {
  if (ports_.entries.canRedo()) {
    ports_.entries.redo();
  } else {
    redoStep();
  }
  showUndoEnabled();
}

bool Plotter::closureUndoAvailable() const {
  return !ports_.entries.canUndo() && history_.undoName() == step::kApplyCorrection &&
         documentState().sameContent(recorded_);
}

void Plotter::closureUndo() {
  if (closureUndoAvailable()) undoStep();
  showUndoEnabled();
}

}  // namespace quorvel
