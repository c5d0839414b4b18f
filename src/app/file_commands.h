// The File menu's document commands: New, Open File, Open Sample, the two
// imports, Save, Save As, Quick Backup, the sheet windows and Exit, with the
// menu's opening and the window's close request. The printing entries and
// Export are the output commands (output_commands.h).
#pragma once

#include "app/command_table.h"

namespace quorvel {

class DeedImport;
class PlotterParts;

class FileCommands {
 public:
  FileCommands(PlotterParts& parts, DeedImport& deeds) : parts_(parts), deeds_(deeds) {}

  void addTo(CommandTable& table);
  // The window's close request: true when the window may close.
  bool onCloseRequest() { return endProgram(true); }

 private:
  // New: unsaved work is offered to be saved first (the question's Cancel, or
  // a Save As cancelled, leaves it all as it was); nothing to lose, the
  // question of Clear All.
  void newDocument();
  void openSample();
  // "Ne&w Sheet" and "Open S&heet...": a window of adjoining descriptions,
  // each run by its own controller (app/sheet_controller.h).
  void newSheet();
  void openSheet();
  // Exit and close share the question; `closing` refuses the close on Cancel.
  bool endProgram(bool closing);
  void onMenuOpening();

  PlotterParts& parts_;
  DeedImport& deeds_;
  bool ending_ = false;
};

}  // namespace quorvel
