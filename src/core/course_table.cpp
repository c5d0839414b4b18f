#include "core/course_table.h"

#include <utility>

namespace quorvel {

namespace {
const std::string kEmpty;
const CourseRow kEmptyRow{};
bool validRow(int r) { return r >= 0 && r < kTableRows; }
bool validField(int k) { return k >= 1 && k <= kFieldCount; }
}  // namespace

const std::string& CourseRow::noText() { return kEmpty; }

void CourseRow::setField(int k, std::string text) {
  if (validField(k)) fields[static_cast<size_t>(k - 1)] = std::move(text);
}

bool CourseRow::empty() const {
  for (const auto& f : fields) {
    if (!f.empty()) return false;
  }
  return true;
}

const std::string& CourseTable::cell(int row, int field) const {
  return validRow(row) ? rows_[static_cast<size_t>(row)].field(field) : kEmpty;
}

void CourseTable::setCell(int row, int field, std::string text) {
  if (!validRow(row) || !validField(field)) return;
  std::string& slot = rows_[static_cast<size_t>(row)].fields[static_cast<size_t>(field - 1)];
  if (slot == text) return;
  slot = std::move(text);
  ++revision_;
}

const CourseRow& CourseTable::row(int r) const { return validRow(r) ? rows_[static_cast<size_t>(r)] : kEmptyRow; }

void CourseTable::setRow(int r, const CourseRow& row) {
  if (!validRow(r)) return;
  if (rows_[static_cast<size_t>(r)] == row) return;
  rows_[static_cast<size_t>(r)] = row;
  ++revision_;
}

void CourseTable::clearRow(int r) { setRow(r, kEmptyRow); }

void CourseTable::clear() {
  for (int r = 0; r < kTableRows; ++r) clearRow(r);
}

void CourseTable::getHighest() {
  rowExtent_ = 10;
  for (int r = kLastRow; r >= 4; --r) {
    if (!rows_[static_cast<size_t>(r)].empty()) {
      rowExtent_ = static_cast<int16_t>(r + 1);
      return;
    }
  }
}

void CourseTable::deleteRow(int p) {
  for (int r = p; r <= kLastRow - 1; ++r) {
    if (validRow(r) && validRow(r + 1)) setRow(r, rows_[static_cast<size_t>(r + 1)]);
  }
}

void CourseTable::insertRow(int p) {
  for (int r = kLastRow - 1; r >= p + 1; --r) {
    if (validRow(r) && validRow(r - 1)) setRow(r, rows_[static_cast<size_t>(r - 1)]);
  }
  clearRow(p);
  if (rowExtent_ < INT16_MAX) ++rowExtent_;
}

std::string columnCaption(int k) {
  switch (k) {
    case NS:
      return "NS";
    case Deg:
      return "Deg";
    case Min:
      return "Min";
    case Sec:
      return "Sec";
    case EW:
      return "EW";
    case Distance:
      return "Distance";
    case Chord:
      return "Chord";
    case Radius:
      return "Radius";
    case LR:
      return "LR";
    case Tag:
      return "Tag";
    default:
      return "";
  }
}

}  // namespace quorvel
