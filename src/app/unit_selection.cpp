/*
 * Turns a button index into a unit, works out which menu entries that unit shows, and applies
 * them. selectUnit only builds the result; menus and label stay as they are until
 * applyUnitSelection gets it.
 */
#include "app/unit_selection.h"

namespace quorvel {

std::optional<Unit> unitFromIndex(int index) {
  switch (index) {
    case 0:
      return Unit::Feet;
    case 1:
      return Unit::Meters;
    case 2:
      return Unit::Other;
    default:
      return std::nullopt;
  }
}

UnitSelection selectUnit(Unit unit) {
  const bool surveyUnits = unit != Unit::Other;
  UnitSelection s{unit, unitFactorFor(unit), {}};
  for (const char* name : {entry::mnuChains, entry::mnuLinks, entry::mnuRods, entry::mnuPerches, entry::mnuFurlongs,
                           entry::mnuShortcutChains, entry::mnuAcres})
    s.menuVisibility.push_back({name, surveyUnits});
  s.menuVisibility.push_back({entry::mnuYards, !surveyUnits});
  s.menuVisibility.push_back({entry::mnuHectares, false});
  return s;
}

void applyUnitSelection(const UnitSelection& selection, MenuModel& menus, MapLabels& labels) {
  // The list holds hidden entries as well as shown ones, so what an earlier unit hid comes back.
  for (const MenuVisibility& v : selection.menuVisibility) menus.setVisible(v.name, v.visible);
  labels.setAutoscalebox("");
}

}  // namespace quorvel
