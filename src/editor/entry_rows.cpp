#include "editor/entry_rows.h"

#include <utility>

#include "core/number.h"
#include "editor/field_rules.h"

namespace quorvel {

EntryRows::EntryRows(EntryView& view, CourseTable& table, Dialogs& dialogs, std::function<void()> redraw)
    : view_(view), table_(table), dialogs_(dialogs), redraw_(std::move(redraw)) {}

std::string EntryRows::fieldText(int r, int k) const { return isValidBox(r, k) ? view_.boxText(r, k) : ""; }

int EntryRows::scrollValue() const { return shownScroll_; }

void EntryRows::focusField(int r, int k) {
  if (isValidBox(r, k)) view_.focusBox(r, k);
}

void EntryRows::focusFieldAfresh(int r, int k) {
  if (!isValidBox(r, k)) return;
  currentrow_ = static_cast<int16_t>(r);
  view_.focusBox(r, k);
}

void EntryRows::setFieldText(int r, int k, const std::string& text) {
  if (isValidBox(r, k)) view_.setBoxText(r, k, text);
}

void EntryRows::populateFields() {
  const int s = view_.scrollValue();
  for (int i = 0; i < kVisibleRows; ++i) {
    for (int k = NS; k <= Tag; ++k) view_.setBoxText(i, k, table_.cell(s + i, k));
  }
  shownScroll_ = s;
}

void EntryRows::populateGrid() {
  for (int i = 0; i < kVisibleRows; ++i) {
    for (int k = NS; k <= Tag; ++k) table_.setCell(i, k, view_.boxText(i, k));
  }
}

bool EntryRows::validateCurrentRow() { return checkRow(currentrow_); }

bool EntryRows::checkRow(int r) {
  const uint64_t before = table_.revision();
  const bool passed = testAll(r, *this, table_, dialogs_, redraw_);
  if (table_.revision() != before) notifyEdit(TableEdit::Field);  // a chord corrected
  return passed;
}

void EntryRows::notifyEdit(TableEdit edit) {
  if (edited_) edited_(edit);
}

void EntryRows::onFocusIn(int i, int k) {
  if (!isValidBox(i, k)) return;
  const BoxId box{i, k};
  // A box that has the focus already (the window was activated again, a
  // refused box was sent back to itself) starts no new visit.
  if (hasFocus(box)) return;

  focus_ = box;
  entering_ = true;
  view_.setBoxColor(i, k, kFocusYellow);

  bool passed = false;
  if (currentrow_ != i) passed = checkRow(currentrow_);

  if (k == Tag) {
    // The tag box becomes the current row even when the row left failed, and
    // its menu opens at once.
    currentrow_ = static_cast<int16_t>(i);
    openTagMenu();
  } else if (passed) {
    currentrow_ = static_cast<int16_t>(i);
  }

  // When the validation sent the focus back to the row left, that box has
  // taken focusText and focusScroll for itself.
  if (hasFocus(box) && entering_) {
    entering_ = false;
    focustext_ = view_.boxText(i, k);
    focusscroll_ = view_.scrollValue();
    ++focusGains_;
  }

  const int shown = view_.scrollValue() + i;
  if (shown > table_.rowExtent()) table_.setRowExtent(static_cast<int16_t>(shown));
}

void EntryRows::onFocusOut(int i, int k) {
  const BoxId box{i, k};
  // Only the box the editor gave the focus to can lose it; a focus-out of a
  // box that never had its focus-in (the toolkit sends one when a focus-out
  // handler moves the focus on) has nothing to write back.
  if (!hasFocus(box)) return;

  if (entering_) {
    // Left before its focus-gained handling ended: its text is still the
    // table's, so only the colour goes back.
    view_.setBoxColor(i, k, columnColor(k));
    focus_.reset();
    entering_ = false;
    return;
  }

  const std::string text = view_.boxText(i, k);
  const auto refusal = checkLeavingField(k, text, view_.boxText(i, NS), view_.boxText(i, Tag));
  if (!refusal) {
    focus_.reset();
    writeBack(box, text);
    return;
  }

  dialogs_.messageBox(refusal->message, Buttons::OK, Icon::Exclamation);
  if (refusal->writeBackAnyway) {
    // Stored as typed; the box takes the focus again as a new visit.
    focus_.reset();
    writeBack(box, text);
    view_.focusBox(i, k);
  } else {
    // The box keeps the focus, yellow and unsaved, until its text is mended.
    view_.focusBox(i, k);
  }
}

void EntryRows::writeBack(const BoxId& b, const std::string& text) {
  view_.setBoxColor(b.row, b.col, columnColor(b.col));
  table_.setCell(focusscroll_ + b.row, b.col, text);
  lasttext_ = text;
  notifyEdit(TableEdit::Field);
}

KeyAction EntryRows::onKeyPress(int i, int k, char key) {
  if (!isValidBox(i, k)) return KeyAction::Drop;

  if (key == '\r' || key == '\t') {
    const EnterMove move = enterMove(i, k, readNumber(view_.boxText(i, Radius)));
    if (move.kind == EnterMove::Kind::Focus) {
      view_.focusBox(move.target.row, move.target.col);
    } else if (move.kind == EnterMove::Kind::UseScrollBar) {
      dialogs_.messageBox(kUseScrollBar, Buttons::OK, Icon::Exclamation);
    }
    return KeyAction::Drop;
  }

  if (isLetterColumn(k)) {
    view_.setBoxText(i, k, letterAfterKey(k, view_.boxText(i, k), key));
    return KeyAction::Drop;
  }

  if (acceptsNumberKey(key)) return KeyAction::Insert;
  dialogs_.beep();
  return KeyAction::Drop;
}

void EntryRows::onKeyDown(int i, int k, int keyCode) {
  if (isValidBox(i, k) && k == NS && keyCode == kInsertKeyCode) insertRowAtCurrent();
}

void EntryRows::onDoubleClick(int i, int k) {
  if (isValidBox(i, k) && k == Tag) openTagMenu();
}

void EntryRows::onMouseMove(int i, int k) {
  if (isValidBox(i, k)) view_.setHint(fieldHint(k, i, view_.scrollValue()));
}

void EntryRows::onHeaderboxMouseMove() { view_.setHint(kHeaderboxHint); }

void EntryRows::onScrollChange() {
  // Putting the value back below raises the change event again.
  if (inScrollChange_) return;
  inScrollChange_ = true;

  const uint64_t gainsBefore = focusGains_;
  // Taking the focus away makes the focused box write itself back, at its own
  // focusScroll, before any box is refilled.
  if (focus_) view_.focusUtility();

  if (focus_ && focusGains_ == gainsBefore) {
    // The box refused its text and kept the focus unsaved: refilling it would
    // throw the text away or later store it into another row, so the rows stay
    // where they were.
    if (view_.scrollValue() != shownScroll_) view_.setScrollValue(shownScroll_);
  } else {
    populateFields();
  }
  inScrollChange_ = false;
}

bool EntryRows::paste(const std::string& text) {
  if (!focus_) return false;
  const BoxId b = *focus_;
  if (isLetterColumn(b.col)) {
    if (const std::optional<char> key = letterColumnPasteKey(text)) {
      view_.setBoxText(b.row, b.col, letterAfterKey(b.col, view_.boxText(b.row, b.col), *key));
    }
    return true;
  }
  const std::optional<std::string> taken = numberColumnPaste(text);
  if (!taken) {
    dialogs_.beep();
  } else if (!taken->empty()) {
    view_.replaceSelection(*taken);
  }
  return true;
}

void EntryRows::leaveEntryRows() {
  if (focus_) {
    view_.focusUtility();
    if (focus_) {
      const BoxId refused = *focus_;
      focus_.reset();
      entering_ = false;
      view_.setBoxColor(refused.row, refused.col, columnColor(refused.col));
      view_.focusUtility();
    }
  }
  currentrow_ = 0;
}

void EntryRows::commandInsert() { insertRowAtCurrent(); }

void EntryRows::commandDelete() {
  if (dialogs_.messageBox(kDeleteRowQuestion, Buttons::OKCancel, Icon::Question) != Answer::OK) return;
  table_.deleteRow(view_.scrollValue() + currentrow_);
  populateFields();
  notifyEdit(TableEdit::RemoveRow);
}

void EntryRows::insertRowAtCurrent() {
  // Inserting pushes table row 200 out of reach of the entry rows for good.
  if (!table_.row(kLastRow - 1).empty()) {
    dialogs_.messageBox(kLastRowInUse, Buttons::OK, Icon::Exclamation);
    return;
  }
  table_.insertRow(view_.scrollValue() + currentrow_);
  populateFields();
  notifyEdit(TableEdit::InsertRow);
}

void EntryRows::openTagMenu() { applyTagChoice(view_.popupTagMenu()); }

void EntryRows::applyTagChoice(TagMenuChoice choice) {
  const int r = currentrow_;
  std::string tag;
  switch (choice) {
    case TagMenuChoice::Dismissed:
      return;
    case TagMenuChoice::None:
      tag = "";
      break;
    case TagMenuChoice::Beginning:
      tag = "B";
      break;
    case TagMenuChoice::Origin:
      tag = "O";
      break;
    case TagMenuChoice::Close:
    case TagMenuChoice::NewLot:
      // A closing course and a new lot are computed rows: they stand alone.
      if (!view_.boxText(r, NS).empty() || !view_.boxText(r, Distance).empty()) {
        dialogs_.messageBox(choice == TagMenuChoice::Close ? kCloseTagPlacement : kNewLotTagPlacement, Buttons::OK,
                            Icon::Exclamation);
        return;
      }
      tag = choice == TagMenuChoice::Close ? "C" : "N";
      break;
  }
  view_.setBoxText(r, Tag, tag);
  // The focused tag box stores its text when it is left; a tag box the focus
  // has already gone past (the row left failed its validation) never will, so
  // the table takes the tag now.
  if (!hasFocus(BoxId{r, Tag})) {
    table_.setCell(shownScroll_ + r, Tag, tag);
    notifyEdit(TableEdit::Field);
  }
}

}  // namespace quorvel
