#include <gtest/gtest.h>

#include <array>

#include "editor/row_check.h"
#include "support/scripted_dialogs.h"

namespace quorvel {
namespace {

// Ten entry rows of ten texts, as the editor shows them.
class FakeRows : public EntryRowAccess {
 public:
  std::array<std::array<std::string, 10>, 10> box;
  int scroll = 0;
  int focusRow = -1, focusedField = 0;
  std::string last, focus;

  std::string fieldText(int r, int k) const override { return box[r][k - 1]; }
  int scrollValue() const override { return scroll; }
  void focusField(int r, int k) override {
    focusRow = r;
    focusedField = k;
  }
  void setFieldText(int r, int k, const std::string& t) override { box[r][k - 1] = t; }
  const std::string& lastText() const override { return last; }
  const std::string& focusText() const override { return focus; }

  void setRow(int r, std::array<std::string, 10> fields) { box[r] = std::move(fields); }
};

struct Case {
  std::array<std::string, 10> row;
  const char* message;  // "" when the row passes
  int focus;            // field the focus goes to, 0 when it stays
  Icon icon;
};

TEST(TestAll, ChecksInOrderWithMessagesAndFocus) {
  const Case cases[] = {
      {{"+", "120", "", "", "", "10", "", "", "", ""}, "", 0, Icon::None},
      {{"N", "120", "", "", "E", "10", "", "", "", ""}, "Invalid value in angle fields.", Deg, Icon::Exclamation},
      {{"N", "45", "", "", "", "10", "", "", "", ""}, "Please specify the East-West direction.", EW, Icon::Exclamation},
      {{"-", "45", "", "", "", "10", "", "", "", ""}, "", 0, Icon::None},
      {{"", "45", "", "", "E", "10", "", "", "", ""},
       "Please specify the North-South direction.",
       NS,
       Icon::Exclamation},
      {{"N", "90", "", "", "E", "10", "", "", "", ""}, "", 0, Icon::None},
      {{"N", "90", "", "1", "E", "10", "", "", "", ""}, "Invalid value in angle fields.", Deg, Icon::Exclamation},
      {{"N", "10", "59.9995", "", "E", "10", "", "", "", ""}, "Invalid value in angle fields.", 0, Icon::None},
      {{"+", "95", "75", "", "", "10", "", "", "", ""}, "Invalid value in angle fields.", 0, Icon::None},
      {{"N", "10", "", "", "E", "10", "", "100", "", ""},
       "Left/Right direction of curve must be specified.",
       LR,
       Icon::Exclamation},
      {{"N", "10", "", "", "E", "10", "", "", "L", ""}, "Radius must be specified.", Radius, Icon::Exclamation},
      {{"N", "10", "", "", "E", "10", "", "-50", "L", ""}, "", 0, Icon::None},
      {{"", "", "", "", "", "0", "0", "700", "L", "C"}, "", 0, Icon::None},
      {{"", "", "", "", "", "0", "0", "700", "L", ""},
       "For curves either the distance or the chord must be specified.",
       Distance,
       Icon::Exclamation},
      {{"", "", "", "", "", "", "50", "700", "L", ""},
       "If you use chords you must specify the angle.",
       NS,
       Icon::Exclamation},
      {{"", "", "", "", "", "315", "", "100", "L", ""},
       "Distance is too long for given radius.",
       Radius,
       Icon::Exclamation},
      {{"", "", "", "", "", "314", "", "100", "L", ""}, "", 0, Icon::None},
      {{"N", "", "", "", "", "", "201", "100", "L", ""},
       " Chord is too long for given radius",
       Chord,
       Icon::Exclamation},
      {{"N", "", "", "", "", "100", "95.88", "100", "L", ""}, "", 0, Icon::None},
      {{"", "", "", "", "", "", "", "", "", ""}, "", 0, Icon::None},
  };
  for (const Case& c : cases) {
    FakeRows rows;
    rows.setRow(3, c.row);
    CourseTable table;
    test::ScriptedDialogs dialogs;
    if (*c.message) dialogs.expectMessage(c.message);
    int redraws = 0;
    const bool passed = testAll(3, rows, table, dialogs, [&] { ++redraws; });
    SCOPED_TRACE(c.row[0] + "|" + c.row[1] + "|" + c.row[2] + "|" + c.row[5] + "|" + c.row[7]);
    EXPECT_EQ(passed, !*c.message);
    EXPECT_EQ(rows.focusedField, c.focus);
    if (*c.message) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].icon, c.icon);
      EXPECT_EQ(dialogs.shown[0].buttons, Buttons::OK);
    }
    EXPECT_EQ(redraws, 0);  // lastText equals focusText: nothing was changed
  }
}

const char* kChordQuestion =
    "Chord is incorrect based on radius and distance given.  Correct chord is 95.89.  If you press 'Yes' "
    "then your input will be substituted with correct value, otherwise the chord value will be deleted.";

TEST(TestAll, OffersTheCorrectChord) {
  for (Answer answer : {Answer::Yes, Answer::No}) {
    FakeRows rows;
    rows.scroll = 20;
    rows.setRow(2, {"N", "", "", "", "", "100", "90", "100", "L", ""});
    rows.last = "90";
    rows.focus = "";
    CourseTable table;
    test::ScriptedDialogs dialogs;
    dialogs.expectMessage(kChordQuestion, answer);
    int redraws = 0;
    EXPECT_TRUE(testAll(2, rows, table, dialogs, [&] { ++redraws; }));
    const std::string expected = answer == Answer::Yes ? "95.89" : "";
    EXPECT_EQ(rows.box[2][Chord - 1], expected);
    EXPECT_EQ(table.cell(22, Chord), expected);
    EXPECT_EQ(dialogs.shown.at(0).buttons, Buttons::YesNo);
    EXPECT_EQ(dialogs.shown.at(0).icon, Icon::Exclamation);
    EXPECT_EQ(rows.focusedField, 0);  // the focus does not move
    EXPECT_EQ(redraws, 1);            // the field left last was changed
  }
}

TEST(TestAll, AChordOffByMoreThanAThousandthAsks) {
  // Radius 100, arc 100: the chord is 200 sin(0.5) = 95.8851, so the
  // tolerance is 0.0959.
  const struct {
    const char* chord;
    bool asks;
  } cases[] = {
      {"95.80", false}, {"95.93", false}, {"95.78", true},  // 0.11 % under
      {"95.99", true},                                      // 0.11 % over
      {"96.36", true},                                      // 0.5 % over
      {"95.41", true},                                      // 0.5 % under
      {"96.84", true},                                      // 1 % over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chord);
    FakeRows rows;
    rows.setRow(0, {"N", "", "", "", "", "100", c.chord, "100", "L", ""});
    CourseTable table;
    test::ScriptedDialogs dialogs;
    if (c.asks) dialogs.expectMessage(kChordQuestion, Answer::Yes);
    EXPECT_TRUE(testAll(0, rows, table, dialogs, [] {}));
    EXPECT_TRUE(dialogs.allConsumed());
    EXPECT_EQ(dialogs.shown.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(rows.box[0][Chord - 1], c.asks ? "95.89" : c.chord);
  }
}

TEST(TestAll, OverflowingNumbersFailWithoutCrashing) {
  FakeRows rows;
  rows.setRow(0, {"N", "", "", "", "", "1e999", "5", "1e999", "L", ""});
  CourseTable table;
  test::ScriptedDialogs dialogs;
  dialogs.expectMessage("Overflow");
  EXPECT_FALSE(testAll(0, rows, table, dialogs, [] {}));
  // A radius too small for single precision leaves the chord check nothing
  // to divide by.
  rows.setRow(0, {"N", "", "", "", "", "1e-50", "1e-50", "1e-50", "L", ""});
  dialogs.expectMessage("Error in chord calc");
  EXPECT_FALSE(testAll(0, rows, table, dialogs, [] {}));
}

}  // namespace
}  // namespace quorvel
