// The command table: what each command of a menu entry or toolbar button
// (MenuItem::command, ToolbarButton::command) runs, and what opening a menu
// runs. Every command group of the window (file_commands.h, edit_commands.h,
// map_commands.h, output_commands.h, conversion_commands.h, help_commands.h)
// adds its own rows when it is made; Plotter::menuCommand and
// Plotter::onMenuOpening dispatch through the table and nothing else.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvel {

struct CommandRow {
  const char* command;  // a menu entry's constant of menu_model.h, or a shared command
  // Gets the entry's index for an array entry ("mnuGlobal" 0 to 5), -1 otherwise.
  std::function<void(int)> run;
};

struct MenuOpening {
  const char* menu;  // a menu of menu_model.h
  std::function<void()> run;
  // Also run before a shortcut of one of the menu's entries is resolved, so
  // that the shortcut does what the menu would offer at that moment.
  bool beforeShortcuts = true;
};

class CommandTable {
 public:
  // A command without argument.
  void add(const char* command, std::function<void()> run);
  // The command of an array entry: gets the entry's index.
  void addIndexed(const char* command, std::function<void(int)> run);
  // What opening `menu` runs.
  void addOpening(const char* menu, std::function<void()> run, bool beforeShortcuts = true);

  // The row of that command; null when the table has none.
  const CommandRow* find(const std::string& command) const;
  // Runs the openings of `menu`; with `shortcut` only those that run before
  // a shortcut is resolved.
  void openMenu(const std::string& menu, bool shortcut) const;

  const std::vector<CommandRow>& rows() const { return rows_; }
  const std::vector<MenuOpening>& openings() const { return openings_; }

 private:
  std::vector<CommandRow> rows_;
  std::vector<MenuOpening> openings_;
};

}  // namespace quorvel
