#include "app/plotter.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "app/unit_selection.h"
#include "io/samples.h"

namespace quorvel {

Plotter::Plotter(const PlotterPorts& ports, const SettingsFile& settings, MeasurementSystem measurement)
    : ports_(ports),
      settings_(settings),
      measurement_(measurement),
      driver_(table_, ports.minmap, ports.dialogs, ports.view),
      entryRows_(std::make_unique<EntryRows>(ports.entries, table_, ports.dialogs, [this] { redraw(); })),
      scales_(ports.dialogs, [this] { toolbarRedraw(); }),
      menus_(MenuModel::mainWindow()),
      editMenu_(ports.entries, ports.clipboard) {
  driver_.setScaleSettings(settings_.scaleSettings);
  driver_.printOptions() = settings_.printOptions;
  scales_.setChangedListener([this] {
    driver_.setScaleText(scales_.text());
    ports_.view.showScaleBox(scales_.entries(), scales_.selectedIndex(), scales_.text());
  });
}

void Plotter::startup() {
  scales_.fill(settings_.Scales);
  selectUnit(static_cast<int>(startingUnit(measurement_)));
  entryRows_->populatefields();
  scales_.selectStandardAtStartup(driver_.SuppressRedrawOnce);
  ports_.view.setAcresbox("");
  ports_.view.setAutoscalebox("");
  ports_.view.showMenuFlags(menus_);
  savedTable_ = table_;
  savedHeader_ = ports_.view.headerText();
}

void Plotter::redraw() {
  driver_.mindraw();
  ports_.view.mapChanged();
}

void Plotter::runMapCommand(void (RedrawDriver::*command)()) {
  (driver_.*command)();
  ports_.view.mapChanged();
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

void Plotter::calculateArea() { runMapCommand(&RedrawDriver::calculateArea); }
void Plotter::mnuAcres() { runMapCommand(&RedrawDriver::mnuAcres); }
void Plotter::mnuHectares() { runMapCommand(&RedrawDriver::mnuHectares); }
void Plotter::mnuGap() { runMapCommand(&RedrawDriver::mnuGap); }
void Plotter::mnuPeri() { runMapCommand(&RedrawDriver::mnuPeri); }
void Plotter::addScale() { scales_.addScale(); }
void Plotter::EditUndo() { editMenu_.EditUndo(); }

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

void Plotter::Editpaste() { editMenu_.Editpaste(); }

void Plotter::Exitmenu() { endProgram(false); }

void Plotter::notAvailable() { ports_.dialogs.messageBox(kNotAvailableYet, Buttons::OK, Icon::Information); }

void Plotter::toolbarRedraw() {
  entryRows_->validateCurrentRow();
  redraw();
}

void Plotter::mnuRedraw() {
  entryRows_->focusField(entryRows_->currentrow(), NS);
  entryRows_->validateCurrentRow();
  redraw();
}

void Plotter::clearLine() {
  if (!ports_.dialogs.askOkCancel(kClearLineQuestion)) return;
  const int r = entryRows_->currentrow();
  for (int k = NS; k <= Tag; ++k) ports_.entries.setBoxText(r, k, "");
  ports_.view.setAcresbox("");
  entryRows_->focusField(r, NS);
  table_.clearRow(entryRows_->scrollValue() + r);
}

void Plotter::clearAll() {
  if (!ports_.dialogs.askOkCancel(kClearAllQuestion)) return;
  entryRows_->leaveEntryRows();
  table_.clear();
  entryRows_->populatefields();
  table_.setRowExtent(50);
  ports_.view.setHeaderText("");
  ports_.view.setAcresbox("");
  ports_.view.setAutoscalebox("");
  ports_.minmap.Cls();
  ports_.view.mapChanged();
  // Scrolled to the top before the focus goes to the first row: the scroll
  // change takes the focus away while it refills the rows.
  ports_.entries.setScrollValue(0);
  entryRows_->focusField(0, NS);
}

void Plotter::demoSample(int k) {
  if (k < 1 || k > kSampleCount) return;
  entryRows_->leaveEntryRows();
  // The table is loaded as the headless tool loads it; the rows show it from
  // the top.
  const std::optional<std::string> explanation = loadSample(k, table_);
  ports_.view.setHeaderText(*explanation);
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
  ports_.view.showMenuFlags(menus_);
}

void Plotter::onEditMenuOpening() {
  editMenu_.onOpening();
  menus_.setEnabled(entry::EditUndo, editMenu_.undoEnabled());
  menus_.setEnabled(entry::Editcut, editMenu_.cutEnabled());
  menus_.setEnabled(entry::Editcopy, editMenu_.copyEnabled());
  menus_.setEnabled(entry::Editpaste, editMenu_.pasteEnabled());
  ports_.view.showMenuFlags(menus_);
}

void Plotter::onMapMenuOpening() {
  menus_.setEnabled(entry::mnuAcres, driver_.acresEnabled());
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

void Plotter::onUnitSelected(int index) { selectUnit(index); }

void Plotter::onScaleSelected(int position) { scales_.select(position); }

void Plotter::onScaleTextEdited(const std::string& text) { scales_.setText(text); }

void Plotter::onWindowMouseMove() { ports_.view.setCommentbox(""); }

void Plotter::onScaleLabelMouseMove() { ports_.view.setCommentbox(kScaleLabelHint); }

bool Plotter::documentModified() const {
  if (ports_.view.headerText() != savedHeader_) return true;
  // The focused box may hold typing the table has not taken yet.
  if (const auto box = entryRows_->focusedBox()) {
    const std::string shown = ports_.entries.boxText(box->row, box->col);
    if (shown != table_.cell(entryRows_->focusscroll() + box->row, box->col)) return true;
  }
  for (int r = 0; r < kTableRows; ++r) {
    if (!(table_.row(r) == savedTable_.row(r))) return true;
  }
  return false;
}

bool Plotter::endProgram(bool closing) {
  if (ending_) return true;
  bool end = true;
  if (documentModified()) {
    switch (ports_.dialogs.messageBox(kSaveQuestion, Buttons::YesNoCancel, Icon::Question)) {
      case Answer::Yes:
        // Saving lands with the map data file commands; until then the data
        // stays on screen rather than being lost.
        notAvailable();
        end = false;
        break;
      case Answer::No:
        end = true;
        break;
      default:
        end = false;
        break;
    }
  }
  if (!end) return false;
  ending_ = true;
  if (!closing) ports_.view.quit();
  return true;
}

bool Plotter::onCloseRequest() { return endProgram(true); }

void Plotter::onMapResized() {
  if (driver_.MapShownFlag) {
    redraw();
  } else {
    ports_.view.mapChanged();
  }
}

}  // namespace quorvel
