// The map box's own commands beyond the Map menu of old: the labelled map,
// its tooltips, and zoom and pan.
#include "app/plotter.h"
#include "core/units.h"

namespace quorvel {

namespace {

// The user settings the map keeps.
constexpr char kShowLabelsKey[] = "map/showLabels";
// How near a course the pointer must come for its tooltip: five pixels.
constexpr double kToolTipReach = 5 * kTwipsPerPixel;

}  // namespace

void Plotter::restoreMapSettings() {
  const bool on = userSettings().value(kShowLabelsKey) == std::optional<std::string>("1");
  driver_.setShowLabels(on);
  menus_.setChecked(entry::mnuLabels, on);
}

void Plotter::mnuLabels() {
  const bool on = !driver_.showLabels();
  driver_.setShowLabels(on);
  menus_.setChecked(entry::mnuLabels, on);
  ports_.view.showMenuFlags(menus_);
  userSettings().setValue(kShowLabelsKey, on ? "1" : "0");
  // The map as it stands, with or without its labels; the result line keeps
  // what it shows.
  driver_.repaint();
  ports_.view.mapChanged();
}

void Plotter::onMapWheel(double x, double y, double notches) {
  if (!driver_.MapShownFlag) return;
  driver_.view().wheel(x * kTwipsPerPixel, y * kTwipsPerPixel, notches);
  driver_.repaint();
  ports_.view.mapChanged();
}

void Plotter::onMapDrag(double dx, double dy) {
  if (!driver_.MapShownFlag) return;
  driver_.view().pan(dx * kTwipsPerPixel, dy * kTwipsPerPixel);
  driver_.repaint();
  ports_.view.mapChanged();
}

void Plotter::onMapDoubleClick() {
  if (!driver_.MapShownFlag || driver_.view().fitted()) return;
  driver_.fitView();
  driver_.repaint();
  ports_.view.mapChanged();
}

std::string Plotter::mapToolTip(double x, double y) const {
  const DrawingSurface& box = ports_.minmap;
  return driver_.droppedLabelAt(box.ScaleLeft() + x * kTwipsPerPixel, box.ScaleTop() + y * kTwipsPerPixel,
                                kToolTipReach);
}

}  // namespace quorvel
