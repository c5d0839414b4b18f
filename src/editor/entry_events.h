// The events of the entry area, as the widgets hand them to the editor
// (entry_view.h says when each one comes): the boxes' focus, keys, clicks and
// mouse moves, the property description box's mouse move, the scroll bar,
// and the two buttons under the rows.
// Interface only: EntryRows implements it; the entry grid and the tests'
// entry view deliver to it.
#pragma once

namespace quorvel {

// What a box does with a typed character.
enum class KeyAction {
  Insert,  // the box inserts the character as usual
  Drop,    // the box ignores it (the handler has done whatever the key means)
};

class EntryEvents {
 public:
  virtual ~EntryEvents() = default;

  virtual void onFocusIn(int i, int k) = 0;
  virtual void onFocusOut(int i, int k) = 0;
  virtual KeyAction onKeyPress(int i, int k, char key) = 0;
  virtual void onKeyDown(int i, int k, int keyCode) = 0;
  virtual void onDoubleClick(int i, int k) = 0;
  virtual void onMouseMove(int i, int k) = 0;
  virtual void onHeaderboxMouseMove() = 0;
  // VScroll1's change event.
  virtual void onScrollChange() = 0;
  virtual void commandInsert() = 0;  // "&Insert a Row"
  virtual void commandDelete() = 0;  // "Remove a Row"
};

}  // namespace quorvel
