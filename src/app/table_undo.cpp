/*
 * Holds one undo step as a pair of states, and gives the earlier one back only while the current
 * state still matches the later one.
 */
#include "app/table_undo.h"

#include <utility>

namespace quorvel {

bool TableState::sameContent(const TableState& other) const {
  if (header != other.header || unit != other.unit) return false;
  for (int r = 0; r < kTableRows; ++r) {
    if (!(table.row(r) == other.table.row(r))) return false;
  }
  return true;
}

void TableUndo::record(TableState before, TableState after) {
  before_ = std::move(before);
  after_ = std::move(after);
}

bool TableUndo::available(const TableState& now) const { return after_ && after_->sameContent(now); }

std::optional<TableState> TableUndo::take(const TableState& now) {
  if (!available(now)) return std::nullopt;
  // Moving out of before_ leaves the optional engaged with a spent value, so forget() has to reset
  // it.
  std::optional<TableState> out = std::move(before_);
  forget();
  return out;
}

void TableUndo::forget() {
  before_.reset();
  after_.reset();
}

}  // namespace quorvel
