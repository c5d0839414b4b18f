// The entry area of the main window as the editor sees it: the ten rows of
// entry boxes Text1..Text10, the scroll bar VScroll1, the `utility` box, the
// hint line Commentbox, the tag pop-up menu, and whatever text control has the
// input focus (for the Edit menu).
//
// Boxes are addressed by visible row i (0..9) and column k (1..10, the field
// numbers of the course table). Texts are single-byte Windows-1252.
//
// What the widgets forward to EntryRows (all synchronously, on the one GUI
// thread):
//   - focus gained / lost by an entry box: onFocusIn(i, k) / onFocusOut(i, k).
//     Only focus moves between controls of the main window count: a message
//     box or a pop-up menu that takes the focus for a moment is no focus move
//     (with Qt, skip focus events whose reason is Qt::ActiveWindowFocusReason
//     or Qt::PopupFocusReason).
//   - a key that produces a character, before the box inserts it:
//     onKeyPress(i, k, ch) with Enter as '\r', Tab as '\t', Backspace as '\b';
//     the box inserts the character only when told KeyAction::Insert. Keys
//     without a character (arrows, Home, End, Delete) go to the box as usual.
//     Ctrl+Z/X/C/V belong to the Edit menu, never to the box itself.
//   - the Insert key in a box: onKeyDown(i, k, kInsertKeyCode).
//   - double-click, mouse move over a box: onDoubleClick(i, k), onMouseMove(i, k).
//   - mouse move over the property description box: onHeaderboxMouseMove().
//   - every change of the scroll bar's value, by arrow, page, drag or
//     setScrollValue: onScrollChange().
// Interface only: the entry grid and the tests implement it.
#pragma once

#include <optional>
#include <string>

#include "core/rgb.h"

namespace quorvel {

// One entry box: visible row 0..9, column 1..10.
struct BoxId {
  int row = 0;
  int col = 0;
  bool operator==(const BoxId& o) const { return row == o.row && col == o.col; }
  bool operator!=(const BoxId& o) const { return !(*this == o); }
};

// The tag pop-up menu's entries, and Dismissed when it closed without a choice.
enum class TagMenuChoice {
  Dismissed,
  None,       // mnuPopup1 "&None (Clear)"
  Beginning,  // mnuPopup2 "Point of &Beginning (POB)"
  Close,      // mnuPopup3 "Back to POB (&Close)"
  NewLot,     // mnuPopup4 "&New Lot"
  Origin,     // mnuPopUp5 "Point of &Origin"
};

// The text control that has the input focus, whichever it is: an entry box,
// the property description box, or any other control of the main window.
class FocusedTextControl {
 public:
  virtual ~FocusedTextControl() = default;

  // The focused control's selected text ("" when nothing is selected);
  // nothing when the focused control holds no selectable text (a button, or
  // no focused control at all).
  virtual std::optional<std::string> selectedText() const = 0;
  // The text box's own one-level undo: whether it can undo its last edit;
  // false for controls that are not text boxes.
  virtual bool canUndo() const = 0;
  // Replaces the selection by `text`, or inserts it at the caret when nothing
  // is selected; the box's length limit applies. Does nothing on a control
  // without text.
  virtual void replaceSelection(const std::string& text) = 0;
  // Reverts the text box's last edit (its own undo).
  virtual void undo() = 0;
  // Whether the text box has an undone edit to do again, and does it.
  virtual bool canRedo() const = 0;
  virtual void redo() = 0;
};

class EntryView : public FocusedTextControl {
 public:
  // Text of box i of column k; "" for a box that does not exist.
  virtual std::string boxText(int i, int k) const = 0;
  // Sets the text of a box, as a program write (not an edit the box can undo).
  virtual void setBoxText(int i, int k, const std::string& text) = 0;
  virtual void setBoxColor(int i, int k, Rgb color) = 0;

  // Moves the input focus to a box, or to the `utility` box. The focus-out of
  // the control that had the focus and the focus-in of the new one reach the
  // editor before the call returns, in that order, exactly as Qt's setFocus
  // delivers them: the new focus is in place when the old box hears its
  // focus-out, and when a focus-out handler moves the focus on again, the
  // first target gets no focus-in at all. Focusing the focused control does
  // nothing.
  virtual void focusBox(int i, int k) = 0;
  // `utility` must really take the focus (shown, enabled, focusable): the
  // scroll change relies on it to make the focused box write itself back, and
  // keeps the rows where they are while a box still holds the focus.
  virtual void focusUtility() = 0;

  // The hint line Commentbox.
  virtual void setHint(const std::string& text) = 0;

  // Opens the tag pop-up menu at the mouse position and returns the entry
  // chosen when it closes.
  virtual TagMenuChoice popupTagMenu() = 0;

  // VScroll1's value s (0..191): visible row i shows table row s + i.
  virtual int scrollValue() const = 0;
  // Sets the value; a change raises onScrollChange, as the user's scrolling does.
  virtual void setScrollValue(int s) = 0;
};

}  // namespace quorvel
