#include "app/file_commands.h"

#include <filesystem>

#include "app/deed_import.h"
#include "app/edit_commands.h"
#include "app/help_files.h"
#include "app/plotter_parts.h"

namespace quorvel {

namespace {

bool directoryExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

void FileCommands::addTo(CommandTable& table) {
  table.add(entry::Filenew, [this] { newDocument(); });
  table.add(entry::fileopen, [this] { parts_.documents->fileOpen(); });
  table.add(entry::mnuOpenSample, [this] { openSample(); });
  table.add(entry::mnuImportDeedText, [this] { deeds_.importText(); });
  table.add(entry::mnuImportScan, [this] { deeds_.importScan(); });
  table.add(entry::mnuSave, [this] { parts_.documents->save(); });
  table.add(entry::Filesave, [this] { parts_.documents->saveIt(1); });
  table.add(entry::mnuBackup, [this] { parts_.documents->saveIt(2); });
  table.add(entry::mnuNewSheet, [this] { newSheet(); });
  table.add(entry::mnuOpenSheet, [this] { openSheet(); });
  table.add(entry::Exitmenu, [this] { endProgram(false); });
  // The saving and printing entries keep, for their shortcuts, the state the
  // menu's last opening set, and start enabled.
  table.addOpening(
      menu::mnuFile, [this] { onMenuOpening(); }, false);
}

void FileCommands::newDocument() {
  Documents& documents = *parts_.documents;
  if (documents.modified()) {
    if (!documents.saveQuestion()) return;
  } else if (!parts_.ports.dialogs.askOkCancel(kClearAllQuestion)) {
    return;
  }
  parts_.recordStep(step::kClearAll, [&] {
    parts_.clearTable();
    return true;
  });
  documents.replacedByNew();
}

void FileCommands::openSample() {
  const std::string folder = samplesFolderPath(parts_.documents->places().appDir);
  if (!directoryExists(folder)) {
    parts_.ports.dialogs.messageBox(samplesFolderMissingMessage(folder), Buttons::OK, Icon::Exclamation);
    return;
  }
  parts_.documents->fileOpen(folder);
}

void FileCommands::newSheet() {
  if (!parts_.ports.sheets) return parts_.notAvailable();
  parts_.ports.sheets->newSheet();
}

void FileCommands::openSheet() {
  if (!parts_.ports.sheets) return parts_.notAvailable();
  parts_.ports.sheets->openSheet();
}

bool FileCommands::endProgram(bool closing) {
  if (ending_) return true;
  // Yes saves first; a Save As that was cancelled or failed keeps the program
  // open with the data, as does Cancel.
  if (!parts_.documents->saveQuestion()) return false;
  parts_.documents->endNormally();
  ending_ = true;
  if (!closing) parts_.ports.view.quit();
  return true;
}

void FileCommands::onMenuOpening() {
  const bool shown = parts_.driver.mapShownFlag;
  quorvel::onFileMenuOpening(parts_.menus, shown);
  parts_.menus.setEnabled(entry::mnuExport, shown);  // a map to export
  parts_.showMenuFlags();
}

}  // namespace quorvel
