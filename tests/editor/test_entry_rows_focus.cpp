// Focus gained and lost: colours, write-back, validation on a row change, the
// redraw that follows an edit, RowExtent.
#include <gtest/gtest.h>

#include "editor/entry_rows_fixture.h"
#include "support/table_builder.h"

namespace quorvel::test {
namespace {

TEST_F(EntryRowsTest, TypicalEditFillsTheRowAndRedrawsOnceOnTheRowChange) {
  view.click(0, NS);
  view.type("n\r45\r0\r0\re\r100");
  EXPECT_TRUE(redraws.empty()) << "moving within a row validates nothing";
  EXPECT_TRUE(view.boxHasFocus(0, Distance));
  EXPECT_EQ(view.boxText(0, NS), "N");
  EXPECT_EQ(view.boxText(0, EW), "E");

  view.type("\r");

  EXPECT_TRUE(view.boxHasFocus(1, NS));
  EXPECT_EQ(rows.currentRow(), 1);
  const CourseRow expected = tableOf({{"N", "45", "0", "0", "E", "100", "", "", "", ""}}).row(0);
  EXPECT_EQ(table.row(0), expected);
  ASSERT_EQ(redraws.size(), 1u);
  EXPECT_EQ(redraws[0], expected) << "the redraw must see the distance already stored";
  EXPECT_EQ(view.color(1, NS), kFocusYellow);
  EXPECT_EQ(view.color(0, Distance), kFieldWhite);
  expectBoxesMatchTable("after the edit");
}

TEST_F(EntryRowsTest, FocusColoursFollowTheBoxAndItsColumn) {
  for (int k = NS; k <= Tag; ++k) {
    view.click(3, k);
    EXPECT_EQ(view.color(3, k), kFocusYellow) << "column " << k;
    view.clickHeaderbox();
    EXPECT_EQ(view.color(3, k), k <= Distance ? kFieldWhite : kFieldGrey) << "column " << k;
  }
  EXPECT_EQ(view.tagMenuOpenings, 1);
}

TEST_F(EntryRowsTest, LeavingAFieldStoresItAtTheRowItWasShowing) {
  show(CourseTable{}, 20);
  view.click(4, Distance);
  view.type("12.5");
  EXPECT_EQ(table.cell(24, Distance), "") << "typing changes only the box";
  view.clickHeaderbox();
  EXPECT_EQ(table.cell(24, Distance), "12.5");
  EXPECT_EQ(rows.lastText(), "12.5");
}

TEST_F(EntryRowsTest, RowChangeValidatesTheRowLeftAndKeepsTheFocusOnTheFault) {
  show(tableOf({{"N", "45", "", "", "", "10", "", "", "", ""}}));
  view.click(0, Distance);
  view.click(0, NS);  // same row: nothing checked
  dialogs.expectMessage("Please specify the East-West direction.");
  view.click(2, Deg);

  EXPECT_TRUE(view.boxHasFocus(0, EW));
  EXPECT_EQ(rows.currentRow(), 0);
  EXPECT_EQ(view.color(2, Deg), kFieldWhite) << "the box passed through is not left yellow";
  EXPECT_EQ(view.color(0, EW), kFocusYellow);
  EXPECT_TRUE(redraws.empty());

  view.type("e");
  view.click(2, Deg);
  EXPECT_TRUE(view.boxHasFocus(2, Deg));
  EXPECT_EQ(rows.currentRow(), 2);
  EXPECT_EQ(table.cell(0, EW), "E");
  EXPECT_EQ(redraws.size(), 1u) << "EW was changed";
}

TEST_F(EntryRowsTest, UnchangedFieldLeftForAnotherRowDoesNotRedraw) {
  show(tableOf({{"N", "45", "", "", "E", "10", "", "", "", ""}}));
  view.click(0, Deg);
  view.click(1, NS);
  EXPECT_EQ(rows.currentRow(), 1);
  EXPECT_TRUE(redraws.empty());
}

TEST_F(EntryRowsTest, TagFieldOfAnotherRowBecomesCurrentEvenWhenTheRowLeftFails) {
  show(tableOf({{"N", "45", "", "", "", "10", "", "", "", ""}}));
  view.click(0, Deg);
  dialogs.expectMessage("Please specify the East-West direction.");
  view.answerTagMenu(TagMenuChoice::Beginning);
  view.click(5, Tag);

  EXPECT_EQ(rows.currentRow(), 5);
  EXPECT_EQ(view.tagMenuOpenings, 1);
  EXPECT_TRUE(view.boxHasFocus(0, EW));
  EXPECT_EQ(view.boxText(5, Tag), "B");
  // The tag box no longer has the focus, so nothing would store it later.
  EXPECT_EQ(table.cell(5, Tag), "B");
  EXPECT_EQ(view.color(5, Tag), kFieldGrey);
}

TEST_F(EntryRowsTest, AfterScrollingTheOldVisibleRowIsValidated) {
  CourseTable t;
  t.setCell(22, NS, "N");
  t.setCell(22, Deg, "45");  // no EW: row 22 fails
  show(t);
  view.click(2, Distance);  // visible row 2 = table row 2, fine
  view.scrollTo(20);        // visible row 2 now shows table row 22
  dialogs.expectMessage("Please specify the East-West direction.");
  view.click(5, Deg);
  EXPECT_TRUE(view.boxHasFocus(2, EW));
  EXPECT_EQ(rows.currentRow(), 2);
}

TEST_F(EntryRowsTest, FocusOnARowRaisesRowExtentAndNeverLowersIt) {
  struct Case {
    int extentBefore;
    int s;
    int row;
    int extentAfter;
  } cases[] = {
      {0, 20, 7, 27},
      {40, 20, 7, 40},
      {0, 191, 9, 200},
      {27, 20, 7, 27},
  };
  for (const auto& c : cases) {
    view.clickButton();
    table.setRowExtent(static_cast<int16_t>(c.extentBefore));
    view.scrollTo(c.s);
    rows.populateFields();
    view.click(c.row, Min);
    EXPECT_EQ(table.rowExtent(), c.extentAfter) << "s=" << c.s << " row " << c.row;
  }
}

TEST_F(EntryRowsTest, SpuriousFocusEventsChangeNothing) {
  show(tableOf({{"N", "45", "", "", "E", "10", "", "", "", ""}}));
  view.click(0, Distance);
  view.type("5");
  events().onFocusOut(3, Distance);  // a box that never had the focus
  events().onFocusIn(0, Distance);   // the focused box again (window re-activated)
  EXPECT_EQ(table.cell(3, Distance), "");
  EXPECT_EQ(table.cell(0, Distance), "10") << "still being edited";
  EXPECT_EQ(rows.focusText(), "10");
  EXPECT_EQ(view.color(0, Distance), kFocusYellow);
  view.clickHeaderbox();
  EXPECT_EQ(table.cell(0, Distance), "105");
}

TEST_F(EntryRowsTest, ValidationFocusMovesArriveInTheToolkitsOrder) {
  show(tableOf({{"N", "120", "", "", "E", "10", "", "", "", ""}}));
  view.click(0, Distance);
  view.focusEvents.clear();
  dialogs.expectMessage("Invalid value in angle fields.");
  view.type("\r");
  const std::vector<std::string> expected = {"out 0,6", "in 1,1", "out 1,1", "in 0,2"};
  EXPECT_EQ(view.focusEvents, expected);
  EXPECT_TRUE(view.boxHasFocus(0, Deg));
  EXPECT_EQ(rows.focusText(), "120");
}

}  // namespace
}  // namespace quorvel::test
