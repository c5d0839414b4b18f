/*
 * Checks that the menus, the toolbar and the plotter's command table agree in both directions. The
 * reachable commands are gathered by walking the menu bar's item trees and then the buttons; one
 * test looks each of them up in the table, and another checks each table row against them. The tag
 * menu and the menu openings are checked separately against the same menu model.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/menu_model.h"
#include "app/plotter.h"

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

TEST(CommandTable, EveryMenuEntryAndButtonHasItsCommand) {
  const std::vector<std::string> commands = reachableCommands();
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(commands.empty());
  for (const std::string& c : commands) EXPECT_NE(findCommand(Plotter::commandTable(), c), nullptr) << c;
}

TEST(CommandTable, EveryRowIsReachedOnceAndOnlyOnce) {
  const std::vector<std::string> commands = reachableCommands();
  // The set merges a command that has both a menu entry and a button, so what must be unique is
  // the table row, not the way to reach it.
  const std::set<std::string> reachable(commands.begin(), commands.end());
  std::set<std::string> seen;
  for (const CommandRow& row : Plotter::commandTable()) {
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

TEST(CommandTable, EveryMenuOpeningNamesAMenuOfTheBar) {
  MenuModel model = MenuModel::mainWindow();
  for (const MenuOpening& o : Plotter::menuOpenings()) {
    ASSERT_NE(model.menu(o.menu), nullptr) << o.menu;
    EXPECT_TRUE(model.menu(o.menu)->inMenuBar) << o.menu;
  }
}

}  // namespace
}  // namespace quorvel
