#include "app/plotter_parts.h"

#include "app/unit_selection.h"

namespace quorvel {

PlotterParts::PlotterParts(const PlotterPorts& p, const SettingsFile& s)
    : ports(p),
      settings(s),
      driver(table, p.minmap, p.view),
      rows(p.entries, table, p.dialogs, [this] { redraw(); }),
      scales(p.dialogs, [this] { redrawWhole(); }),
      menus(MenuModel::mainWindow()),
      steps(*this) {
  driver.scale().settings = settings.scaleSettings;
  driver.printOptions() = settings.printOptions;
  rows.setEditListener([this](TableEdit edit) { steps.onTableEdit(edit); });
  scales.setChangedListener([this] {
    driver.scale().scaleText = scales.text();
    ports.view.showScaleBox(scales.entries(), scales.selectedIndex(), scales.text());
  });
}

void PlotterParts::redraw() {
  ports.dialogs.show(driver.redrawMap());
  mapShown();
}

void PlotterParts::redrawWhole() {
  rows.validateCurrentRow();
  driver.view().fit();  // the whole map again
  redraw();
}

void PlotterParts::mapShown() {
  ports.view.mapChanged();
  if (mapFollower) mapFollower();
}

void PlotterParts::selectUnit(int index) {
  const auto unit = unitFromIndex(index);
  if (!unit) return;
  applyUnitSelection(quorvel::selectUnit(*unit), menus, ports.view);
  driver.scale().unit = *unit;
  ports.view.showUnit(index);
  showMenuFlags();
}

bool PlotterParts::recordStep(const char* name, const std::function<bool()>& change, const std::string& mergeKey) {
  return steps.record(name, change, mergeKey);
}

void PlotterParts::clearTable() {
  driver.forgetDrawing();
  rows.leaveEntryRows();
  table.clear();
  rows.populateFields();
  table.setRowExtent(50);
  ports.view.setHeaderText("");
  ports.view.setAcresbox("");
  ports.view.setAutoscalebox("");
  ports.minmap.cls();
  // Nothing is drawn any more: an open analysis shows the empty table.
  mapShown();
  // Scrolled to the top before the focus goes to the first row: the scroll
  // change takes the focus away while it refills the rows.
  ports.entries.setScrollValue(0);
  rows.focusField(0, NS);
}

// The result line and the AutoScale belong to the table that went; the focus
// goes to the first row once the rows show it from the top.
void PlotterParts::showWholeNewTable() {
  ports.view.setAcresbox("");
  ports.view.setAutoscalebox("");
  ports.minmap.cls();
  ports.entries.setScrollValue(0);
  rows.populateFields();
  redraw();
  rows.focusField(0, NS);
}

void PlotterParts::notAvailable() { ports.dialogs.messageBox(kNotAvailableYet, Buttons::OK, Icon::Information); }

void PlotterParts::showMenuFlags() { ports.view.showMenuFlags(menus); }

UserSettings& PlotterParts::userSettings() { return ports.userSettings ? *ports.userSettings : runSettings_; }

}  // namespace quorvel
