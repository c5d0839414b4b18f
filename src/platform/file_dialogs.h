// The file dialogs port: the Open and Save As dialogs of the map data file
// commands. Paths are the file system's own bytes (UTF-8 on Linux).
// Interface only: the adapters and the fakes implement it.
#pragma once

#include <optional>
#include <string>

namespace quorvel {

struct FileDialogRequest {
  // Pairs of description and pattern, every part ended by "|" except the
  // last: "Map data(*.map)|*.map". One string, so the commands name their
  // filters in one place; the adapter turns it into the toolkit's form.
  std::string filter;
  int filterIndex = 1;  // the pair shown first, counting from 1
  // Where the dialog starts when fileName has no directory of its own.
  std::string initialDirectory;
  // The name the dialog starts with (a full path once a file was chosen), or
  // "" for none.
  std::string fileName;
  // When set, the dialog stores there the pair the user had chosen when the
  // dialog closed (counting from 1): the filter that chose an export's
  // format.
  int* chosenFilter = nullptr;
  // The dialog's title; "" for the toolkit's own ("Save As", "Open").
  std::string title = {};
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;

  // The Save As dialog. It neither asks about overwriting nor requires the
  // file to exist, and adds no extension of its own. The chosen path, or
  // nothing when cancelled.
  virtual std::optional<std::string> saveFileName(const FileDialogRequest& request) = 0;
  // The Open dialog; it does not require the file to exist either.
  virtual std::optional<std::string> openFileName(const FileDialogRequest& request) = 0;
};

}  // namespace quorvel
