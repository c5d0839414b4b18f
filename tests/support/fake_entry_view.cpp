#include "support/fake_entry_view.h"

#include <algorithm>

#include "editor/field_rules.h"

namespace quorvel::test {

namespace {
std::string boxName(const BoxId& b) { return std::to_string(b.row) + "," + std::to_string(b.col); }
}  // namespace

void FakeEntryView::Edit::setByProgram(const std::string& t) {
  text = t;
  selStart = text.size();
  selLength = 0;
  undoText.clear();
  undoable = false;
  redoable = false;
}

void FakeEntryView::Edit::userReplace(const std::string& insert) {
  const std::size_t start = std::min(selStart, text.size());
  const std::size_t length = std::min(selLength, text.size() - start);
  const std::string& piece = insert;
  undoText = text;
  undoable = true;
  redoable = false;
  text.replace(start, length, piece);
  selStart = start + piece.size();
  selLength = 0;
}

// With no selection, the character before the caret is selected and then replaced by nothing:
// "abc" with the caret at 3 becomes "ab". At the start of the text nothing happens, and the
// earlier undo survives.
void FakeEntryView::Edit::userBackspace() {
  if (selLength == 0) {
    if (selStart == 0 || text.empty()) return;
    selStart = std::min(selStart, text.size()) - 1;
    selLength = 1;
  }
  userReplace("");
}

FakeEntryView::FakeEntryView() {
  utility_.setByProgram("Utility");
  for (int i = 0; i < kVisibleRows; ++i) {
    for (int k = NS; k <= Tag; ++k) {
      colors_[static_cast<std::size_t>(i)][static_cast<std::size_t>(k - 1)] = columnColor(k);
    }
  }
}

// Rows count from 0 but columns from 1, hence k - 1. Coordinates outside the grid give null, which
// callers taking them from outside must check.
FakeEntryView::Edit* FakeEntryView::box(int i, int k) {
  if (!isValidBox(i, k)) return nullptr;
  return &boxes_[static_cast<std::size_t>(i)][static_cast<std::size_t>(k - 1)];
}

const FakeEntryView::Edit* FakeEntryView::box(int i, int k) const {
  if (!isValidBox(i, k)) return nullptr;
  return &boxes_[static_cast<std::size_t>(i)][static_cast<std::size_t>(k - 1)];
}

FakeEntryView::Edit* FakeEntryView::focusedEdit() {
  switch (focus_.control) {
    case Control::Box:
      return box(focus_.box.row, focus_.box.col);
    case Control::Utility:
      return &utility_;
    case Control::Headerbox:
      return &header_;
    default:
      return nullptr;
  }
}

const FakeEntryView::Edit* FakeEntryView::focusedEdit() const {
  // The cast is sound because the other overload only looks up a pointer, and it is handed back as
  // const here.
  return const_cast<FakeEntryView*>(this)->focusedEdit();
}

std::string FakeEntryView::boxText(int i, int k) const {
  const Edit* e = box(i, k);
  return e ? e->text : std::string();
}

void FakeEntryView::setBoxText(int i, int k, const std::string& text) {
  if (Edit* e = box(i, k)) e->setByProgram(text);
}

void FakeEntryView::setBoxColor(int i, int k, Rgb color) {
  if (isValidBox(i, k)) colors_[static_cast<std::size_t>(i)][static_cast<std::size_t>(k - 1)] = color;
}

Rgb FakeEntryView::color(int i, int k) const {
  if (!isValidBox(i, k)) return Rgb{};
  return colors_[static_cast<std::size_t>(i)][static_cast<std::size_t>(k - 1)];
}

// Handlers can re-enter this function. If leaving 0,6 for 1,1 makes the editor send the focus
// back, the nested call logs "out 1,1" and "in 0,6", and the outer call then finds the focus
// elsewhere and delivers no focus-in for 1,1.
void FakeEntryView::moveFocus(const Focus& target) {
  if (focus_ == target) return;
  // Copied before the overwrite, since the focus-out must name the old box.
  const Focus previous = focus_;
  focus_ = target;
  if (previous.control == Control::Box) {
    focusEvents.push_back("out " + boxName(previous.box));
    if (watcher_) watcher_->beforeFocusOut(previous.box);
    if (rows_) rows_->onFocusOut(previous.box.row, previous.box.col);
    if (watcher_) watcher_->afterFocusOut(previous.box);
  }
  // The toolkit delivers the focus-in only when the focus-out left the focus
  // where this move put it.
  if (focus_ == target && target.control == Control::Box) {
    focusEvents.push_back("in " + boxName(target.box));
    if (watcher_) watcher_->beforeFocusIn(target.box);
    if (rows_) rows_->onFocusIn(target.box.row, target.box.col);
    if (watcher_) watcher_->afterFocusIn(target.box);
  }
}

void FakeEntryView::focusBox(int i, int k) {
  // The one place that puts the focus in a box. Its check is why the typing and paste code can use
  // the focused box's pointer without testing for null.
  if (isValidBox(i, k)) moveFocus(Focus{Control::Box, BoxId{i, k}});
}

void FakeEntryView::focusUtility() { moveFocus(Focus{Control::Utility, BoxId{}}); }

TagMenuChoice FakeEntryView::popupTagMenu() {
  ++tagMenuOpenings;
  if (tagAnswers_.empty()) return TagMenuChoice::Dismissed;
  const TagMenuChoice choice = tagAnswers_.front();
  tagAnswers_.pop_front();
  return choice;
}

void FakeEntryView::setScrollValue(int s) {
  // VScroll1 runs from 0 to 191, so that the ten rows reach table row 200.
  s = std::clamp(s, 0, 191);
  // Setting the current value again raises no scroll event. A new value is stored before the
  // event, so the handler reads the new position.
  if (s == scroll_) return;
  scroll_ = s;
  if (rows_) rows_->onScrollChange();
}

std::optional<std::string> FakeEntryView::selectedText() const {
  const Edit* e = focusedEdit();
  if (!e) return std::nullopt;
  // substr throws for a start past the end, while a length that is too long is merely cut. No text
  // control in focus gives nullopt, unlike an empty selection, which gives "".
  const std::size_t start = std::min(e->selStart, e->text.size());
  return e->text.substr(start, e->selLength);
}

bool FakeEntryView::canUndo() const {
  const Edit* e = focusedEdit();
  return e && e->undoable;
}

void FakeEntryView::replaceSelection(const std::string& text) {
  // The same paste rules as the window's boxes: the entry boxes' and the
  // utility box's, while the property description takes every line.
  switch (focus_.control) {
    case Control::Box: {
      Edit* e = box(focus_.box.row, focus_.box.col);
      e->userReplace(entryBoxPaste(focus_.box.col, text, e->text.size(), e->selLength));
      break;
    }
    case Control::Utility:
      break;  // read-only, as the window's
    case Control::Headerbox:
      header_.userReplace(text);
      break;
    default:
      break;
  }
}

void FakeEntryView::undo() {
  Edit* e = focusedEdit();
  if (!e || !e->undoable) return;
  std::swap(e->text, e->undoText);
  e->undoable = false;
  e->redoable = true;
  e->selStart = e->text.size();
  e->selLength = 0;
}

bool FakeEntryView::canRedo() const {
  const Edit* e = focusedEdit();
  return e && e->redoable;
}

void FakeEntryView::redo() {
  Edit* e = focusedEdit();
  if (!e || !e->redoable) return;
  std::swap(e->text, e->undoText);
  e->undoable = true;
  e->redoable = false;
  e->selStart = e->text.size();
  e->selLength = 0;
}

void FakeEntryView::click(int i, int k) { focusBox(i, k); }

void FakeEntryView::clickHeaderbox() { moveFocus(Focus{Control::Headerbox, BoxId{}}); }

void FakeEntryView::clickButton() { moveFocus(Focus{Control::Button, BoxId{}}); }

void FakeEntryView::type(const std::string& keys) {
  for (char key : keys) {
    if (focus_.control == Control::Box) {
      const BoxId b = focus_.box;
      const KeyAction action = rows_ ? rows_->onKeyPress(b.row, b.col, key) : KeyAction::Insert;
      if (action != KeyAction::Insert) continue;
      Edit* e = box(b.row, b.col);
      if (key == '\b') {
        e->userBackspace();
      } else {
        e->userReplace(std::string(1, key));
      }
    } else if (Edit* e = focusedEdit(); e && focus_.control != Control::Utility) {
      if (key == '\b') {
        e->userBackspace();
      } else {
        e->userReplace(key == '\r' ? std::string("\r\n") : std::string(1, key));
      }
    }
  }
}

void FakeEntryView::pressInsertKey() {
  if (focus_.control == Control::Box && rows_) rows_->onKeyDown(focus_.box.row, focus_.box.col, kInsertKeyCode);
}

void FakeEntryView::doubleClick(int i, int k) {
  if (!isValidBox(i, k)) return;
  click(i, k);
  // The click may have been undone by a focus handler, in which case the box gets no double-click.
  if (rows_ && boxHasFocus(i, k)) rows_->onDoubleClick(i, k);
}

void FakeEntryView::hover(int i, int k) {
  if (rows_) rows_->onMouseMove(i, k);
}

void FakeEntryView::hoverHeaderbox() {
  if (rows_) rows_->onHeaderboxMouseMove();
}

void FakeEntryView::select(std::size_t start, std::size_t length) {
  if (Edit* e = focusedEdit()) {
    e->selStart = std::min(start, e->text.size());
    // Measured from the clamped start: select(2, 10) on "abc" selects one character.
    e->selLength = std::min(length, e->text.size() - e->selStart);
  }
}

void FakeEntryView::selectAll() {
  if (const Edit* e = focusedEdit()) select(0, e->text.size());
}

// Being a single edit, one undo brings back the whole former text. The paste rules still apply.
void FakeEntryView::overwrite(const std::string& text) {
  selectAll();
  replaceSelection(text);
}

}  // namespace quorvel::test
