#include "app/command_table.h"

#include "app/menu_model.h"
#include "app/plotter.h"
#include "calc/calculators.h"
#include "calc/conversions.h"

namespace quorvel {

void CommandRow::run(Plotter& plotter, int index) const {
  if (plain_) {
    (plotter.*plain_)();
  } else {
    (plotter.*indexed_)(fixed_ ? argument_ : index);
  }
}

const CommandRow* findCommand(const std::vector<CommandRow>& table, const std::string& command) {
  for (const CommandRow& row : table) {
    if (command == row.command) return &row;
  }
  return nullptr;
}

// One row per command, in menu order. Commands still to come show "Not
// available yet." (notAvailable); building one replaces its row's function.
const std::vector<CommandRow>& Plotter::commandTable() {
  static const std::vector<CommandRow> table = {
      // toolbar
      {kToolbarRedraw, &Plotter::toolbarRedraw},
      {kCalculateArea, &Plotter::calculateArea},
      // File
      {entry::Filenew, &Plotter::Filenew},
      {kClearAll, &Plotter::clearAll},  // "Delete &ALL Entries", Clear All
      {entry::fileopen, &Plotter::fileopen},
      {entry::mnuOpenSample, &Plotter::mnuOpenSample},
      {entry::mnuImportDeedText, &Plotter::mnuImportDeedText},
      {entry::mnuImportScan, &Plotter::mnuImportScan},
      {entry::mnuSave, &Plotter::mnuSave},
      {entry::Filesave, &Plotter::Filesave},
      {entry::mnuBackup, &Plotter::mnuBackup},
      {entry::mnuExport, &Plotter::mnuExport},
      {entry::mnuNewSheet, &Plotter::mnuNewSheet},
      {entry::mnuOpenSheet, &Plotter::mnuOpenSheet},
      {entry::mnuPrintOptions, &Plotter::mnuPrintOptions},
      {entry::Fileprint, &Plotter::Fileprint},
      {entry::Fileprintdata, &Plotter::Fileprintdata},
      {entry::Fileprinttext, &Plotter::Fileprinttext},
      {entry::filemakebmp, &Plotter::filemakebmp},
      {entry::Exitmenu, &Plotter::Exitmenu},
      // Edit
      {entry::EditUndo, &Plotter::EditUndo},
      {entry::EditRedo, &Plotter::EditRedo},
      {entry::Editcut, &Plotter::Editcut},
      {entry::Editcopy, &Plotter::Editcopy},
      {entry::Editpaste, &Plotter::Editpaste},
      {entry::mnuPasteLegal, &Plotter::mnuPasteLegal},
      {entry::mnuCopyLegal, &Plotter::mnuCopyLegal},
      {kClearLine, &Plotter::clearLine},  // "&Delete Active Entry", Clear Line
      // Conversions
      {entry::mnuChains, &Plotter::unitConversion, static_cast<int>(UnitConversion::Chains)},
      {entry::mnuLinks, &Plotter::unitConversion, static_cast<int>(UnitConversion::Links)},
      {entry::mnuRods, &Plotter::unitConversion, static_cast<int>(UnitConversion::Rods)},
      {entry::mnuPerches, &Plotter::unitConversion, static_cast<int>(UnitConversion::Perches)},
      {entry::mnuFurlongs, &Plotter::unitConversion, static_cast<int>(UnitConversion::Furlongs)},
      {entry::mnuVaras, &Plotter::unitConversion, static_cast<int>(UnitConversion::Varas)},
      {entry::mnuYards, &Plotter::unitConversion, static_cast<int>(UnitConversion::Yards)},
      {entry::mnuFeetToMeters, &Plotter::unitConversion, static_cast<int>(UnitConversion::FeetToMeters)},
      {entry::mnuMetersToFeet, &Plotter::unitConversion, static_cast<int>(UnitConversion::MetersToFeet)},
      {entry::mnuShortcutChains, &Plotter::shortcutConversion, static_cast<int>(ShortcutConversion::ChainsLinks)},
      {entry::mnuShortcutPerches, &Plotter::shortcutConversion, static_cast<int>(ShortcutConversion::PerchesRods)},
      {entry::mnuShortcutVaras, &Plotter::shortcutConversion, static_cast<int>(ShortcutConversion::Varas)},
      {entry::mnuReciprocal, &Plotter::calculator, static_cast<int>(Calculator::Reciprocal)},
      {entry::mnuGiveArc, &Plotter::calculator, static_cast<int>(Calculator::Arc)},
      {entry::mnuGiveChord, &Plotter::calculator, static_cast<int>(Calculator::Chord)},
      {entry::mnuGiveAngle, &Plotter::calculator, static_cast<int>(Calculator::Angle)},
      {entry::mnuChordTangent, &Plotter::calculator, static_cast<int>(Calculator::Tangent)},
      {entry::mnuGlobalFeetToMeters, &Plotter::mnuGlobal, kGlobalFeetToMeters},
      {entry::mnuGlobal, &Plotter::mnuGlobal},  // the index 0 to 5
      // Map
      {entry::mnuRedraw, &Plotter::mnuRedraw},
      {entry::mnuAcres, &Plotter::mnuAcres},
      {entry::mnuHectares, &Plotter::mnuHectares},
      {entry::mnuGap, &Plotter::mnuGap},
      {entry::mnuPeri, &Plotter::mnuPeri},
      {entry::mnuAnalyze, &Plotter::mnuAnalyze},
      {entry::addScale, &Plotter::addScale},
      {entry::mnuMagnify, &Plotter::mnuMagnify},
      {entry::mnuLabels, &Plotter::mnuLabels},
      // Help
      {entry::mnuHelpContents, &Plotter::mnuHelpContents},
      {entry::mnuManual, &Plotter::mnuManual},
      {entry::demosample1, &Plotter::demoSample, 1},
      {entry::demosample2, &Plotter::demoSample, 2},
      {entry::demosample3, &Plotter::demoSample, 3},
      {entry::demosample4, &Plotter::demoSample, 4},
      {entry::demosample5, &Plotter::demoSample, 5},
      {entry::demosample6, &Plotter::demoSample, 6},
      {entry::mnuAbout, &Plotter::mnuAbout},
  };
  return table;
}

const std::vector<MenuOpening>& Plotter::menuOpenings() {
  static const std::vector<MenuOpening> openings = {
      // The saving and printing entries keep, for their shortcuts, the state
      // the menu's last opening set, and start enabled.
      {menu::mnuFile, &Plotter::onFileMenuOpening, false},
      {menu::Editmenu, &Plotter::onEditMenuOpening},
  };
  return openings;
}

}  // namespace quorvel
