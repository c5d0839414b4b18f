// The legal description commands ("Paste &Legal Description..." in the Edit
// menu, "Import Deed &Text..." in the File menu).
#include "app/plotter.h"
#include "deedtext/deed_rows.h"
#include "io/file_io.h"

namespace quorvel {

// --- the legal description dialog ---

void Plotter::mnuPasteLegal() {
  if (!ports_.deedText) return notAvailable();
  DeedTextForm form(driver_.unit());
  form.setText(ports_.clipboard.unicodeText());
  showDeedText(form);
}

void Plotter::mnuImportDeedText() {
  if (!ports_.deedText) return notAvailable();
  const std::optional<std::string> text = openDeedTextFile();
  if (!text) return;
  DeedTextForm form(driver_.unit());
  form.setText(*text);
  showDeedText(form);
}

void Plotter::showDeedText(DeedTextForm& form) {
  const DeedTextActions actions{[this] { return openDeedTextFile(); },
                                [this](const DeedTextForm& f) { return insertDeedText(f); }};
  ports_.deedText->showDeedText(form, actions);
}

std::optional<std::string> Plotter::openDeedTextFile() {
  if (!ports_.files) return std::nullopt;
  const FileDialogRequest request{kDeedTextFilter, 1, documents_->dialogDirectory(), lastDeedTextFile_};
  const std::optional<std::string> chosen = ports_.files->openFileName(request);
  if (!chosen || chosen->empty()) return std::nullopt;
  lastDeedTextFile_ = *chosen;
  return readDeedTextFile(*chosen);
}

std::optional<std::string> Plotter::readDeedTextFile(const std::string& path) {
  const FileRead read = readWholeFile(path, kDeedTextFileLimit);
  if (!read.bytes) {
    const std::string message =
        read.problem == ReadProblem::TooLarge ? std::string(kDeedTextTooLarge) : openFailedMessage(path, read);
    ports_.dialogs.messageBox(message, Buttons::OK, Icon::Exclamation);
    return std::nullopt;
  }
  // UTF-8, or Windows-1252 when the bytes are no UTF-8.
  return deedtext::toUtf8(deedtext::decodeDeedText(*read.bytes));
}

bool Plotter::openDescription(const std::string& path) {
  const bool text = path.size() > 4 &&
                    (path.compare(path.size() - 4, 4, ".txt") == 0 || path.compare(path.size() - 4, 4, ".TXT") == 0);
  if (!text) return openFile(path, true);
  if (!ports_.deedText) {
    notAvailable();
    return false;
  }
  const std::optional<std::string> read = readDeedTextFile(path);
  if (!read) return false;
  lastDeedTextFile_ = path;
  DeedTextForm form(driver_.unit());
  form.setText(*read);
  showDeedText(form);
  return true;
}

// Insert replaces the whole document's table, so unsaved work is offered to
// be saved first; Cancel there leaves the dialog open.
bool Plotter::insertDeedText(const DeedTextForm& form) {
  if (!form.canInsert()) return false;
  if (!documents_->saveQuestion()) return false;
  return recordStep(step::kInsertDeedText, [&] {
    entryRows_->leaveEntryRows();
    deedtext::putDeedRows(form.rows(), table_);
    ports_.view.setHeaderText(form.header());
    // Lengths in metres want the metre unit; in feet, feet or "Other" alike.
    if ((form.unit() == Unit::Meters) != (driver_.unit() == Unit::Meters)) selectUnit(static_cast<int>(form.unit()));
    showWholeNewTable();
    return true;
  });
}

}  // namespace quorvel
