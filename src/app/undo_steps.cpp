#include "app/undo_steps.h"

#include <algorithm>

#include "app/plotter_parts.h"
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

DocumentState UndoSteps::documentState() const {
  DocumentState s;
  s.table = parts_.table;
  // What the focused box shows is what it would store on leaving, unless its
  // check refuses the text (the box then keeps it until it is mended).
  const EntryView& entries = parts_.ports.entries;
  if (const std::optional<BoxId> box = parts_.rows.focusedBox()) {
    const std::string text = entries.boxText(box->row, box->col);
    const auto refusal =
        checkLeavingField(box->col, text, entries.boxText(box->row, NS), entries.boxText(box->row, Tag));
    if (!refusal || refusal->writeBackAnyway) s.table.setCell(parts_.rows.focusScroll() + box->row, box->col, text);
  }
  s.header = parts_.ports.view.headerText();
  s.unit = parts_.driver.scale().unit;
  s.scaleText = parts_.scales.text();
  s.scaleSelected = parts_.scales.selectedIndex();
  return s;
}

void UndoSteps::recordState(DocumentState now, const std::string& name, const std::string& mergeKey) {
  const bool recorded = history_.record(name, recorded_, now, mergeKey);
  recorded_ = std::move(now);
  if (recorded) showEnabled();
}

void UndoSteps::recordNow(const std::string& name, const std::string& mergeKey) {
  recordState(documentState(), name, mergeKey);
}

void UndoSteps::recordPending() {
  if (depth_ > 0 || applying_ || !started_) return;
  DocumentState now = documentState();
  const std::string name = changeName(recorded_, now);
  recordState(std::move(now), name);
}

bool UndoSteps::record(const char* name, const std::function<bool()>& change, const std::string& mergeKey) {
  if (depth_ > 0 || applying_) return change();
  // Typing not yet recorded is a step of its own, before this one.
  recordPending();
  // Whatever the command changed before a failure is still one step back.
  struct Record {
    UndoSteps& steps;
    const char* name;
    const std::string& key;
    ~Record() {
      --steps.depth_;
      steps.recordNow(name, key);
    }
  } record{*this, name, mergeKey};
  ++depth_;
  return change();
}

void UndoSteps::onTableEdit(TableEdit edit) {
  if (depth_ > 0 || applying_ || !started_) return;
  switch (edit) {
    case TableEdit::Field:
      recordPending();
      return;
    case TableEdit::InsertRow:
      recordNow(step::kInsertRow);
      return;
    case TableEdit::RemoveRow:
      recordNow(step::kRemoveRow);
      return;
  }
}

void UndoSteps::startNew() {
  started_ = true;
  history_.clear();
  recorded_ = documentState();
  showEnabled();
}

bool UndoSteps::undoStep() {
  recordPending();
  const EditStep* s = history_.undo();
  if (!s) return false;
  apply(*s, true);
  return true;
}

bool UndoSteps::redoStep() {
  recordPending();
  const EditStep* s = history_.redo();
  if (!s) return false;
  apply(*s, false);
  return true;
}

void UndoSteps::apply(const EditStep& s, bool undo) {
  applying_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{applying_};
  EntryRows& rows = parts_.rows;

  if (!s.rows.empty()) {
    // The focused box lets go first: what it showed is in the step already,
    // and a refill must not land its typing in a row of the other table.
    rows.leaveEntryRows();
    for (const EditStep::Row& r : s.rows) parts_.table.setRow(r.index, undo ? r.before : r.after);
  }
  parts_.table.setRowExtent(undo ? s.extentBefore : s.extentAfter);
  if (s.header) parts_.ports.view.setHeaderText(undo ? s.header->first : s.header->second);
  if (s.unit) parts_.selectUnit(static_cast<int>(undo ? s.unit->first : s.unit->second));
  if (s.scale) {
    parts_.scales.show(undo ? s.scale->textBefore : s.scale->textAfter,
                       undo ? s.scale->selectedBefore : s.scale->selectedAfter);
  }
  recorded_ = documentState();

  if (!s.rows.empty()) {
    // The first row the step changed is shown, with the input focus on the
    // field it changed first.
    const EditStep::Row& first = s.rows.front();
    const int shown = rows.scrollValue();
    if (first.index < shown || first.index >= shown + kVisibleRows) {
      const int target = first.index < shown ? first.index : first.index - kVisibleRows + 1;
      parts_.ports.entries.setScrollValue(std::clamp(target, 0, kScrollMax));
    }
    rows.populateFields();
    const int s0 = rows.scrollValue();
    if (first.index >= s0 && first.index < s0 + kVisibleRows) {
      rows.focusFieldAfresh(first.index - s0, firstChangedField(first));
    }
  }
  // The map follows the document; one that was never drawn stays blank.
  parts_.ports.view.setAcresbox("");
  if (parts_.driver.mapShownFlag) {
    parts_.redraw();
  } else {
    parts_.driver.forgetDrawing();
    parts_.ports.minmap.cls();
    parts_.mapShown();
  }
  showEnabled();
}

// Undo and Redo follow the state of the moment, their shortcuts too, whatever
// the menu showed when it last opened; the closure dialog's Undo button with
// them. Inside a box with typing of its own they take that back first.
void UndoSteps::showEnabled() {
  const EntryView& entries = parts_.ports.entries;
  const std::string undoName = entries.canUndo() ? std::string(step::kTyping) : history_.undoName();
  const std::string redoName = entries.canRedo() ? std::string(step::kTyping) : history_.redoName();
  MenuModel& menus = parts_.menus;
  menus.setEnabled(entry::EditUndo, !undoName.empty());
  menus.setCaption(entry::EditUndo, undoName.empty() ? "&Undo" : "&Undo " + undoName);
  menus.setEnabled(entry::EditRedo, !redoName.empty());
  menus.setCaption(entry::EditRedo, redoName.empty() ? "&Redo" : "&Redo " + redoName);
  parts_.showMenuFlags();
  if (parts_.stepsFollower) parts_.stepsFollower();
}

void UndoSteps::undo() {
  // The box being typed into takes back its own typing first.
  if (parts_.ports.entries.canUndo()) {
    parts_.ports.entries.undo();
  } else {
    undoStep();
  }
  showEnabled();
}

void UndoSteps::redo() {
  if (parts_.ports.entries.canRedo()) {
    parts_.ports.entries.redo();
  } else {
    redoStep();
  }
  showEnabled();
}

bool UndoSteps::correctionUndoAvailable() const {
  return !parts_.ports.entries.canUndo() && history_.undoName() == step::kApplyCorrection &&
         documentState().sameContent(recorded_);
}

void UndoSteps::undoCorrection() {
  if (correctionUndoAvailable()) undoStep();
  showEnabled();
}

}  // namespace quorvel
