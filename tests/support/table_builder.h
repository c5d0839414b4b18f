// Builds course tables for tests from rows written as the user types them.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "core/course_table.h"

namespace quorvel::test {

// One row: NS, Deg, Min, Sec, EW, Distance, Chord, Radius, LR, Tag.
using Row = std::array<const char*, 10>;

inline CourseTable tableOf(std::initializer_list<Row> rows, bool gethighest = true) {
  CourseTable t;
  int r = 0;
  for (const Row& row : rows) {
    for (int k = 0; k < 10; ++k) t.setCell(r, k + 1, row[static_cast<size_t>(k)]);
    ++r;
  }
  if (gethighest) t.gethighest();
  return t;
}

}  // namespace quorvel::test
