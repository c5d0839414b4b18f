// Keys typed into the entry boxes: letter toggles, number filtering, Enter
// and Tab navigation, the Insert key.
#include <gtest/gtest.h>

#include "editor/entry_rows_fixture.h"
#include "support/table_builder.h"

namespace quorvel::test {
namespace {

// A column's own letters set it, in either case. Any other key, Backspace included, steps it: NS
// goes from N to S and from anything else to N, EW from E to W and otherwise to E, LR from R to L
// and otherwise to R. In Tag it clears the box. The same letter can do either: 'n' sets N in NS
// but turns E into W in EW.
TEST_F(EntryRowsTest, LetterColumnsSetOrToggleTheirLetter) {
  struct Case {
    int col;
    const char* before;
    char key;
    const char* after;
  } cases[] = {
      {NS, "", 's', "S"},  {NS, "S", 'x', "N"},  {NS, "N", 'x', "S"},  {NS, "", 'x', "N"},     {NS, "+", 'q', "N"},
      {NS, "N", '+', "+"}, {NS, "S", '-', "-"},  {NS, "", 'e', "E"},   {NS, "", 'W', "W"},     {NS, "S", '\b', "N"},
      {NS, "N", '1', "S"}, {EW, "", 'q', "E"},   {EW, "E", 'q', "W"},  {EW, "W", 'q', "E"},    {EW, "W", 'e', "E"},
      {EW, "E", 'w', "W"}, {EW, "E", 'n', "W"},  {LR, "", 'q', "R"},   {LR, "R", 'q', "L"},    {LR, "L", 'q', "R"},
      {LR, "R", 'l', "L"}, {LR, "L", 'r', "R"},  {Tag, "B", 'q', ""},  {Tag, "", 'c', "C"},    {Tag, "B", 'n', "N"},
      {Tag, "", 'b', "B"}, {Tag, "C", 'o', "O"}, {Tag, "O", '\b', ""}, {Tag, "N", '\xe9', ""},
  };
  for (const auto& c : cases) {
    // The box is filled while the focus is elsewhere, so the click starts a fresh visit. Tag cases
    // come last because a C or N left in row 6 would make leaving a filled NS box raise a message.
    view.clickHeaderbox();
    view.setBoxText(6, c.col, c.before);
    view.click(6, c.col);
    view.type(std::string(1, c.key));
    EXPECT_EQ(view.boxText(6, c.col), c.after) << "column " << c.col << " \"" << c.before << "\" + " << c.key;
  }
  EXPECT_EQ(dialogs.beeps, 0);
}

// The filter judges single characters, not the whole text, so the accepted string fits in the box
// although it is no number. Backspace gets through the filter; Escape and the non-ASCII byte do
// not.
TEST_F(EntryRowsTest, NumberColumnsTakeOnlyNumberCharacters) {
  const std::string accepted = "0123456789+,-./";
  const std::string refused = "aeE x*;'\x1b\xb0";
  for (int k : {Deg, Min, Sec, Distance, Chord, Radius}) {
    view.click(2, k);
    view.type(accepted);
    EXPECT_EQ(view.boxText(2, k), accepted) << "column " << k;
    view.type("\b\b");
    EXPECT_EQ(view.boxText(2, k), accepted.substr(0, accepted.size() - 2)) << "Backspace in column " << k;
    // The beep count runs on across the columns, so each column compares the difference: ten
    // refused characters, ten beeps.
    const int beepsBefore = dialogs.beeps;
    view.type(refused);
    EXPECT_EQ(view.boxText(2, k), accepted.substr(0, accepted.size() - 2)) << "column " << k;
    EXPECT_EQ(dialogs.beeps - beepsBefore, static_cast<int>(refused.size())) << "column " << k;
    // The mixed text would be refused when the next column is clicked, so the box is emptied
    // first.
    view.setBoxText(2, k, "");
  }
}

// The Radius box decides where Distance leads. Empty or "0" means a straight course, and the focus
// skips to NS of the next row; "50" leads through Chord, Radius and LR first. Tab must give the
// same targets as Enter.
TEST_F(EntryRowsTest, EnterAndTabMoveInDeedOrder) {
  struct Case {
    int row;
    int col;
    const char* radius;
    BoxId target;
  } cases[] = {
      {0, NS, "", {0, Deg}},         {0, Deg, "", {0, Min}},
      {0, Min, "", {0, Sec}},        {0, Sec, "", {0, EW}},
      {0, EW, "", {0, Distance}},    {0, Distance, "", {1, NS}},
      {0, Distance, "0", {1, NS}},   {3, Distance, "50", {3, Chord}},
      {3, Chord, "50", {3, Radius}}, {3, Radius, "50", {3, LR}},
      {4, LR, "", {5, NS}},          {8, Tag, "", {9, NS}},
  };
  for (const char* key : {"\r", "\t"}) {
    for (const auto& c : cases) {
      view.clickHeaderbox();
      for (int i = 0; i < kVisibleRows; ++i) view.setBoxText(i, Radius, "");
      view.setBoxText(c.row, Radius, c.radius);
      view.click(c.row, c.col);
      view.type(key);
      // The extra parentheses keep the macro from splitting the braced value at its commas.
      EXPECT_EQ(view.focus(), (FakeEntryView::Focus{FakeEntryView::Control::Box, c.target}))
          << "from " << c.row << "," << c.col << " radius \"" << c.radius << "\"";
    }
  }
}

// Row 9 has no visible row below it. Distance without a radius and LR then show the message and
// keep the focus, Tag keeps it silently, and Distance with a radius still moves on to Chord within
// the row.
TEST_F(EntryRowsTest, EnterOnTheLastVisibleRow) {
  struct Case {
    int col;
    const char* radius;
    bool message;
    BoxId stays;
  } cases[] = {
      {Distance, "", true, {9, Distance}},
      {LR, "", true, {9, LR}},
      {Tag, "", false, {9, Tag}},
      {Distance, "20", false, {9, Chord}},
  };
  for (const auto& c : cases) {
    view.clickHeaderbox();
    view.setBoxText(9, Radius, c.radius);
    view.click(9, c.col);
    if (c.message) dialogs.expectMessage("Please use scroll bar to add additional rows.");
    view.type("\r");
    EXPECT_EQ(view.focus(), (FakeEntryView::Focus{FakeEntryView::Control::Box, c.stays})) << "column " << c.col;
  }
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
}

TEST_F(EntryRowsTest, InsertKeyInNSInsertsARowFromTheTable) {
  CourseTable t;
  for (int r = 0; r < 30; ++r) t.setCell(r, Distance, std::to_string(r));
  t.setRowExtent(30);
  show(t, 10);
  view.click(3, NS);  // table row 13
  view.type("n");     // typed, not yet stored
  view.pressInsertKey();

  EXPECT_EQ(table.cell(13, Distance), "");
  EXPECT_EQ(table.cell(14, Distance), "13");
  EXPECT_EQ(table.cell(12, Distance), "12");
  EXPECT_EQ(table.rowExtent(), 31);
  EXPECT_EQ(view.boxText(3, NS), "") << "the typed text gives way to the refilled row";
  EXPECT_EQ(view.boxText(4, Distance), "13");
  EXPECT_TRUE(view.boxHasFocus(3, NS));
  view.clickHeaderbox();
  expectBoxesMatchTable("after leaving the inserted row");
}

TEST_F(EntryRowsTest, InsertKeyOutsideNSDoesNothing) {
  show(tableOf({{"N", "45", "", "", "E", "10", "", "", "", ""}}));
  const CourseTable before = table;
  for (int k = Deg; k <= Tag; ++k) {
    view.click(0, k);
    view.pressInsertKey();
  }
  view.clickHeaderbox();
  for (int r = 0; r < 3; ++r) EXPECT_EQ(table.row(r), before.row(r)) << "row " << r;
  EXPECT_EQ(table.rowExtent(), before.rowExtent());
}

}  // namespace
}  // namespace quorvel::test
