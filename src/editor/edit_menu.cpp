#include "editor/edit_menu.h"

namespace quorvel {

EditMenu::EditMenu(FocusedTextControl& focused, Clipboard& clipboard) : focused_(focused), clipboard_(clipboard) {}

void EditMenu::onOpening() {
  pasteEnabled_ = !clipboard_.text().empty();
  const auto selection = focused_.selectedText();
  cutEnabled_ = copyEnabled_ = selection && !selection->empty();
  undoEnabled_ = focused_.canUndo();
}

void EditMenu::editUndo() {
  if (undoEnabled_) focused_.undo();
}

void EditMenu::copySelection() {
  clipboard_.clear();
  // A control without selectable text has nothing to put there.
  if (const auto selection = focused_.selectedText()) clipboard_.setText(*selection);
  pasteEnabled_ = true;
}

void EditMenu::editCopy() {
  if (copyEnabled_) copySelection();
}

void EditMenu::editCut() {
  if (!cutEnabled_) return;
  copySelection();
  focused_.replaceSelection("");
}

void EditMenu::editPaste() {
  if (!pasteEnabled_) return;
  // An empty clipboard pastes nothing: it must not eat the selection.
  const std::string text = clipboard_.text();
  if (!text.empty()) focused_.replaceSelection(text);
}

}  // namespace quorvel
