// Selecting a unit button (metrix 0 "Feet", 1 "Meters", 2 "Other"): the unit
// factor, which conversion and area entries the menus show, and the emptied
// AutoScale label. The same selection runs for a click, at start-up and when a
// map data file names its unit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/menu_model.h"
#include "core/units.h"
#include "render/map_labels.h"

namespace quorvel {

struct MenuVisibility {
  std::string name;  // a menu entry of MenuModel::mainWindow()
  bool visible;
};

struct UnitSelection {
  Unit unit;
  float unitFactor;  // 2.5 with metres, else 1.0
  // The old-unit conversions, their chains/links shortcut, "Calculate
  // &Acres" and "Calculate &Hectares" show for Feet and Meters; "Yards" only
  // for Other.
  std::vector<MenuVisibility> menuVisibility;
};

// The unit of button index 0 to 2; nullopt for any other index.
std::optional<Unit> unitFromIndex(int index);

UnitSelection selectUnit(Unit unit);

// Applies a selection to the window: the menu flags of the model the window
// mirrors, and the AutoScale label (Autoscalebox) emptied until the next
// redraw writes it again. The unit itself goes to the redraw driver
// (RedrawDriver::setUnit), which derives UnitFactor from it.
void applyUnitSelection(const UnitSelection& selection, MenuModel& menus, MapLabels& labels);

}  // namespace quorvel
