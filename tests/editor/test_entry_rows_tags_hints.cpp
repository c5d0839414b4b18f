// The tag pop-up menu and the hint line.
#include <gtest/gtest.h>

#include "editor/entry_rows_fixture.h"
#include "support/table_builder.h"

namespace quorvel::test {
namespace {

TEST_F(EntryRowsTest, EnteringATagBoxOpensTheMenuAndTheChoiceWaitsForTheFocusToLeave) {
  struct Case {
    TagMenuChoice choice;
    const char* before;
    const char* after;
  } cases[] = {
      {TagMenuChoice::None, "B", ""},   {TagMenuChoice::Beginning, "", "B"}, {TagMenuChoice::Close, "B", "C"},
      {TagMenuChoice::NewLot, "", "N"}, {TagMenuChoice::Origin, "C", "O"},   {TagMenuChoice::Dismissed, "O", "O"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    CourseTable t;
    t.setCell(5, Tag, c.before);
    t.setCell(5, Deg, "10");  // the placement rule looks at NS and Distance only
    show(t);
    const int openings = view.tagMenuOpenings;
    view.answerTagMenu(c.choice);
    view.click(5, Tag);
    EXPECT_EQ(view.tagMenuOpenings, openings + 1);
    EXPECT_EQ(rows.currentRow(), 5);
    EXPECT_EQ(view.boxText(5, Tag), c.after);
    EXPECT_EQ(table.cell(5, Tag), c.before) << "only the box changes";
    EXPECT_TRUE(view.boxHasFocus(5, Tag));
    view.clickHeaderbox();
    EXPECT_EQ(table.cell(5, Tag), c.after);
  }
}

// NS and Distance count as filled by their text, not their worth: a Distance of "0" or an NS
// holding one blank is enough to refuse a Close or New Lot tag. The refusal shows a message and
// leaves the earlier "B" in the box.
TEST_F(EntryRowsTest, CloseAndNewLotTagsStandOnARowOfTheirOwn) {
  struct Case {
    const char* ns;
    const char* distance;
    TagMenuChoice choice;
    const char* message;
  } cases[] = {
      {"", "0", TagMenuChoice::Close, "The Close tag must be placed on a new line."},
      {"N", "", TagMenuChoice::Close, "The Close tag must be placed on a new line."},
      {" ", "", TagMenuChoice::NewLot, "The New Lot tag must be placed on a new line."},
      {"S", "100", TagMenuChoice::NewLot, "The New Lot tag must be placed on a new line."},
  };
  for (const auto& c : cases) {
    CourseTable t;
    t.setCell(5, NS, c.ns);
    t.setCell(5, Distance, c.distance);
    t.setCell(5, Tag, "B");
    show(t);
    view.answerTagMenu(c.choice);
    dialogs.expectMessage(c.message);
    view.click(5, Tag);
    EXPECT_EQ(view.boxText(5, Tag), "B") << c.message;
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
    // Moving to the heading takes the focus out of the tag box, so the next case's click enters it
    // anew.
    view.clickHeaderbox();
  }
}

TEST_F(EntryRowsTest, DoubleClickInTheFocusedTagBoxOpensTheMenuAgain) {
  show(tableOf({{"", "", "", "", "", "", "", "", "", ""}}));
  view.click(3, Tag);
  ASSERT_EQ(view.tagMenuOpenings, 1);
  // Row 0 now holds a row that would fail; the double-click must not check it.
  view.setBoxText(0, Deg, "45");
  view.answerTagMenu(TagMenuChoice::Origin);
  view.doubleClick(3, Tag);
  EXPECT_EQ(view.tagMenuOpenings, 2);
  EXPECT_EQ(view.boxText(3, Tag), "O");
  EXPECT_EQ(rows.currentRow(), 3);
  EXPECT_TRUE(dialogs.shown.empty());
  view.doubleClick(3, Deg);
  EXPECT_EQ(view.tagMenuOpenings, 2) << "only tag boxes have the menu";
}

// Box rows 0 to 3 show the column's hint, except that NS shows the row number once the table is
// scrolled. In the lower boxes tried here the row number replaces the hint, and the tag box of row
// 201 shows nothing.
TEST_F(EntryRowsTest, HintLineFollowsColumnRowAndScroll) {
  const std::string nsHint =
      "Enter main direction code: N = North; S = South (or E or W). Press any key to toggle between N and S.  "
      "For incremental values press + or -. ";
  const std::string degHint = "Enter the degrees (0 to 90) of the angle, or leave blank.";
  const std::string tagHint = "Select special option flags, e.g. Point-of-Beginning, Close, etc.";
  struct Case {
    // Table row, counted from zero, in the topmost boxes; a row number in the hint is s + row + 1,
    // so 191 and 9 give "Row 201".
    int s;
    int row;
    int col;
    std::string hint;
  } cases[] = {
      {0, 0, NS, nsHint},
      {0, 3, NS, nsHint},
      {0, 4, NS, "Row 5"},
      {1, 0, NS, "Row 2"},
      {1, 0, Deg, degHint},
      {191, 3, Deg, degHint},
      {191, 9, NS, "Row 201"},
      {191, 9, Sec, "Row 201"},
      {191, 9, LR, "Row 201"},
      {191, 9, Tag, ""},
      {20, 2, Tag, tagHint},
      {0, 4, Radius, "Row 5"},
      {0, 1, Sec, "Enter the seconds (0 to 59.999) of the angle, or leave blank.  Decimals are allowed."},
      {0, 2, EW, "Enter secondary direction code: E = East; W = West. Press any key."},
      {0, 3, Distance, "Enter distance (or arc length for curve). Mandatory if chord is not entered."},
      {5, 0, Chord, "Optional entry of the chord of a curve.  Mandatory if distance is not entered."},
      {0, 0, Radius, "For curves, enter radius of a circle. Input is mandatory for a curve."},
      {0, 0, LR, "Indicate orientation of curve.  L = Left; R = Right (default).  Press any key to toggle."},
      {0, 0, Min, "Enter the minutes (0 to 59.999) of the angle, or leave blank."},
  };
  for (const auto& c : cases) {
    view.scrollTo(c.s);
    view.hover(c.row, c.col);
    EXPECT_EQ(view.hint(), c.hint) << "s=" << c.s << " box " << c.row << "," << c.col;
  }
  view.hoverHeaderbox();
  EXPECT_EQ(view.hint(),
            "Type the heading (title, description of property, etc.).  The text will be printed on the map. ");
}

}  // namespace
}  // namespace quorvel::test
