// The check each column makes when its box is left, and what a refusal does
// to the focus, the colour and the write-back.
#include <gtest/gtest.h>

#include "editor/entry_rows_fixture.h"
#include "support/table_builder.h"

namespace quorvel::test {
namespace {

// One visit to a box on visible row 4. The message and stored vary independently: a refused angle
// is reported and still reaches the table, while a refused NS, Distance, Chord or Radius stays in
// the box.
struct LeaveCase {
  int col;
  const char* ns;   // the row's NS box
  const char* tag;  // the row's Tag box
  const char* text;
  const char* message;  // nullptr when accepted
  bool stored;          // the text reaches the table
};

const LeaveCase kLeaveCases[] = {
    {NS, "", "C", "N", "Entries cannot be made on a line with a 'C' or 'N' tag.", false},
    {NS, "", "N", "S", "Entries cannot be made on a line with a 'C' or 'N' tag.", false},
    {NS, "", "C", "", nullptr, true},
    {NS, "", "B", "N", nullptr, true},
    {Deg, "N", "", "1/2", "Invalid entry.", true},
    {Deg, "N", "", "95", "Invalid entry.", true},
    {Deg, "+", "", "95", nullptr, true},
    {Deg, "-", "", "370", nullptr, true},
    {Deg, "N", "", "90", nullptr, true},
    {Deg, "N", "", "  ", nullptr, true},
    {Deg, "N", "", "100,0", "Invalid entry.", true},  // reads 100
    {Deg, "N", "", "1,000", nullptr, true},           // reads 1
    {Min, "N", "", "60", "Invalid entry.", true},
    {Min, "N", "", "59.99", nullptr, true},
    {Min, "N", "", "5-", "Invalid entry.", true},
    {Sec, "N", "", "60.0", "Invalid entry.", true},
    {Sec, "N", "", "59.9999", nullptr, true},
    // Below 0: refused, naming the limit, and stored all the same as 95 is.
    {Deg, "N", "", "-5.53", "Invalid entry.  Degrees cannot be below 0.", true},
    {Deg, "+", "", "-5", "Invalid entry.  Degrees cannot be below 0.", true},
    {Min, "N", "", "-1", "Invalid entry.  Minutes cannot be below 0.", true},
    {Sec, "N", "", "-0.5", "Invalid entry.  Seconds cannot be below 0.", true},
    {Deg, "N", "", "-0", nullptr, true},
    {Distance, "", "N", "100", "Entries cannot be made on a line with a 'C' or 'N' tag.", false},
    {Distance, "", "C", "0", nullptr, true},
    {Distance, "", "N", "", nullptr, true},
    {Distance, "", "", "1x", "Invalid entry.", false},
    {Distance, "", "", "1,234.5", nullptr, true},
    {Distance, "", "", "1.000,5", "Invalid entry.", false},  // a comma after the point: no number
    {Deg, "N", "", "1.000,5", "Invalid entry.", true},
    {Distance, "", "", "ft", nullptr, true},  // reads 0: unchecked
    {Chord, "", "", "2q", "Invalid entry.", false},
    {Chord, "", "", "abc", nullptr, true},
    {Radius, "", "", "3..", "Invalid entry.", false},
    {Radius, "", "", "-40", nullptr, true},
    {EW, "", "C", "E", nullptr, true},
    {LR, "", "N", "L", nullptr, true},
    {Tag, "N", "", "C", nullptr, true},
};

TEST_F(EntryRowsTest, LeavingAFieldChecksItsText) {
  for (const auto& c : kLeaveCases) {
    SCOPED_TRACE(std::string("column ") + std::to_string(c.col) + " text \"" + c.text + "\"");
    CourseTable t;
    t.setCell(4, NS, c.ns);
    t.setCell(4, Tag, c.tag);
    show(t);
    view.click(4, c.col);
    view.overwrite(c.text);
    if (c.message) dialogs.expectMessage(c.message);
    view.clickHeaderbox();

    EXPECT_EQ(table.cell(4, c.col), c.stored ? c.text : (c.col == NS ? c.ns : ""));
    if (c.message) {
      ASSERT_FALSE(dialogs.shown.empty());
      EXPECT_EQ(dialogs.shown.back().icon, Icon::Exclamation);
      EXPECT_EQ(dialogs.shown.back().buttons, Buttons::OK);
      EXPECT_TRUE(view.boxHasFocus(4, c.col)) << "the focus comes back";
      EXPECT_EQ(view.color(4, c.col), kFocusYellow);
      EXPECT_EQ(view.boxText(4, c.col), c.text);
      EXPECT_EQ(rows.lastText() == c.text, c.stored);
    } else {
      EXPECT_EQ(view.focus().control, FakeEntryView::Control::Headerbox);
      EXPECT_EQ(view.color(4, c.col), columnColor(c.col));
      EXPECT_EQ(rows.lastText(), c.text);
    }
    // Mend the field so the next case starts from a box without the focus.
    if (view.boxHasFocus(4, c.col)) {
      view.overwrite("");
      view.clickHeaderbox();
    }
    ASSERT_EQ(view.focus().control, FakeEntryView::Control::Headerbox);
  }
}

TEST_F(EntryRowsTest, RefusedNumberStaysInTheBoxUntilMended) {
  view.click(0, Distance);
  view.type("12");
  view.overwrite("12ft");
  dialogs.expectMessage("Invalid entry.");
  view.type("\r");
  EXPECT_TRUE(view.boxHasFocus(0, Distance));
  EXPECT_EQ(rows.currentRow(), 0) << "the next row never got the focus";
  EXPECT_EQ(table.cell(0, Distance), "");
  EXPECT_EQ(view.color(1, NS), kFieldWhite);

  view.overwrite("12");
  view.type("\r");
  EXPECT_TRUE(view.boxHasFocus(1, NS));
  EXPECT_EQ(table.cell(0, Distance), "12");
}

TEST_F(EntryRowsTest, RefusedAngleIsStoredAndTheBoxIsEnteredAgain) {
  show(tableOf({{"N", "", "", "", "E", "", "", "", "", ""}}));
  view.click(0, Deg);
  view.type("1/2");
  dialogs.expectMessage("Invalid entry.");
  view.type("\r");
  EXPECT_TRUE(view.boxHasFocus(0, Deg));
  EXPECT_EQ(table.cell(0, Deg), "1/2");
  EXPECT_EQ(rows.focusText(), "1/2") << "a new visit of the box begins";
  EXPECT_EQ(view.color(0, Deg), kFocusYellow);
}

// The check looks at the text standing in NS, not at whether it was edited: the N is untouched,
// yet leaving NS is refused once the row's tag is C.
TEST_F(EntryRowsTest, TypedCloseTagIsAcceptedButThenRefusesTheRowsNS) {
  show(tableOf({{"N", "45", "", "", "E", "100", "", "", "", ""}}));
  view.click(0, Tag);
  view.type("c");
  view.click(0, NS);
  EXPECT_EQ(table.cell(0, Tag), "C");
  dialogs.expectMessage("Entries cannot be made on a line with a 'C' or 'N' tag.");
  view.click(0, Deg);
  EXPECT_TRUE(view.boxHasFocus(0, NS));
  EXPECT_EQ(view.color(0, NS), kFocusYellow);
}

}  // namespace
}  // namespace quorvel::test
