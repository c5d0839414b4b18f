#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/menu_model.h"
#include "app/plotter.h"
#include "support/plotter_fixture.h"
#include "support/plotter_peer.h"

namespace quorvel {
namespace {

void collectCommands(const std::vector<MenuItem>& items, std::vector<std::string>& out) {
  for (const MenuItem& m : items) {
    // An item without a command adds nothing itself, but its children are still walked.
    if (!m.command.empty()) out.push_back(m.command);
    collectCommands(m.children, out);
  }
}

// Every command a user can reach: the menu bar's entries and the toolbar.
std::vector<std::string> reachableCommands() {
  std::vector<std::string> out;
  const MenuModel model = MenuModel::mainWindow();
  for (const Menu& m : model.menus()) {
    if (m.inMenuBar) collectCommands(m.items, out);
  }
  for (const ToolbarButton& b : toolbarButtons()) out.push_back(b.command);
  return out;
}

// The table as the command groups of a controller filled it.
struct CommandTableTest : ::testing::Test, test::PlotterFixture {
  void SetUp() override { start(); }
  const CommandTable& table() { return test::peer(*plotter).commands(); }
};

TEST_F(CommandTableTest, EveryMenuEntryAndButtonHasItsCommand) {
  const std::vector<std::string> commands = reachableCommands();
  ASSERT_FALSE(commands.empty());
  for (const std::string& c : commands) EXPECT_NE(table().find(c), nullptr) << c;
}

TEST_F(CommandTableTest, EveryRowIsReachedOnceAndOnlyOnce) {
  const std::vector<std::string> commands = reachableCommands();
  const std::set<std::string> reachable(commands.begin(), commands.end());
  std::set<std::string> seen;
  for (const CommandRow& row : table().rows()) {
    EXPECT_TRUE(reachable.count(row.command)) << "no entry or button runs " << row.command;
    EXPECT_TRUE(seen.insert(row.command).second) << "two rows for " << row.command;
  }
}

TEST(CommandTable, TheTagMenuRunsNoCommand) {
  const MenuModel model = MenuModel::mainWindow();
  const Menu* popup = model.menu(menu::mnuPopUp);
  ASSERT_NE(popup, nullptr);
  for (const MenuItem& m : popup->items) {
    EXPECT_EQ(m.command, "") << m.name;
    EXPECT_NE(tagMenuChoice(m.name), TagMenuChoice::Dismissed) << m.name;
  }
  // A name from outside the tag menu gives Dismissed, which shows that the loop above can fail.
  EXPECT_EQ(tagMenuChoice(entry::Filenew), TagMenuChoice::Dismissed);
}

TEST_F(CommandTableTest, EveryMenuOpeningNamesAMenuOfTheBar) {
  MenuModel model = MenuModel::mainWindow();
  for (const MenuOpening& o : table().openings()) {
    ASSERT_NE(model.menu(o.menu), nullptr) << o.menu;
    EXPECT_TRUE(model.menu(o.menu)->inMenuBar) << o.menu;
  }
}

}  // namespace
}  // namespace quorvel
