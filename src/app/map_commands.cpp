#include "app/map_commands.h"

#include "app/plotter_parts.h"
#include "core/units.h"
#include "render/map_figures.h"

namespace quorvel {

namespace {

// The user settings the map keeps.
constexpr char kShowLabelsKey[] = "map/showLabels";
// How near a course the pointer must come for its tooltip: five pixels.
constexpr double kToolTipReach = 5 * kTwipsPerPixel;

}  // namespace

MapCommands::MapCommands(PlotterParts& parts) : parts_(parts), closure_(parts) {}

void MapCommands::addTo(CommandTable& table) {
  table.add(kToolbarRedraw, [this] { parts_.redrawWhole(); });
  table.add(kCalculateArea, [this] { runFigures(&MapFigures::area); });
  table.add(entry::mnuRedraw, [this] { redrawMenu(); });
  table.add(entry::mnuAcres, [this] { runFigures(&MapFigures::acres); });
  table.add(entry::mnuHectares, [this] { runFigures(&MapFigures::hectares); });
  table.add(entry::mnuGap, [this] { runFigures(&MapFigures::gap); });
  table.add(entry::mnuPeri, [this] { runFigures(&MapFigures::perimeter); });
  table.add(entry::mnuAnalyze, [this] { closure_.analyze(); });
  table.add(entry::addScale, [this] { addScale(); });
  table.add(entry::mnuMagnify, [this] { parts_.ports.view.showZoomWindow(parts_.driver.courseList(), parts_.table); });
  table.add(entry::mnuLabels, [this] { switchLabels(); });
}

void MapCommands::redrawMenu() {
  EntryRows& rows = parts_.rows;
  rows.focusField(rows.currentRow(), NS);
  rows.validateCurrentRow();
  parts_.driver.view().fit();
  parts_.redraw();
}

void MapCommands::runFigures(Notices (MapFigures::*command)()) {
  parts_.ports.dialogs.show((MapFigures(parts_.driver).*command)());
  parts_.mapShown();
}

void MapCommands::addScale() {
  parts_.recordStep(step::kScale, [&] {
    parts_.scales.addScale();
    return true;
  });
}

void MapCommands::restoreSettings() {
  const bool on = parts_.userSettings().value(kShowLabelsKey) == std::optional<std::string>("1");
  parts_.driver.setShowLabels(on);
  parts_.menus.setChecked(entry::mnuLabels, on);
}

void MapCommands::switchLabels() {
  const bool on = !parts_.driver.showLabels();
  parts_.driver.setShowLabels(on);
  parts_.menus.setChecked(entry::mnuLabels, on);
  parts_.showMenuFlags();
  parts_.userSettings().setValue(kShowLabelsKey, on ? "1" : "0");
  // The map as it stands, with or without its labels; the result line keeps
  // what it shows.
  repaint();
}

void MapCommands::repaint() {
  parts_.driver.repaint();
  parts_.ports.view.mapChanged();
}

void MapCommands::onResized() {
  if (parts_.driver.mapShownFlag) {
    parts_.redraw();
  } else {
    parts_.ports.view.mapChanged();
  }
}

void MapCommands::onWheel(double x, double y, double notches) {
  if (!parts_.driver.mapShownFlag) return;
  parts_.driver.view().wheel(x * kTwipsPerPixel, y * kTwipsPerPixel, notches);
  repaint();
}

void MapCommands::onDrag(double dx, double dy) {
  if (!parts_.driver.mapShownFlag) return;
  parts_.driver.view().pan(dx * kTwipsPerPixel, dy * kTwipsPerPixel);
  repaint();
}

void MapCommands::onDoubleClick() {
  RedrawDriver& driver = parts_.driver;
  if (!driver.mapShownFlag || driver.view().fitted()) return;
  driver.view().fit();
  repaint();
}

std::string MapCommands::toolTip(double x, double y) const {
  const DrawingSurface& box = parts_.ports.minmap;
  // The call of a course whose label found no room, near the pointer.
  const DroppedLabel* d = droppedLabelAt(parts_.driver.labelLayout(), box.scaleLeft() + x * kTwipsPerPixel,
                                         box.scaleTop() + y * kTwipsPerPixel, kToolTipReach);
  return d ? d->text : std::string();
}

}  // namespace quorvel
