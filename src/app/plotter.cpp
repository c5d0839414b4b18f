#include "app/plotter.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/help_files.h"
#include "app/unit_selection.h"
#include "deedtext/deed_rows.h"
#include "io/samples.h"

namespace quorvel {

namespace {

// The user settings of the custom scales: their numbers, ";" between them.
constexpr char kCustomScalesKey[] = "scales/custom";

// Without file dialogs every dialog counts as cancelled.
class NoFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> openFileName(const FileDialogRequest&) override { return std::nullopt; }
};

FileDialogs& noFileDialogs() {
  static NoFileDialogs none;
  return none;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool directoryExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

Plotter::Plotter(const PlotterPorts& ports, const SettingsFile& settings, MeasurementSystem measurement)
    : ports_(ports),
      settings_(settings),
      measurement_(measurement),
      driver_(table_, ports.minmap, ports.view),
      entryRows_(std::make_unique<EntryRows>(ports.entries, table_, ports.dialogs, [this] { redraw(); })),
      scales_(ports.dialogs, [this] { toolbarRedraw(); }),
      menus_(MenuModel::mainWindow()),
      editMenu_(ports.entries, ports.clipboard) {
  driver_.setScaleSettings(settings_.scaleSettings);
  driver_.printOptions() = settings_.printOptions;
  entryRows_->setEditListener([this](TableEdit edit) { onTableEdit(edit); });
  // Custom scales are the user's own: they come back at the next start.
  scales_.setCustomListener([this] {
    std::string kept;
    for (const std::string& n : scales_.customScales()) kept += (kept.empty() ? "" : ";") + n;
    userSettings().setValue(kCustomScalesKey, kept);
  });
  scales_.setChangedListener([this] {
    driver_.setScaleText(scales_.text());
    ports_.view.showScaleBox(scales_.entries(), scales_.selectedIndex(), scales_.text());
  });
  setDocumentPlaces(DocumentPlaces{});
}

void Plotter::setDocumentPlaces(const DocumentPlaces& places) {
  documents_.reset();
  documents_ = std::make_unique<Documents>(
      Documents::Parts{table_, *entryRows_, ports_.entries, ports_.view, ports_.minmap, ports_.dialogs,
                       ports_.files ? *ports_.files : noFileDialogs(), scales_, [this] { return driver_.unit(); },
                       [this](int index) { selectUnit(index); },
                       [this] {
                         driver_.fitView();  // a new document is seen whole
                         redraw();
                       },
                       [this] { startNewHistory(); }},
      places);
  if (started_) documents_->startup();
}

void Plotter::startup() {
  scales_.fill(settings_.Scales);
  if (const std::optional<std::string> kept = userSettings().value(kCustomScalesKey)) {
    std::vector<std::string> numbers;
    std::string rest = *kept;
    for (size_t at; (at = rest.find(';')) != std::string::npos; rest.erase(0, at + 1))
      numbers.push_back(rest.substr(0, at));
    numbers.push_back(rest);
    scales_.addKeptScales(numbers);
  }
  selectUnit(static_cast<int>(startingUnit(measurement_)));
  entryRows_->populatefields();
  scales_.selectStandardAtStartup([this](bool suppress) { driver_.SuppressRedrawOnce(suppress); });
  ports_.view.setAcresbox("");
  ports_.view.setAutoscalebox("");
  restoreMapSettings();
  ports_.view.showMenuFlags(menus_);
  documents_->startup();
  started_ = true;
  startNewHistory();
}

void Plotter::redraw() {
  ports_.dialogs.show(driver_.mindraw());
  ports_.view.mapChanged();
  refreshClosure();
}

void Plotter::runMapCommand(Notices (RedrawDriver::*command)()) {
  ports_.dialogs.show((driver_.*command)());
  ports_.view.mapChanged();
  refreshClosure();
}

void Plotter::toolbar(int index) {
  const auto& buttons = toolbarButtons();
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  try {
    menuCommand(buttons[static_cast<size_t>(index)].command);
  } catch (const std::exception&) {
    // a toolbar command that fails ends silently
  }
}

void Plotter::menuCommand(const std::string& command, int index) {
  if (command.empty()) return;  // an entry without a command ("Set&up...")
  const CommandRow* row = findCommand(commandTable(), command);
  // Every entry's command has its row (test_command_table checks it).
  if (!row) throw std::invalid_argument("No command named " + command);
  row->run(*this, index);
}

void Plotter::onMenuOpening(const std::string& menuName) {
  for (const MenuOpening& opening : menuOpenings()) {
    if (menuName == opening.menu) (this->*opening.run)();
  }
}

void Plotter::onShortcutMenuOpening(const std::string& menuName) {
  for (const MenuOpening& opening : menuOpenings()) {
    if (menuName == opening.menu && opening.beforeShortcuts) (this->*opening.run)();
  }
}

void Plotter::calculateArea() { runMapCommand(&RedrawDriver::calculateArea); }
void Plotter::mnuAcres() { runMapCommand(&RedrawDriver::mnuAcres); }
void Plotter::mnuHectares() { runMapCommand(&RedrawDriver::mnuHectares); }
void Plotter::mnuGap() { runMapCommand(&RedrawDriver::mnuGap); }
void Plotter::mnuPeri() { runMapCommand(&RedrawDriver::mnuPeri); }
void Plotter::addScale() {
  recordStep(step::kScale, [&] {
    scales_.addScale();
    return true;
  });
}

void Plotter::Editcut() {
  editMenu_.Editcut();
  showPasteEnabled();
}

void Plotter::Editcopy() {
  editMenu_.Editcopy();
  showPasteEnabled();
}

void Plotter::showPasteEnabled() {
  menus_.setEnabled(entry::Editpaste, editMenu_.pasteEnabled());
  ports_.view.showMenuFlags(menus_);
}

void Plotter::Editpaste() {
  if (!editMenu_.pasteEnabled()) return;
  if (recordStep(step::kPaste, [&] { return pasteCallIntoRow(); })) return;
  // Into an entry box by the column's rules; elsewhere as it is.
  if (entryRows_->paste(ports_.clipboard.text())) return;
  editMenu_.Editpaste();
}

// Text that holds one course - a bearing and its distance, or a curve -
// pasted into an entry box fills that box's whole row, each field as the user
// would have typed it; the tag is left alone. Anything else pastes as text.
bool Plotter::pasteCallIntoRow() {
  const std::optional<BoxId> box = entryRows_->focusedBox();
  if (!box) return false;
  const deedtext::DeedReading reading = deedtext::readDeedBytes(ports_.clipboard.text());
  const deedtext::DeedCall* course = nullptr;
  for (const deedtext::DeedCall& c : reading.calls) {
    if (c.role == deedtext::CallRole::Reference) continue;
    if (course) return false;
    course = &c;
  }
  if (!course) return false;
  const bool whole = course->kind == deedtext::CallKind::Line ? course->bearing && course->distance
                                                              : course->radius && (course->arc || course->chord);
  const deedtext::DeedRows rows = deedtext::deedRows(reading, unit());
  if (!whole || rows.rows.size() != 1) return false;
  const int tableRow = entryRows_->focusscroll() + box->row;
  for (int k = NS; k <= LR; ++k) {
    const std::string& text = rows.rows[0].field(k);
    entryRows_->setFieldText(box->row, k, text);
    table_.setCell(tableRow, k, text);
  }
  return true;
}

void Plotter::Exitmenu() { endProgram(false); }

void Plotter::fileopen() { documents_->fileopen(); }

void Plotter::mnuOpenSample() {
  const std::string folder = samplesFolderPath(documents_->places().AppDir);
  if (!directoryExists(folder)) {
    ports_.dialogs.messageBox(samplesFolderMissingMessage(folder), Buttons::OK, Icon::Exclamation);
    return;
  }
  documents_->fileopen(folder);
}

void Plotter::mnuSave() { documents_->save(); }
void Plotter::Filesave() { documents_->saveit(1); }
void Plotter::mnuBackup() { documents_->saveit(2); }

void Plotter::mnuHelpContents() {
  const DocumentPlaces& places = documents_->places();
  const std::string path = helpFilePath(places.AppDir, places.baseName);
  if (!ports_.desktop || !fileExists(path)) {
    ports_.dialogs.messageBox(cannotFindMessage(path), Buttons::OK, Icon::Exclamation);
    return;
  }
  ports_.desktop->showHelp(path);
}

void Plotter::mnuManual() {
  const std::string path = manualFilePath(documents_->places().AppDir);
  if (!ports_.desktop || !fileExists(path)) {
    ports_.dialogs.messageBox(cannotFindMessage(path), Buttons::OK, Icon::Exclamation);
    return;
  }
  if (ports_.desktop->openDocument(path)) return;
  // The manual is there; what is missing is a program to read it with.
  if (!ports_.dialogs.askYesNo(noPdfViewerQuestion(path), Icon::Question)) return;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!ports_.desktop->openDocument(folder)) {
    ports_.dialogs.messageBox(folderNotShownMessage(folder), Buttons::OK, Icon::Exclamation);
  }
}

void Plotter::mnuMagnify() { ports_.view.showZoomWindow(); }

void Plotter::mnuAbout() { ports_.dialogs.messageBox(aboutText(), Buttons::OK, Icon::Information, kAboutTitle); }

void Plotter::notAvailable() { ports_.dialogs.messageBox(kNotAvailableYet, Buttons::OK, Icon::Information); }

void Plotter::toolbarRedraw() {
  entryRows_->validateCurrentRow();
  driver_.fitView();  // the whole map again
  redraw();
}

void Plotter::mnuRedraw() {
  entryRows_->focusField(entryRows_->currentrow(), NS);
  entryRows_->validateCurrentRow();
  driver_.fitView();
  redraw();
}

void Plotter::clearLine() {
  if (!ports_.dialogs.askOkCancel(kClearLineQuestion)) return;
  recordStep(step::kClearLine, [&] {
    const int r = entryRows_->currentrow();
    for (int k = NS; k <= Tag; ++k) ports_.entries.setBoxText(r, k, "");
    ports_.view.setAcresbox("");
    entryRows_->focusField(r, NS);
    table_.clearRow(entryRows_->scrollValue() + r);
    return true;
  });
}

void Plotter::clearAll() {
  if (!ports_.dialogs.askOkCancel(kClearAllQuestion)) return;
  recordStep(step::kClearAll, [&] {
    clearTable();
    return true;
  });
  documents_->replacedByNew();
}

// New: unsaved work is offered to be saved first (the question's Cancel, or a
// Save As cancelled, leaves it all as it was); nothing to lose, the question
// of Clear All.
void Plotter::Filenew() {
  if (documents_->modified()) {
    if (!documents_->saveQuestion()) return;
  } else if (!ports_.dialogs.askOkCancel(kClearAllQuestion)) {
    return;
  }
  recordStep(step::kClearAll, [&] {
    clearTable();
    return true;
  });
  documents_->replacedByNew();
}

void Plotter::clearTable() {
  driver_.forgetDrawing();
  entryRows_->leaveEntryRows();
  table_.clear();
  entryRows_->populatefields();
  table_.setRowExtent(50);
  ports_.view.setHeaderText("");
  ports_.view.setAcresbox("");
  ports_.view.setAutoscalebox("");
  ports_.minmap.Cls();
  ports_.view.mapChanged();
  // Nothing is drawn any more: an open analysis shows the empty table.
  if (closureView_ && closureView_->closureShown()) {
    closure_.update(table_, CourseList{}, driver_.unit());
    closureView_->closureChanged();
  }
  // Scrolled to the top before the focus goes to the first row: the scroll
  // change takes the focus away while it refills the rows.
  ports_.entries.setScrollValue(0);
  entryRows_->focusField(0, NS);
}

void Plotter::demoSample(int k) {
  if (k < 1 || k > kSampleCount) return;
  // Looking at a sample must not cost an unsaved description.
  if (!documents_->saveQuestion()) return;
  driver_.fitView();
  entryRows_->leaveEntryRows();
  // The table is loaded as the headless tool loads it; the rows show it from
  // the top.
  const std::optional<std::string> explanation = loadSample(k, table_);
  ports_.view.setHeaderText(*explanation);
  showWholeNewTable();
  // A sample can always be had again from the menu: only changes made to it
  // are work to keep.
  documents_->replacedByNew();
  startNewHistory();
}

// The result line and the AutoScale belong to the table that went; the focus
// goes to the first row once the rows show it from the top.
void Plotter::showWholeNewTable() {
  ports_.view.setAcresbox("");
  ports_.view.setAutoscalebox("");
  ports_.minmap.Cls();
  ports_.entries.setScrollValue(0);
  entryRows_->populatefields();
  redraw();
  entryRows_->focusField(0, NS);
}

void Plotter::onFileMenuOpening() {
  quorvel::onFileMenuOpening(menus_, driver_.MapShownFlag);
  menus_.setEnabled(entry::mnuExport, driver_.MapShownFlag);  // a map to export
  ports_.view.showMenuFlags(menus_);
}

void Plotter::onEditMenuOpening() {
  editMenu_.onOpening();
  showUndoEnabled();
  menus_.setEnabled(entry::Editcut, editMenu_.cutEnabled());
  menus_.setEnabled(entry::Editcopy, editMenu_.copyEnabled());
  menus_.setEnabled(entry::Editpaste, editMenu_.pasteEnabled());
  ports_.view.showMenuFlags(menus_);
}

void Plotter::selectUnit(int index) {
  const auto unit = unitFromIndex(index);
  if (!unit) return;
  applyUnitSelection(quorvel::selectUnit(*unit), menus_, ports_.view);
  driver_.setUnit(*unit);
  ports_.view.showUnit(index);
  ports_.view.showMenuFlags(menus_);
}

void Plotter::onUnitSelected(int index) {
  recordStep(step::kUnit, [&] {
    selectUnit(index);
    return true;
  });
  // The scale, the scale bar and the labels follow the unit.
  if (driver_.MapShownFlag) redraw();
}

void Plotter::onScaleSelected(int position) {
  recordStep(step::kScale, [&] {
    scales_.select(position);
    return true;
  });
}

// Typing in the scale box is one step however many keys it takes.
void Plotter::onScaleTextEdited(const std::string& text) {
  recordStep(
      step::kScale,
      [&] {
        scales_.setText(text);
        return true;
      },
      "scale box typing");
}

void Plotter::onWindowMouseMove() { ports_.view.setCommentbox(""); }

void Plotter::onScaleLabelMouseMove() { ports_.view.setCommentbox(kScaleLabelHint); }

bool Plotter::documentModified() const { return documents_->modified(); }

bool Plotter::endProgram(bool closing) {
  if (ending_) return true;
  // Yes saves first; a Save As that was cancelled or failed keeps the program
  // open with the data, as does Cancel.
  if (!documents_->saveQuestion()) return false;
  documents_->endNormally();
  ending_ = true;
  if (!closing) ports_.view.quit();
  return true;
}

bool Plotter::onCloseRequest() { return endProgram(true); }

bool Plotter::openFile(const std::string& path, bool ask) { return documents_->openFile(path, ask); }

void Plotter::onIdle(int64_t nowMs) { documents_->onIdle(nowMs); }

void Plotter::onMapResized() {
  if (driver_.MapShownFlag) {
    redraw();
  } else {
    ports_.view.mapChanged();
  }
}

}  // namespace quorvel
