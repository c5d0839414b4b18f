// The window onto the table: filling the boxes, scrolling with a field being
// edited, inserting and deleting rows.
#include <gtest/gtest.h>

#include "editor/entry_rows_fixture.h"
#include "support/table_builder.h"

namespace quorvel::test {
namespace {

// Rows 0..199 numbered in their Distance; rows 200 and 201 empty, so a row
// can still be inserted.
CourseTable numberedTable() {
  CourseTable t;
  for (int r = 0; r < kLastRow - 1; ++r) {
    t.setCell(r, Distance, std::to_string(r));
    t.setCell(r, NS, r % 2 ? "S" : "N");
  }
  // The extent is a stored number and is not derived from the filled rows: it stays 50 although
  // rows up to 199 hold text.
  t.setRowExtent(50);
  return t;
}

// The highest scroll value is 191, which puts table row 191 + 9 = 200 in the last box. Rows 200
// and 201 get distinct texts so that a window one row too far would show.
TEST_F(EntryRowsTest, BoxesShowTheRowsAtTheScrollValue) {
  CourseTable t = numberedTable();
  t.setCell(200, Distance, "200");
  t.setCell(201, Distance, "201");
  for (int s : {0, 1, 100, 191}) {
    show(t, s);
    EXPECT_EQ(view.boxText(0, Distance), std::to_string(s));
    EXPECT_EQ(view.boxText(9, Distance), std::to_string(s + 9));
    expectBoxesMatchTable("s=" + std::to_string(s));
  }
  EXPECT_EQ(view.boxText(9, Distance), "200") << "row 201 is never shown";
}

// The focus moves to the utility control before the rows change, which stores 77 at table row 0 +
// 3. Storing it after the scroll would put it in row 5 + 3 = 8, so row 8 is checked as well.
TEST_F(EntryRowsTest, ScrollingWhileEditingStoresTheFieldAtItsOwnRow) {
  show(numberedTable(), 0);
  view.click(3, Distance);
  view.overwrite("77");
  view.scrollTo(5);
  EXPECT_EQ(table.cell(3, Distance), "77");
  EXPECT_EQ(table.cell(8, Distance), "8");
  EXPECT_EQ(view.boxText(3, Distance), "8");
  EXPECT_EQ(view.focus().control, FakeEntryView::Control::Utility);
  EXPECT_EQ(rows.focusedBox(), std::nullopt);
  expectBoxesMatchTable("after the scroll");
}

// A refused Distance cannot be stored, and refilling the boxes would lose it, so the scroll value
// goes back to 10. Row 17 is what the box would show at scroll 15; it must not receive the text.
TEST_F(EntryRowsTest, ScrollingIsRefusedWhileTheFocusedFieldRefusesItsText) {
  show(numberedTable(), 10);
  view.click(2, Distance);  // table row 12
  view.overwrite("9x");
  dialogs.expectMessage("Invalid entry.");
  view.scrollTo(15);

  EXPECT_EQ(view.scrollValue(), 10) << "the rows stay where they were";
  EXPECT_TRUE(view.boxHasFocus(2, Distance));
  EXPECT_EQ(view.boxText(2, Distance), "9x");
  EXPECT_EQ(table.cell(12, Distance), "12");
  EXPECT_EQ(table.cell(17, Distance), "17");

  view.overwrite("9");
  view.scrollTo(15);
  EXPECT_EQ(table.cell(12, Distance), "9");
  EXPECT_EQ(table.cell(17, Distance), "17");
  expectBoxesMatchTable("after mending and scrolling");
}

TEST_F(EntryRowsTest, ScrollingStoresARefusedAngleAndRefillsTheBoxes) {
  show(numberedTable(), 10);
  view.click(2, Min);  // table row 12
  view.overwrite("75");
  dialogs.expectMessage("Invalid entry.");
  view.scrollTo(11);

  EXPECT_EQ(table.cell(12, Min), "75");
  EXPECT_EQ(view.scrollValue(), 11);
  EXPECT_TRUE(view.boxHasFocus(2, Min)) << "the refused field is entered again";
  EXPECT_EQ(rows.focusScroll(), 11);
  expectBoxesMatchTable("after the scroll");
  view.overwrite("30");
  view.clickHeaderbox();
  EXPECT_EQ(table.cell(13, Min), "30");
  EXPECT_EQ(table.cell(12, Min), "75");
}

TEST_F(EntryRowsTest, PopulategridStoresTheBoxesIntoTheFirstRows) {
  show(CourseTable{}, 40);
  view.setBoxText(0, NS, "N");
  view.setBoxText(9, Tag, "C");
  rows.populateGrid();
  EXPECT_EQ(table.cell(0, NS), "N");
  EXPECT_EQ(table.cell(9, Tag), "C");
  EXPECT_EQ(table.cell(40, NS), "");
}

TEST_F(EntryRowsTest, InsertButtonOpensAnEmptyRowAtTheCurrentRow) {
  show(numberedTable(), 20);
  view.click(3, Deg);
  view.clickButton();  // the button takes the focus
  events().commandInsert();
  EXPECT_EQ(table.cell(23, Distance), "");
  EXPECT_EQ(table.cell(24, Distance), "23");
  EXPECT_EQ(table.rowExtent(), 51);
  expectBoxesMatchTable("after the insert");
}

TEST_F(EntryRowsTest, InsertIsRefusedWhileTheLastReachableRowHoldsText) {
  CourseTable t;
  t.setCell(5, Deg, "10");
  t.setCell(200, Tag, " ");
  t.setRowExtent(12);
  show(t);
  view.click(5, NS);
  dialogs.expectMessage("The last row of the table is in use; delete a row first.");
  view.pressInsertKey();
  dialogs.expectMessage("The last row of the table is in use; delete a row first.");
  events().commandInsert();

  for (int r : {4, 5, 6, 200, 201}) EXPECT_EQ(table.row(r), t.row(r)) << "row " << r;
  EXPECT_EQ(table.rowExtent(), 12);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
  EXPECT_EQ(dialogs.shown.back().buttons, Buttons::OK);
}

TEST_F(EntryRowsTest, InsertOnTheLastVisibleRowAtTheBottom) {
  CourseTable t;
  t.setCell(199, Deg, "1");
  t.setCell(201, Deg, "keep");
  show(t, 191);
  view.click(9, Deg);  // table row 200
  view.clickButton();
  events().commandInsert();
  EXPECT_EQ(table.cell(199, Deg), "1");
  EXPECT_EQ(table.cell(201, Deg), "keep");
  EXPECT_EQ(view.boxText(8, Deg), "1");
}

TEST_F(EntryRowsTest, DeleteAsksFirst) {
  CourseTable t = numberedTable();
  t.setCell(200, Distance, "200");
  t.setCell(201, Distance, "last");
  show(t, 191);
  view.click(9, Deg);
  view.clickButton();

  dialogs.expectMessage("Are you sure you want to delete the current row?", Answer::Cancel);
  events().commandDelete();
  EXPECT_EQ(table.cell(200, Distance), "200");
  EXPECT_EQ(dialogs.shown.back().buttons, Buttons::OKCancel);
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Question);

  dialogs.expectMessage("Are you sure you want to delete the current row?", Answer::OK);
  events().commandDelete();
  EXPECT_EQ(table.cell(200, Distance), "last");
  EXPECT_EQ(table.cell(201, Distance), "last");
  EXPECT_EQ(table.rowExtent(), 200) << "raised by the focus on row 200, not changed by the delete";
  expectBoxesMatchTable("after the delete");
}

}  // namespace
}  // namespace quorvel::test
