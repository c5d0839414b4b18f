// The Edit menu's Undo, Cut, Copy and Paste on whatever text control has the
// input focus: the entry boxes and the property description box alike. (The
// window's controller hands a paste into an entry box to EntryRows::paste,
// which applies the column's key rules, and takes Undo to its undo stack
// when the box has no typing of its own.)
//
// The enabled state of the four entries is decided when the menu opens and
// kept until it opens again; a shortcut of a disabled entry does nothing.
// Before the menu is first opened all four are enabled.
#pragma once

#include "editor/entry_view.h"
#include "platform/clipboard.h"

namespace quorvel {

class EditMenu {
 public:
  EditMenu(FocusedTextControl& focused, Clipboard& clipboard);

  // Editmenu's opening event: Paste when the clipboard holds text, Cut and
  // Copy when the focused control has selected text, Undo when it can undo.
  void onOpening();

  bool undoEnabled() const { return undoEnabled_; }
  bool cutEnabled() const { return cutEnabled_; }
  bool copyEnabled() const { return copyEnabled_; }
  bool pasteEnabled() const { return pasteEnabled_; }

  // The entries ("&Undo" Ctrl+Z, "Cu&t" Ctrl+X, "&Copy" Ctrl+C, "&Paste" Ctrl+V).
  // Each does nothing while its entry is disabled.
  void editUndo();
  void editCut();
  void editCopy();
  void editPaste();

 private:
  void copySelection();

  FocusedTextControl& focused_;
  Clipboard& clipboard_;
  bool undoEnabled_ = true;
  bool cutEnabled_ = true;
  bool copyEnabled_ = true;
  bool pasteEnabled_ = true;
};

}  // namespace quorvel
