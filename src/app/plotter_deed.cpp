// The legal description commands ("Paste &Legal Description..." in the Edit
// menu, "Import Deed &Text..." in the File menu) and the table-wide undo they
// share with the other commands that replace or rewrite the whole table.
#include <utility>

#include "app/plotter.h"
#include "deedtext/deed_rows.h"
#include "io/file_io.h"

namespace quorvel {

// --- the table-wide undo ---

TableState Plotter::tableState() const {
  TableState s;
  s.table = documents_->shownTable();
  s.header = ports_.view.headerText();
  s.unit = driver_.unit();
  s.mapShown = driver_.MapShownFlag;
  s.scroll = entryRows_->scrollValue();
  return s;
}

bool Plotter::tableUndoAvailable() const { return tableUndo_.available(tableState()); }

bool Plotter::undoableTableChange(const std::function<bool()>& change, int focusRow) {
  TableState before = tableState();
  before.focusRow = focusRow;
  if (!change()) return false;
  tableUndo_.record(std::move(before), tableState());
  showUndoEnabled();
  return true;
}

bool Plotter::undoTableChange() {
  std::optional<TableState> before = tableUndo_.take(tableState());
  if (!before) return false;
  restoreTableState(*before);
  return true;
}

// Undo follows the state of the moment, for its shortcut too, whatever the
// menu showed when it last opened; the closure dialog's Undo button with it.
void Plotter::showUndoEnabled() {
  menus_.setEnabled(entry::EditUndo, editMenu_.undoEnabled() || tableUndoAvailable());
  ports_.view.showMenuFlags(menus_);
  if (closureView_ && closureView_->closureShown()) closureView_->closureChanged();
}

void Plotter::restoreTableState(const TableState& state) {
  entryRows_->leaveEntryRows();
  for (int r = 0; r < kTableRows; ++r) table_.setRow(r, state.table.row(r));
  table_.setRowExtent(state.table.RowExtent());
  ports_.view.setHeaderText(state.header);
  if (state.unit != driver_.unit()) selectUnit(static_cast<int>(state.unit));
  ports_.view.setAcresbox("");
  ports_.view.setAutoscalebox("");
  ports_.minmap.Cls();
  ports_.entries.setScrollValue(state.scroll);
  entryRows_->populatefields();
  // The map shows the table given back; one that was never drawn stays blank.
  if (state.mapShown) {
    redraw();
  } else {
    driver_.forgetDrawing();
    ports_.view.mapChanged();
    refreshClosure();
  }
  if (state.focusRow >= 0) {
    showTableRow(state.focusRow, NS);
  } else {
    entryRows_->focusField(0, NS);
  }
  showUndoEnabled();
}

void Plotter::EditUndo() {
  // A table-wide step is the last one to take back, unless the box being
  // typed into has an edit of its own.
  if (!ports_.entries.canUndo() && undoTableChange()) return;
  editMenu_.EditUndo();
}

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
  return undoableTableChange([&] {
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
