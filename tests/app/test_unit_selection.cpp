#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/menu_model.h"
#include "app/unit_selection.h"

namespace quorvel {
namespace {

// Keeps every text in order, so that setting a label to empty can be told from not setting it.
class RecordingLabels : public MapLabels {
 public:
  void setAcresbox(const std::string& text) override { acres.push_back(text); }
  void setAutoscalebox(const std::string& text) override { autoscale.push_back(text); }
  std::vector<std::string> acres;
  std::vector<std::string> autoscale;
};

TEST(UnitSelection, IndexesOfTheUnitButtons) {
  EXPECT_EQ(unitFromIndex(0), Unit::Feet);
  EXPECT_EQ(unitFromIndex(1), Unit::Meters);
  EXPECT_EQ(unitFromIndex(2), Unit::Other);
  for (int bad : {-1, 3, 9}) EXPECT_EQ(unitFromIndex(bad), std::nullopt) << bad;
}

TEST(UnitSelection, FactorAndMenuVisibilityPerUnit) {
  // Entry -> visible with Feet, Meters, Other.
  const std::map<std::string, std::vector<bool>> table = {
      {"mnuChains", {true, true, false}},
      {"mnuLinks", {true, true, false}},
      {"mnuRods", {true, true, false}},
      {"mnuPerches", {true, true, false}},
      {"mnuFurlongs", {true, true, false}},
      {"mnuShortcutChains", {true, true, false}},
      {"mnuAcres", {true, true, false}},
      {"mnuYards", {false, false, true}},
      // Offered with feet and metres (it was hidden in every unit, its Ctrl+H
      // dead) as each area command reports the area it names.
      {"mnuHectares", {true, true, false}},
  };
  const Unit units[] = {Unit::Feet, Unit::Meters, Unit::Other};
  const float factors[] = {1.0f, 2.5f, 1.0f};
  for (int u = 0; u < 3; ++u) {
    UnitSelection s = selectUnit(units[u]);
    EXPECT_EQ(s.unit, units[u]);
    EXPECT_EQ(s.unitFactor, factors[u]) << u;
    std::map<std::string, bool> got;
    for (const MenuVisibility& v : s.menuVisibility) got[v.name] = v.visible;
    EXPECT_EQ(got.size(), table.size());
    for (const auto& [name, visible] : table) {
      ASSERT_TRUE(got.count(name)) << name;
      EXPECT_EQ(got[name], visible[static_cast<size_t>(u)]) << name << " unit " << u;
    }
  }
}

// One unit is enough here, as the table test requires the same names for all three.
TEST(UnitSelection, EveryNamedEntryExistsInTheMenus) {
  MenuModel model = MenuModel::mainWindow();
  for (const MenuVisibility& v : selectUnit(Unit::Other).menuVisibility)
    EXPECT_NE(model.find(v.name), nullptr) << v.name;
}

TEST(UnitSelection, AppliedToTheWindow) {
  MenuModel model = MenuModel::mainWindow();
  RecordingLabels labels;

  applyUnitSelection(selectUnit(Unit::Other), model, labels);
  EXPECT_FALSE(model.find("mnuChains")->visible);
  EXPECT_FALSE(model.find("mnuAcres")->visible);
  EXPECT_TRUE(model.find("mnuYards")->visible);
  // Entries outside the table keep their flags.
  EXPECT_TRUE(model.find("mnuVaras")->visible);
  EXPECT_TRUE(model.find("mnuShortcutPerches")->visible);
  EXPECT_EQ(labels.autoscale, std::vector<std::string>{""});
  EXPECT_TRUE(labels.acres.empty());

  applyUnitSelection(selectUnit(Unit::Meters), model, labels);
  EXPECT_TRUE(model.find("mnuChains")->visible);
  EXPECT_TRUE(model.find("mnuAcres")->visible);
  EXPECT_FALSE(model.find("mnuYards")->visible);
  EXPECT_TRUE(model.find("mnuHectares")->visible);
  EXPECT_EQ(labels.autoscale.size(), 2u);
}

}  // namespace
}  // namespace quorvel
