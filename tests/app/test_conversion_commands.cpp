// The Conversions menu's commands in the window: what each asks, and what
// the arithmetic's outcome puts on the clipboard, the result line and in
// message boxes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/conversion_commands.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/recording_labels.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using S = std::string;

struct Command : ::testing::Test {
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  test::RecordingLabels labels;
};

TEST_F(Command, ArcAsksPutsTheNumberOnTheClipboardAndWritesTheResultLine) {
  clipboard.setText("old");
  dialogs.expectInput(
      "Enter chord and radius, separated by a space,\r\ne.g. 150.35 250.50.\r\nThe result can be pasted from the "
      "clipboard.",
      "150.35 250.50");
  runCalculator(Calculator::Arc, dialogs, clipboard, labels);
  EXPECT_EQ(dialogs.inputTitles, std::vector<std::string>{"Give me Arc"});
  EXPECT_EQ(clipboard.clears, 1);
  EXPECT_EQ(clipboard.text(), "152.7034");
  EXPECT_EQ(labels.acresbox, "Arc Length  = 152.7034");
}

TEST_F(Command, PromptsAndTitlesOfTheOtherCalculators) {
  dialogs.expectInput(
      "Enter arc length and radius, separated by a space,\r\ne.g. 1800.35 1200.50.\r\nThe result can be pasted from "
      "the clipboard.",
      "");
  dialogs.expectInput("Enter arc length and radius (separated by a space).\r\nFor Example 50  26.96", "");
  dialogs.expectInput(
      "Enter chord length and radius (separated by a space). \r\nFor Example 50  75.50\r\n\r\nThe result will be the "
      "difference between the chord angle and the tangent angle. ",
      "");
  dialogs.expectInput("Enter angle (degrees, minutes, seconds) in the following format: dd mm ss.  Example 45 10 20",
                      "");
  for (Calculator c : {Calculator::Chord, Calculator::Angle, Calculator::Tangent, Calculator::Reciprocal})
    runCalculator(c, dialogs, clipboard, labels);
  EXPECT_EQ(dialogs.inputTitles,
            (std::vector<std::string>{"Give me Chord", "Conversion", "Conversion", "Reciprocal Angle"}));
  // Cancelled: nothing written anywhere.
  EXPECT_EQ(clipboard.clears, 0);
  EXPECT_EQ(labels.acresbox, "");
}

TEST_F(Command, RefusalsKeepTheClipboardAndTheResultLine) {
  clipboard.setText("152.7034");
  labels.acresbox = "Arc Length  = 152.7034";
  dialogs.expectInput(calculatorInfo(Calculator::Chord).prompt, "150.35");
  dialogs.expectMessage("Invlid entry)");
  runCalculator(Calculator::Chord, dialogs, clipboard, labels);
  dialogs.expectInput(calculatorInfo(Calculator::Arc).prompt, "abc def");
  runCalculator(Calculator::Arc, dialogs, clipboard, labels);
  EXPECT_EQ(clipboard.clears, 0);
  EXPECT_EQ(clipboard.text(), "152.7034");
  EXPECT_EQ(labels.acresbox, "Arc Length  = 152.7034");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
  EXPECT_EQ(dialogs.shown[0].title, "");  // the program's title
}

TEST_F(Command, AngleAndReciprocalLeaveTheClipboardAlone) {
  clipboard.setText("keep");
  dialogs.expectInput(calculatorInfo(Calculator::Angle).prompt, "50  26.96");
  runCalculator(Calculator::Angle, dialogs, clipboard, labels);
  EXPECT_EQ(labels.acresbox, "Angle = 106\xB0 15' 38.617''");
  dialogs.expectInput(calculatorInfo(Calculator::Reciprocal).prompt, "45 10 20");
  runCalculator(Calculator::Reciprocal, dialogs, clipboard, labels);
  EXPECT_EQ(labels.acresbox, "Reciprocal of 45 10 20 = 44  49  40");
  EXPECT_EQ(clipboard.text(), "keep");
  EXPECT_EQ(clipboard.clears, 0);
}

TEST_F(Command, TangentFailureEmptiesTheResultLineAndBeeps) {
  labels.acresbox = "Angle (difference) = 19\xB0 20' 13.64''";
  dialogs.expectInput(calculatorInfo(Calculator::Tangent).prompt, "200 50");
  runCalculator(Calculator::Tangent, dialogs, clipboard, labels);
  EXPECT_EQ(labels.acresbox, "");
  EXPECT_EQ(dialogs.beeps, 1);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(UnitConversionCommand, AsksWritesTheClipboardAndTheResultLine) {
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  test::RecordingLabels labels;
  clipboard.setText("old");
  dialogs.expectInput(
      "Enter Chains and Links.  For example 10 Chains and 5 links is entered as 10.05.\r\nThe result can be pasted "
      "from the clipboard.",
      "10.05");
  runUnitConversion(UnitConversion::Chains, dialogs, clipboard, labels);
  EXPECT_EQ(dialogs.inputTitles, std::vector<std::string>{"Conversion"});
  EXPECT_EQ(clipboard.clears, 1);
  EXPECT_EQ(clipboard.text(), "663.3");
  EXPECT_EQ(labels.acresbox, "10.05 Chains = 663.3 feet");

  // Letters only: clipboard and result line keep what they hold.
  dialogs.expectInput(unitConversionPrompt(UnitConversion::Varas), "many");
  runUnitConversion(UnitConversion::Varas, dialogs, clipboard, labels);
  EXPECT_EQ(clipboard.clears, 1);
  EXPECT_EQ(clipboard.text(), "663.3");
  EXPECT_EQ(labels.acresbox, "10.05 Chains = 663.3 feet");
  EXPECT_TRUE(dialogs.shown.empty());
}

// --- shortcut conversions ---

struct Shortcut : ::testing::Test {
  test::FakeEntryView view;
  test::ScriptedDialogs dialogs;
  CourseTable table;
  EntryRows rows{view, table, dialogs, [] {}};
  void SetUp() override {
    view.attach(rows);
    table.setRowExtent(10);
  }
};

TEST_F(Shortcut, ConvertsTheFocusedFieldAndTheTableTakesItWhenLeft) {
  view.click(0, Distance);
  view.type("10.05");
  runShortcutConversion(ShortcutConversion::ChainsLinks, rows, view);
  EXPECT_EQ(view.boxText(0, Distance), "663.3");
  EXPECT_TRUE(view.boxHasFocus(0, Distance));
  view.click(0, Radius);
  EXPECT_EQ(table.cell(0, Distance), "663.3");
}

TEST_F(Shortcut, FactorsOfTheThreeEntries) {
  EXPECT_EQ(shortcutText(ShortcutConversion::ChainsLinks, "1"), S("66.0"));
  EXPECT_EQ(shortcutText(ShortcutConversion::PerchesRods, "2"), S("33.0"));
  // 2.7777778, not 1 / 0.36: 100 varas are 277.77778 feet.
  EXPECT_EQ(shortcutText(ShortcutConversion::Varas, "100"), S("277.7778"));
  EXPECT_EQ(shortcutText(ShortcutConversion::Varas, "10000"), S("27777.778"));
}

TEST_F(Shortcut, EmptyOrWordsOrNoFocusedFieldChangeNothing) {
  view.click(0, Distance);
  runShortcutConversion(ShortcutConversion::PerchesRods, rows, view);
  EXPECT_EQ(view.boxText(0, Distance), "");
  view.click(0, NS);
  view.type("n");
  runShortcutConversion(ShortcutConversion::Varas, rows, view);
  EXPECT_EQ(view.boxText(0, NS), "N");
  view.clickHeaderbox();
  runShortcutConversion(ShortcutConversion::ChainsLinks, rows, view);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(table.cell(0, Distance), "");
}

// --- whole-table conversions ---

struct Global : ::testing::Test {
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  CourseTable table;
  int refreshes = 0;
  std::vector<Unit> units;
  TableConversionPorts ports{
      table, dialogs, labels, nullptr, [this] { ++refreshes; }, [this](Unit u) { units.push_back(u); }};

  void SetUp() override {
    table = test::tableOf({
        {"N", "45", "10", "20", "E", "10.05", "", "", "", "B"},
        {"", "", "", "", "", "2", "1.9", "1.5", "R", ""},
        {"S", "10", "", "", "W", "", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", "C"},
    });
  }
  bool run(int index, Answer answer = Answer::Yes) {
    const GlobalConversion* g = globalConversion(index);
    EXPECT_NE(g, nullptr);
    dialogs.expectMessage(globalConversionQuestion(*g), answer);
    return runGlobalConversion(*g, ports);
  }
};

TEST_F(Global, TheQuestionOfEachEntry) {
  const char* expected[] = {
      "This function will convert the entire table from Meters to Feet.  OK to proceed?",
      "This function will convert the entire table from Chains/Links (e.g. 250 Chains, 5 Links = 250.05) to Feet.  OK "
      "to proceed?",
      "This function will convert the entire table from Rods or Perches to Feet.  OK to proceed?",
      "This function will convert the entire table from Furlongs to Feet.  OK to proceed?",
      "This function will convert the entire table from Varas to Feet.  OK to proceed?",
      "This function will convert the entire table from Yards to Feet.  OK to proceed?",
  };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(globalConversionQuestion(*globalConversion(i)), expected[i]) << i;
  EXPECT_EQ(globalConversionQuestion(*globalConversion(kGlobalFeetToMeters)),
            "This function will convert the entire table from Feet to Meters.  OK to proceed?");
  EXPECT_EQ(globalConversion(6), nullptr);
  EXPECT_EQ(globalConversion(-2), nullptr);
}

TEST_F(Global, ChainsToFeetConvertsDistancesChordsAndRadiiOnly) {
  labels.acresbox = "Gap = 0";
  EXPECT_TRUE(run(1));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
  EXPECT_EQ(dialogs.shown[0].title, "Global Conversion");
  EXPECT_EQ(labels.acresbox, "");
  EXPECT_EQ(table.cell(0, Distance), "663.3");
  EXPECT_EQ(table.cell(0, Chord), "");
  EXPECT_EQ(table.cell(1, Distance), "132");
  EXPECT_EQ(table.cell(1, Chord), "125.4");
  EXPECT_EQ(table.cell(1, Radius), "99");
  // Bearings and tags as they were.
  const char* row0[] = {"N", "45", "10", "20", "E"};
  for (int k = NS; k <= EW; ++k) EXPECT_EQ(table.cell(0, k), row0[k - 1]);
  EXPECT_EQ(table.cell(0, Tag), "B");
  EXPECT_EQ(table.cell(1, LR), "R");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(units, std::vector<Unit>{Unit::Feet});
}

TEST_F(Global, ConvertingTwiceMultipliesTwice) {
  run(5);
  run(5);
  EXPECT_EQ(table.cell(0, Distance), "90.45");  // 10.05 x 9
}

TEST_F(Global, FeetToMetersIsTheReverseAndSelectsMeters) {
  // By the exact foot: 1000 ft is 304.8 m, 1.5 ft 0.4572 m (the factor 3.281
  // made 3281 ft exactly 1000 m; it is 1000.05 m).
  table.setCell(0, Distance, "1000");
  EXPECT_TRUE(run(kGlobalFeetToMeters));
  EXPECT_EQ(table.cell(0, Distance), "304.8");
  EXPECT_EQ(table.cell(1, Radius), "0.46");
  EXPECT_EQ(units, std::vector<Unit>{Unit::Meters});
}

TEST_F(Global, AnyAnswerButYesChangesNothing) {
  const CourseTable before = table;
  for (Answer a : {Answer::No, Answer::Cancel}) EXPECT_FALSE(run(0, a));
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(table.row(r) == before.row(r));
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(units.empty());
}

TEST_F(Global, RowsBeyondRowExtentPlusOneStayAsTheyAre) {
  table.setRowExtent(2);  // rows 0 to 3 are converted
  table.setCell(3, Distance, "1");
  table.setCell(4, Distance, "1");
  run(5);
  EXPECT_EQ(table.cell(3, Distance), "3");
  EXPECT_EQ(table.cell(4, Distance), "1");
}

TEST_F(Global, AFieldThatCannotBeConvertedStopsItBeforeAnythingChanges) {
  table.setCell(2, Radius, "12ft");
  const CourseTable before = table;
  const GlobalConversion& g = *globalConversion(1);
  dialogs.expectMessage(globalConversionQuestion(g), Answer::Yes);
  dialogs.expectMessage("Row 3, Radius: \"12ft\" is not a number.  Nothing was converted.");
  EXPECT_FALSE(runGlobalConversion(g, ports));
  for (int r = 0; r < kTableRows; ++r) EXPECT_TRUE(table.row(r) == before.row(r)) << r;
  EXPECT_EQ(dialogs.shown[1].icon, Icon::Exclamation);
  EXPECT_EQ(dialogs.shown[1].title, "");
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(units.empty());

  table.setCell(2, Radius, "");
  table.setCell(3, Distance, "40000000");  // 40000000 x 66 x 100 does not fit
  dialogs.expectMessage(globalConversionQuestion(g), Answer::Yes);
  dialogs.expectMessage("Row 4, Distance: 40000000 is too large to convert.  Nothing was converted.");
  EXPECT_FALSE(runGlobalConversion(g, ports));
  EXPECT_EQ(table.cell(0, Distance), "10.05");
}

TEST_F(Global, FieldsOfBlanksAreLeftAlone) {
  table.setCell(2, Chord, "  ");
  EXPECT_TRUE(run(5));
  EXPECT_EQ(table.cell(2, Chord), "  ");
  EXPECT_EQ(table.cell(0, Distance), "30.15");
}

TEST_F(Global, TheEntriesAreTakenIntoTheTableFirst) {
  ports.takeEntries = [this] { table.setCell(2, Distance, "7"); };
  run(5);
  EXPECT_EQ(table.cell(2, Distance), "21");
}

}  // namespace
}  // namespace quorvel
