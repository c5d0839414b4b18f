#include "app/help_commands.h"

#include <filesystem>
#include <optional>

#include "app/help_files.h"
#include "app/plotter_parts.h"
#include "io/samples.h"

namespace quorvel {

namespace {

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void HelpCommands::addTo(CommandTable& table) {
  table.add(entry::mnuHelpContents, [this] { helpContents(); });
  table.add(entry::mnuManual, [this] { manual(); });
  const char* const samples[] = {entry::demosample1, entry::demosample2, entry::demosample3,
                                 entry::demosample4, entry::demosample5, entry::demosample6};
  for (int k = 1; k <= kSampleCount; ++k) table.add(samples[k - 1], [this, k] { demoSample(k); });
  table.add(entry::mnuAbout, [this] { about(); });
}

void HelpCommands::helpContents() {
  const DocumentPlaces& places = parts_.documents->places();
  const std::string path = helpFilePath(places.appDir, places.baseName);
  Desktop* desktop = parts_.ports.desktop;
  if (!desktop || !fileExists(path)) {
    parts_.ports.dialogs.messageBox(cannotFindMessage(path), Buttons::OK, Icon::Exclamation);
    return;
  }
  desktop->showHelp(path);
}

void HelpCommands::manual() {
  Dialogs& dialogs = parts_.ports.dialogs;
  Desktop* desktop = parts_.ports.desktop;
  const std::string path = manualFilePath(parts_.documents->places().appDir);
  if (!desktop || !fileExists(path)) {
    dialogs.messageBox(cannotFindMessage(path), Buttons::OK, Icon::Exclamation);
    return;
  }
  if (desktop->openDocument(path)) return;
  // The manual is there; what is missing is a program to read it with.
  if (!dialogs.askYesNo(noPdfViewerQuestion(path), Icon::Question)) return;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!desktop->openDocument(folder)) {
    dialogs.messageBox(folderNotShownMessage(folder), Buttons::OK, Icon::Exclamation);
  }
}

void HelpCommands::about() {
  parts_.ports.dialogs.messageBox(aboutText(), Buttons::OK, Icon::Information, kAboutTitle);
}

void HelpCommands::demoSample(int k) {
  if (k < 1 || k > kSampleCount) return;
  // Looking at a sample must not cost an unsaved description.
  if (!parts_.documents->saveQuestion()) return;
  parts_.driver.view().fit();
  parts_.rows.leaveEntryRows();
  // The table is loaded as the headless tool loads it; the rows show it from
  // the top.
  const std::optional<std::string> explanation = loadSample(k, parts_.table);
  parts_.ports.view.setHeaderText(*explanation);
  parts_.showWholeNewTable();
  // A sample can always be had again from the menu: only changes made to it
  // are work to keep.
  parts_.documents->replacedByNew();
  parts_.steps.startNew();
}

}  // namespace quorvel
