// A headless entry area: ten rows of ten text boxes, the utility box, the
// property description box and a button, a scroll bar, the hint line and the
// tag pop-up menu, wired to the editor's EntryEvents the way the Qt widgets are.
//
// Focus moves follow Qt's setFocus exactly: the new focus is in place first,
// then the old box gets its focus-out, then - only if the focus is still
// where this move put it - the new box gets its focus-in, all before the call
// returns. So a focus-out handler that sends the focus back leaves the first
// target with a focus-out it never had a focus-in for, and no focus-in.
//
// Each text control keeps its caret, selection and a one-level undo of the
// user's last edit, like a text box does: undone, the edit can be redone, and
// a new edit ends the redo. The utility box is read-only, as the window's is. Pastes follow the editor's paste
// rules (entryBoxPaste, singleLinePaste), as the window's boxes do.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/entry_events.h"
#include "editor/entry_view.h"

namespace quorvel::test {

class FakeEntryView : public EntryView {
 public:
  enum class Control { None, Box, Utility, Headerbox, Button };
  struct Focus {
    Control control = Control::None;
    BoxId box{};
    bool operator==(const Focus& o) const { return control == o.control && (control != Control::Box || box == o.box); }
    bool operator!=(const Focus& o) const { return !(*this == o); }
  };

  FakeEntryView();
  // Events go to `rows` from now on.
  void attach(EntryEvents& rows) { rows_ = &rows; }

  // Told of every focus event the view hands the editor, just before and
  // just after the editor handles it.
  struct FocusWatcher {
    virtual ~FocusWatcher() = default;
    virtual void beforeFocusOut(const BoxId&) {}
    virtual void afterFocusOut(const BoxId&) {}
    virtual void beforeFocusIn(const BoxId&) {}
    virtual void afterFocusIn(const BoxId&) {}
  };
  void watchFocus(FocusWatcher* watcher) { watcher_ = watcher; }

  // --- EntryView ---
  std::string boxText(int i, int k) const override;
  void setBoxText(int i, int k, const std::string& text) override;
  void setBoxColor(int i, int k, Rgb color) override;
  void focusBox(int i, int k) override;
  void focusUtility() override;
  void setHint(const std::string& text) override { hint_ = text; }
  TagMenuChoice popupTagMenu() override;
  int scrollValue() const override { return scroll_; }
  void setScrollValue(int s) override;
  std::optional<std::string> selectedText() const override;
  bool canUndo() const override;
  void replaceSelection(const std::string& text) override;
  void undo() override;
  bool canRedo() const override;
  void redo() override;

  // --- what the user does ---
  void click(int i, int k);  // the focus goes into the box
  void clickHeaderbox();
  void clickButton();  // a control without text takes the focus
  // Key presses in the focused control, one character each ('\r' Enter,
  // '\t' Tab, '\b' Backspace).
  void type(const std::string& keys);
  void pressInsertKey();
  // A double-click in a box (a box without the focus takes it first).
  void doubleClick(int i, int k);
  void hover(int i, int k);
  void hoverHeaderbox();
  // Moves the scroll bar (by arrow, page or drag: the value is what counts).
  void scrollTo(int s) { setScrollValue(s); }
  // Selection in the focused control.
  void select(std::size_t start, std::size_t length);
  void selectAll();
  // The user replaces the focused box's whole text in one edit, as a paste
  // over a full selection does (the key rules are not involved).
  void overwrite(const std::string& text);
  // The next openings of the tag menu are answered with these choices, in
  // order; without one queued the menu is dismissed.
  void answerTagMenu(TagMenuChoice choice) { tagAnswers_.push_back(choice); }

  // --- what the screen shows ---
  Rgb color(int i, int k) const;
  Focus focus() const { return focus_; }
  bool boxHasFocus(int i, int k) const { return focus_ == Focus{Control::Box, BoxId{i, k}}; }
  const std::string& hint() const { return hint_; }
  const std::string& headerText() const { return header_.text; }
  int tagMenuOpenings = 0;
  // The focus events delivered to the editor, in order: "out 0,6", "in 1,1".
  std::vector<std::string> focusEvents;

 private:
  struct Edit {
    std::string text;
    std::size_t selStart = 0;  // also the caret when selLength is 0
    std::size_t selLength = 0;
    std::string undoText;
    bool undoable = false;
    bool redoable = false;  // undoText then holds the edit undone

    void setByProgram(const std::string& t);
    void userReplace(const std::string& insert);  // replaces the selection
    void userBackspace();
  };

  void moveFocus(const Focus& target);
  Edit* focusedEdit();
  const Edit* focusedEdit() const;
  Edit* box(int i, int k);
  const Edit* box(int i, int k) const;

  EntryEvents* rows_ = nullptr;
  FocusWatcher* watcher_ = nullptr;
  std::array<std::array<Edit, 10>, 10> boxes_{};
  std::array<std::array<Rgb, 10>, 10> colors_{};
  Edit utility_;
  Edit header_;
  Focus focus_;
  int scroll_ = 0;
  std::string hint_;
  std::deque<TagMenuChoice> tagAnswers_;
};

}  // namespace quorvel::test
