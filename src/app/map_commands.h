// The Map menu's commands and the map box's own: the two redraws, the area,
// gap and perimeter commands, "Analy&ze Closure..." (closure_commands.h), Add
// Scale, Magnify and the labelled map; and the map box's
// events - a new size, the tooltip over a course, zoom and pan.
#pragma once

#include <string>

#include "app/closure_commands.h"
#include "app/command_table.h"
#include "core/notices.h"

namespace quorvel {

class PlotterParts;
class MapFigures;

class MapCommands {
 public:
  explicit MapCommands(PlotterParts& parts);

  void addTo(CommandTable& table);
  // Start-up: the labelled map as the user left it.
  void restoreSettings();
  ClosureCommands& closure() { return closure_; }

  // The map box took a new size (the window was resized or moved to a screen
  // of another pixel ratio) and its picture is blank: a map already shown is
  // drawn again to fit the new box.
  void onResized();
  // The tooltip over the map box at (x, y), logical pixels from its top-left
  // corner: the call of a course whose label found no room; "" for none.
  std::string toolTip(double x, double y) const;
  // Points in logical pixels from the box's top-left corner: the wheel turned
  // by `notches` (positive away from the user) zooms about the pointer, a
  // drag moves the map by (dx, dy), a double-click fits the whole map again.
  // Nothing before the first map.
  void onWheel(double x, double y, double notches);
  void onDrag(double dx, double dy);
  void onDoubleClick();

 private:
  void redrawMenu();
  void runFigures(Notices (MapFigures::*command)());
  void addScale();
  // "Show &Labels" switches the labelled map and remembers the choice.
  void switchLabels();
  // The map of the last redraw drawn again on the box as it is now.
  void repaint();

  PlotterParts& parts_;
  ClosureCommands closure_;
};

}  // namespace quorvel
