#include <gtest/gtest.h>

#include "core/course_table.h"

namespace quorvel {
namespace {

TEST(CourseTable, GethighestBounds) {
  struct Case {
    int row;
    int field;
    const char* text;
    int extent;
  } cases[] = {
      {-1, 0, "", 10},                                                  // empty table
      {3, NS, "N", 10},                                                 // rows 0..3 alone
      {4, Tag, "B", 5}, {201, Distance, "1", 202}, {50, Deg, " ", 51},  // blanks count as text
  };
  for (const auto& c : cases) {
    CourseTable t;
    t.setCell(c.row, c.field, c.text);
    t.getHighest();
    EXPECT_EQ(t.rowExtent(), c.extent) << "row " << c.row;
  }
}

TEST(CourseTable, OutsideTheGridIsHarmless) {
  CourseTable t;
  t.setCell(202, NS, "N");
  t.setCell(0, 11, "N");
  t.setCell(-1, 1, "N");
  EXPECT_EQ(t.cell(202, NS), "");
  EXPECT_EQ(t.cell(0, 0), "");
  // Ignored writes must not count as a change.
  EXPECT_EQ(t.revision(), 0u);
}

TEST(CourseTable, DeleteRowMovesRowsUpAndKeepsRow201) {
  CourseTable t;
  t.setCell(200, NS, "a");
  t.setCell(201, NS, "z");
  t.setRowExtent(7);
  t.deleteRow(200);
  EXPECT_EQ(t.cell(200, NS), "z");
  EXPECT_EQ(t.cell(201, NS), "z");
  EXPECT_EQ(t.rowExtent(), 7);

  CourseTable u;
  u.setCell(1, Deg, "45");
  u.setCell(201, Tag, "C");
  u.deleteRow(0);
  EXPECT_EQ(u.cell(0, Deg), "45");
  EXPECT_EQ(u.cell(200, Tag), "C");
  EXPECT_EQ(u.cell(201, Tag), "C");
}

TEST(CourseTable, InsertRowMovesRowsDown) {
  CourseTable t;
  for (int r = 0; r <= 201; ++r) t.setCell(r, Distance, std::to_string(r));
  t.setRowExtent(10);
  t.insertRow(0);
  EXPECT_EQ(t.cell(0, Distance), "");
  EXPECT_EQ(t.cell(1, Distance), "0");
  EXPECT_EQ(t.cell(200, Distance), "199");
  EXPECT_EQ(t.cell(201, Distance), "201");  // untouched; the old row 200 is lost
  EXPECT_EQ(t.rowExtent(), 11);

  t.insertRow(200);
  EXPECT_EQ(t.cell(200, Distance), "");
  EXPECT_EQ(t.cell(199, Distance), "198");
  EXPECT_EQ(t.rowExtent(), 12);
}

}  // namespace
}  // namespace quorvel
