// The command table: what each command of a menu entry or toolbar button
// (MenuItem::command, ToolbarButton::command) runs, as a Plotter member
// function, and what opening a menu runs. Plotter::menuCommand and
// Plotter::onMenuOpening dispatch through it and nothing else.
//
// A new command is one row in Plotter::commandTable() (command_table.cpp)
// naming the entry's constant from menu_model.h and the member function.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

class Plotter;

class CommandRow {
 public:
  using Plain = void (Plotter::*)();
  using Indexed = void (Plotter::*)(int);

  // A command without argument.
  CommandRow(const char* name, Plain function) : command(name), plain_(function) {}
  // The command of an array entry ("mnuGlobal" 0 to 5): gets the entry's index.
  CommandRow(const char* name, Indexed function) : command(name), indexed_(function) {}
  // A command that always gets `argument` ("demosample4" runs demoSample(4)).
  CommandRow(const char* name, Indexed function, int argument)
      : command(name), indexed_(function), argument_(argument), fixed_(true) {}

  void run(Plotter& plotter, int index) const;

  const char* command;

 private:
  Plain plain_ = nullptr;
  Indexed indexed_ = nullptr;
  int argument_ = -1;
  bool fixed_ = false;
};

// The row of that command; null when the table has none.
const CommandRow* findCommand(const std::vector<CommandRow>& table, const std::string& command);

struct MenuOpening {
  const char* menu;  // a menu of menu_model.h
  void (Plotter::*run)();
  // Also run before a shortcut of one of the menu's entries is resolved, so
  // that the shortcut does what the menu would offer at that moment.
  bool beforeShortcuts = true;
};

}  // namespace quorvel
