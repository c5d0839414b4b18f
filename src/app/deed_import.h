// The legal description dialog as the menus open it: on the clipboard's text
// (Edit > "Paste &Legal Description..."), on a text file chosen first (File >
// "Import Deed &Text..."), on a scanned deed recognised off the window's
// thread (File > "Import &Scanned Deed..."), or on a description a sheet opens
// here. Its Insert replaces the table as one step of the undo stack.
#pragma once

#include <optional>
#include <string>

#include "app/deed_text_form.h"

namespace quorvel {

class PlotterParts;

class DeedImport {
 public:
  explicit DeedImport(PlotterParts& parts) : parts_(parts) {}

  void pasteLegal();
  void importText();
  // A page image or PDF chosen, its pages read with a progress box and
  // Cancel, and the dialog opened on the recognised text beside the pages.
  // Whatever stops the import (a locked or damaged PDF, a page too large, a
  // blank page, a page that holds no deed) is said in a message, and nothing
  // is inserted.
  void importScan();
  // A description of a sheet opened here: a map data file as Open File opens
  // it (the save question first), the text of a deed (.txt) in the dialog.
  bool openDescription(const std::string& path);

 private:
  void show(DeedTextForm& form);
  // The Open dialog for a text file and the file's text (UTF-8).
  std::optional<std::string> openTextFile();
  // A text file's text (UTF-8); nothing, with the message shown, when it
  // cannot be read.
  std::optional<std::string> readTextFile(const std::string& path);
  bool insert(const DeedTextForm& form);

  PlotterParts& parts_;
  std::string lastTextFile_;
  std::string lastScanFile_;
};

}  // namespace quorvel
