// The Edit menu's commands: Undo and Redo (undo_steps.h), Cut, Copy and
// Paste on the focused text control (a course pasted into an entry box fills
// its row), "Paste &Legal Description..." (deed_import.h), "Copy as Legal
// &Description", and clearing the current row or the whole table; with the
// menu's opening.
#pragma once

#include "app/command_table.h"
#include "editor/edit_menu.h"

namespace quorvel {

inline constexpr const char* kClearLineQuestion = "Are you sure you want to clear the entries of the current line?";
inline constexpr const char* kClearAllQuestion = "Are you sure you want to clear all entries?";

class DeedImport;
class PlotterParts;

class EditCommands {
 public:
  EditCommands(PlotterParts& parts, DeedImport& deeds);

  void addTo(CommandTable& table);

 private:
  void cut();
  void copy();
  void paste();
  // Text that holds one course - a bearing and its distance, or a curve -
  // pasted into an entry box fills that box's whole row, each field as the
  // user would have typed it; the tag is left alone. Anything else pastes as
  // text.
  bool pasteCallIntoRow();
  // Cut and Copy put text on the clipboard: Paste is on from then.
  void showPasteEnabled();
  // The table as it stands, redrawn, written as a legal description onto
  // the clipboard.
  void copyLegal();
  void clearLine();
  void clearAll();
  void onMenuOpening();

  PlotterParts& parts_;
  DeedImport& deeds_;
  EditMenu editMenu_;
};

}  // namespace quorvel
