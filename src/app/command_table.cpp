#include "app/command_table.h"

#include <utility>

namespace quorvel {

void CommandTable::add(const char* command, std::function<void()> run) {
  rows_.push_back({command, [run = std::move(run)](int) { run(); }});
}

void CommandTable::addIndexed(const char* command, std::function<void(int)> run) {
  rows_.push_back({command, std::move(run)});
}

void CommandTable::addOpening(const char* menu, std::function<void()> run, bool beforeShortcuts) {
  openings_.push_back({menu, std::move(run), beforeShortcuts});
}

const CommandRow* CommandTable::find(const std::string& command) const {
  for (const CommandRow& row : rows_) {
    if (command == row.command) return &row;
  }
  return nullptr;
}

void CommandTable::openMenu(const std::string& menu, bool shortcut) const {
  for (const MenuOpening& opening : openings_) {
    if (menu == opening.menu && (!shortcut || opening.beforeShortcuts)) opening.run();
  }
}

}  // namespace quorvel
