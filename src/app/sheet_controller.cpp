#include "app/sheet_controller.h"

#include <filesystem>

#include "app/documents.h"
#include "app/plotter.h"
#include "core/row_error.h"
#include "export/export_file.h"
#include "export/export_format.h"
#include "export/geo_placement.h"
#include "export/sheet_export.h"
#include "io/atomic_file.h"
#include "io/cp1252_text.h"
#include "io/file_io.h"
#include "sheet/sheet_texts.h"

namespace quorvel {

namespace {

using namespace quorvel::sheet;

// A sheet is a few kilobytes; anything beyond this is not one.
constexpr size_t kMaxSheetBytes = 16u << 20;

std::string absolute(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::string withExtension(const std::string& path, const char* extension) {
  const std::filesystem::path p(path);
  return p.has_extension() ? path : path + extension;
}

// One line each, as the message box lists them.
std::string lines(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& i : items) out += "\r\n" + utf8ToCp1252(i);
  return out;
}

}  // namespace

SheetController::SheetController(const SheetPorts& ports)
    : ports_(ports),
      panes_(
          ports_.view, editor_, [this] { showAll(); }, [this] { openInPlotter(); }) {
  newSheet();
}

// --- the document ---

void SheetController::newSheet() { loaded(Sheet{}, "", ""); }

void SheetController::loaded(Sheet sheet, const std::string& folder, const std::string& file) {
  std::vector<LoadedDeed> deeds = loadDeeds(sheet, folder);
  editor_.reset(std::move(sheet), folder, std::move(deeds));
  fileName_ = file;
  savedSheet_ = editor_.sheet();
  showAll();
}

bool SheetController::modified() const { return !(editor_.sheet() == savedSheet_); }

std::string SheetController::title() const {
  const std::string star = modified() ? "*" : "";
  if (fileName_.empty()) return std::string(kSheetWindowTitle) + star;
  return fileNamePart(fileName_) + star + " \xE2\x80\x94 " + kSheetWindowTitle;
}

void SheetController::showTitle() {
  const std::string t = title();
  if (t == shownTitle_) return;
  shownTitle_ = t;
  ports_.view.setSheetTitle(t);
}

void SheetController::showAll() {
  showTitle();
  ports_.view.sheetChanged();
}

std::string SheetController::dialogDirectory() const {
  if (!fileName_.empty()) return parentDirectory(fileName_);
  return ports_.documentsDir;
}

bool SheetController::open() {
  if (!ports_.files) return false;
  const FileDialogRequest request{kSheetFilter, 1, dialogDirectory(), ""};
  const std::optional<std::string> chosen = ports_.files->openFileName(request);
  if (!chosen || chosen->empty()) return false;
  return openSheet(*chosen);
}

bool SheetController::openSheet(const std::string& path) {
  const FileRead read = readWholeFile(path, kMaxSheetBytes);
  std::string why;
  SheetRead sheet;
  if (!read.bytes) {
    why = read.problem == ReadProblem::Missing ? "there is no such file" : readProblemReason(read, kMaxSheetBytes);
  } else {
    sheet = readSheet(*read.bytes);
    why = sheet.failure;
  }
  if (!sheet.sheet) {
    ports_.dialogs.messageBox("The sheet " + utf8ToCp1252(path) + " could not be opened: " + utf8ToCp1252(why) + ".",
                              Buttons::OK, Icon::Exclamation);
    return false;
  }
  const std::string file = absolute(path);
  loaded(std::move(*sheet.sheet), parentDirectory(file), file);
  if (!sheet.notes.empty()) {
    ports_.dialogs.messageBox(
        "Some of the sheet " + utf8ToCp1252(path) + " could not be read; it was left out:" + lines(sheet.notes),
        Buttons::OK, Icon::Exclamation);
  }
  std::vector<std::string> problems;
  for (const PlacedDeed& d : editor_.layout().deeds)
    problems.insert(problems.end(), d.problems.begin(), d.problems.end());
  if (!problems.empty()) {
    ports_.dialogs.messageBox("The sheet " + utf8ToCp1252(path) + " has problems:" + lines(problems), Buttons::OK,
                              Icon::Exclamation);
  }
  return true;
}

bool SheetController::writeTo(const std::string& path) {
  const std::string file = absolute(path);
  const std::string before = editor_.folder();
  // The descriptions' paths are kept relative to the sheet's new folder.
  editor_.moveToFolder(parentDirectory(file));
  const WriteOutcome outcome = writeFileAtomically(file, writeSheet(editor_.sheet()));
  if (!outcome.ok) {
    editor_.moveToFolder(before);
    ports_.dialogs.messageBox(saveFailedMessage(path, outcome.reason), Buttons::OK, Icon::Exclamation);
    showAll();
    return false;
  }
  fileName_ = file;
  savedSheet_ = editor_.sheet();
  showAll();
  return true;
}

bool SheetController::save() {
  if (fileName_.empty()) return saveAs();
  return writeTo(fileName_);
}

bool SheetController::saveAs() {
  if (!ports_.files) return false;
  const std::string name = fileName_.empty() ? std::string("sheet") + kSheetExtension : fileNamePart(fileName_);
  const std::string folder = dialogDirectory();
  const FileDialogRequest request{kSheetFilter, 1, folder, folder.empty() ? name : folder + "/" + name};
  const std::optional<std::string> chosen = ports_.files->saveFileName(request);
  if (!chosen || chosen->empty()) return false;
  const std::string path = withExtension(*chosen, kSheetExtension);
  if (absolute(path) != fileName_ && exists(path) &&
      ports_.dialogs.messageBox(kOverwriteQuestion, Buttons::YesNo, Icon::Critical) != Answer::Yes)
    return false;
  return writeTo(path);
}

bool SheetController::closeRequest() {
  if (!modified()) return true;
  switch (ports_.dialogs.messageBox(kSheetSaveQuestion, Buttons::YesNoCancel, Icon::Question)) {
    case Answer::Yes:
      return save();
    case Answer::No:
      return true;
    default:
      return false;
  }
}

void SheetController::close() {
  if (closeRequest()) ports_.view.closeSheet();
}

// --- the descriptions ---

void SheetController::addDescription() {
  if (!ports_.files) return;
  const FileDialogRequest request{kDescriptionFilter, 1, dialogDirectory(), ""};
  const std::optional<std::string> chosen = ports_.files->openFileName(request);
  if (!chosen || chosen->empty()) return;
  addDescriptionFile(*chosen);
}

bool SheetController::addDescriptionFile(const std::string& path) {
  const std::string file = absolute(path);
  // The first description gives an empty sheet its unit.
  if (editor_.sheet().entries.empty() && editor_.sheet().unit != descriptionUnit(file)) {
    Sheet s = editor_.sheet();
    s.unit = descriptionUnit(file);
    const sheet::SheetViewport view = editor_.viewport();
    editor_.reset(s, editor_.folder(), {});
    editor_.viewport() = view;
  }
  LoadedDeed deed = loadDeed(file, editor_.sheet().unit);
  const std::string failure = deed.failure;
  if (!editor_.add(file, std::move(deed))) {
    ports_.dialogs.messageBox(utf8ToCp1252(path) + " is on the sheet already.", Buttons::OK, Icon::Exclamation);
    return false;
  }
  showAll();
  if (!failure.empty()) {
    ports_.dialogs.messageBox(utf8ToCp1252(path) + " cannot be drawn: " + fullStopped(utf8ToCp1252(failure)) +
                                  "  It is listed on the sheet but not drawn.",
                              Buttons::OK, Icon::Exclamation);
  }
  return true;
}

void SheetController::removeDescription() {
  const int index = editor_.selected();
  if (index < 0) return;
  if (!ports_.dialogs.askOkCancel(kRemoveQuestion)) return;
  editor_.remove(index);
  showAll();
}

void SheetController::openInPlotter() {
  const int index = editor_.selected();
  if (index < 0 || !ports_.openInPlotter) return;
  ports_.openInPlotter(editor_.pathOf(index));
}

void SheetController::undo() {
  if (editor_.undo()) showAll();
}

void SheetController::exportSheet() {
  if (!ports_.files) return;
  const std::string folder = lastExport_.empty() ? dialogDirectory() : parentDirectory(lastExport_);
  std::string name = fileName_.empty() ? std::string("sheet") : std::filesystem::path(fileName_).stem().string();
  int chosenFilter = 1;
  FileDialogRequest request{kSheetExportFilter, 1, folder,
                            folder.empty() ? name + ".dxf" : folder + "/" + name + ".dxf"};
  request.chosenFilter = &chosenFilter;
  const std::optional<std::string> chosen = ports_.files->saveFileName(request);
  if (!chosen || chosen->empty()) return;
  const ExportFormat format = chosenFilter == 2 ? ExportFormat::GeoJson : ExportFormat::Dxf;
  std::string path = *chosen;
  if (formatFromPath(path) != format) path += extensionOf(format);
  if (exists(path) && ports_.dialogs.messageBox(kOverwriteQuestion, Buttons::YesNo, Icon::Critical) != Answer::Yes)
    return;
  lastExport_ = path;
  std::optional<GeoPlacement> placement;
  try {
    if (format == ExportFormat::GeoJson) {
      const std::string answer = ports_.dialogs.inputBox(kSheetPositionPrompt, kExportPositionTitle, lastPosition_);
      if (answer.empty()) return;  // cancelled
      lastPosition_ = answer;
      placement = parsePositionText(answer);
    }
    writeSheetExport(path, editor_.layout(), editor_.report(), placement);
  } catch (const ExportError& e) {
    ports_.dialogs.messageBox(std::string(kExportFailed) + utf8ToCp1252(e.what()) + ".", Buttons::OK,
                              Icon::Exclamation);
  }
}

}  // namespace quorvel
