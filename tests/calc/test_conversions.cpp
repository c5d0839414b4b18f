/*
 * Checks the unit conversions at three levels: one typed value turned into clipboard text and a
 * result line, the focused entry field rewritten in place, and a whole course table multiplied by
 * one factor. Tables of cases test the text and rounding rules, and fakes for dialogs, clipboard,
 * labels and entry view stand around the commands that use them. A dialog's text and answer are
 * scripted before the command runs, so the expectation has to come first. Number formats differ by
 * level: a single or shortcut conversion keeps at least one decimal and at most four (66.0), while
 * a table cell is rounded to hundredths and loses its trailing zeros (660).
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/conversions.h"
#include "support/fake_clipboard.h"
#include "support/fake_entry_view.h"
#include "support/recording_labels.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using S = std::string;

// --- single conversions ---

struct ValueCase {
  UnitConversion kind;
  // The text exactly as typed. It returns unchanged in resultLine, while clipboard holds the
  // converted number alone, without a unit.
  std::string answer;
  std::string clipboard;
  std::string resultLine;
};

// googletest finds this overload by the argument's namespace, so it must stay beside ValueCase. A
// failing case then prints as its conversion name and quoted answer instead of raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << unitConversionInfo(c.kind).name << " \"" << c.answer << '"';
}

class ConvertValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConvertValue, ClipboardAndResultLine) {
  const ValueCase& c = GetParam();
  const CalcOutcome out = convertValue(c.kind, c.answer);
  EXPECT_EQ(out.clipboard, c.clipboard);
  EXPECT_EQ(out.resultLine, c.resultLine);
  // A successful conversion has nothing to tell the user, so no message may come with the two
  // texts.
  EXPECT_FALSE(out.message);
}

// The expected strings also pin the unit's spelling, which differs by entry: "feet" in lower case
// for chains to varas, "Feet" for yards and meters. A whole result keeps one decimal, as in 2 x 3
// = 6.0, and a negative answer is converted like any other.
INSTANTIATE_TEST_SUITE_P(Entries, ConvertValue,
                         ::testing::Values(
                             // 10 chains 5 links.
                             ValueCase{UnitConversion::Chains, "10.05", "663.3", "10.05 Chains = 663.3 feet"},
                             ValueCase{UnitConversion::Links, "5", "3.3", "5 Links = 3.3 feet"},
                             ValueCase{UnitConversion::Rods, "1", "16.5", "1 Rods = 16.5 feet"},
                             ValueCase{UnitConversion::Perches, "2", "33.0", "2 Perches = 33.0 feet"},
                             ValueCase{UnitConversion::Furlongs, "0.5", "330.0", "0.5 Furlongs = 330.0 feet"},
                             // 1 / 0.36 = 2.7777...: four decimals at most, rounded.
                             ValueCase{UnitConversion::Varas, "1", "2.7778", "1 Varas = 2.7778 feet"},
                             ValueCase{UnitConversion::Yards, "2", "6.0", "2 Yards = 6.0 Feet"},
                             ValueCase{UnitConversion::FeetToMeters, "3.281", "1.0", "3.281 Feet = 1.0 Meters"},
                             ValueCase{UnitConversion::MetersToFeet, "1", "3.281", "1 Meters = 3.281 Feet"},
                             // Four decimals at most: 0.135 / 3.281 = 0.041146.
                             ValueCase{UnitConversion::FeetToMeters, "0.135", "0.0411", "0.135 Feet = 0.0411 Meters"},
                             // The answer as typed, blanks included.
                             ValueCase{UnitConversion::Chains, " 10.05 ", "663.3", " 10.05  Chains = 663.3 feet"},
                             ValueCase{UnitConversion::Yards, "-1", "-3.0", "-1 Yards = -3.0 Feet"}));

// The whole answer has to read as a number. "12 ft" is not taken as 12, and "1,5" with a decimal
// comma is not taken as 1.
TEST(ConvertValue, AnswersThatAreNoNumberDoNothing) {
  for (const char* answer : {"", "   ", "abc", "12 ft", "1,5"}) {
    const CalcOutcome out = convertValue(UnitConversion::Chains, answer);
    EXPECT_TRUE(out.silent()) << answer;
  }
}

TEST(ConvertValue, CliNamesOfTheNineEntries) {
  const char* names[] = {"chains", "links", "rods",           "perches",       "furlongs",
                         "varas",  "yards", "feet-to-meters", "meters-to-feet"};
  // The count is asserted first because the loop below indexes both lists up to 8. The names stand
  // in the order of unitConversions(), so reordering that list breaks the match.
  ASSERT_EQ(unitConversions().size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(unitConversionNamed(names[i]), unitConversions()[i].kind) << names[i];
  // The lookup distinguishes case: "chains" is found and "Chains" is not.
  EXPECT_EQ(unitConversionNamed("Chains"), std::nullopt);
  EXPECT_EQ(unitConversionNamed("miles"), std::nullopt);
}

TEST(UnitConversionCommand, AsksWritesTheClipboardAndTheResultLine) {
  test::ScriptedDialogs dialogs;
  test::FakeClipboard clipboard;
  test::RecordingLabels labels;
  // Text already on the clipboard shows that the command replaces it rather than adding to it.
  clipboard.setText("old");
  // The prompt is written out in full here, so a change of wording in unitConversionPrompt shows
  // up in this test. The second run below takes its prompt from that function.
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
  // The fakes keep their state between the two runs. A count still at 1 therefore means that the
  // second run did not clear the clipboard, not even before it rejected the answer.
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
  // Members are initialized in the order of declaration, so view, table and dialogs must stay
  // above rows, which is built from them.
  EntryRows rows{view, table, dialogs, [] {}};
  void SetUp() override {
    // The view and the rows need each other. The rows get the view on construction, and the view
    // learns of the rows here, before a test clicks or types.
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
  // Clicking another field moves the focus away, and that is the moment the table is expected to
  // hold the converted text: 10.05 x 66 = 663.3.
  view.click(0, Radius);
  EXPECT_EQ(table.cell(0, Distance), "663.3");
}

TEST_F(Shortcut, FactorsOfTheThreeEntries) {
  EXPECT_EQ(shortcutText(ShortcutConversion::ChainsLinks, "1"), S("66.0"));
  EXPECT_EQ(shortcutText(ShortcutConversion::PerchesRods, "2"), S("33.0"));
  // 2.7777778, not 1 / 0.36: 100 varas are 277.77778 feet.
  EXPECT_EQ(shortcutText(ShortcutConversion::Varas, "100"), S("277.7778"));
  // This is the case that tells the factors apart. With four decimals at most, 100 varas read
  // 277.7778 either way, but 10000 / 0.36 would give 27777.7778 instead of 27777.778.
  EXPECT_EQ(shortcutText(ShortcutConversion::Varas, "10000"), S("27777.778"));
}

TEST_F(Shortcut, EmptyOrWordsOrNoFocusedFieldChangeNothing) {
  view.click(0, Distance);
  runShortcutConversion(ShortcutConversion::PerchesRods, rows, view);
  EXPECT_EQ(view.boxText(0, Distance), "");
  // A bearing field can have the focus too. Its letter is no number, so it stays; the typed "n" is
  // expected as "N" in the box.
  view.click(0, NS);
  view.type("n");
  runShortcutConversion(ShortcutConversion::Varas, rows, view);
  EXPECT_EQ(view.boxText(0, NS), "N");
  // With the focus in the header box no entry field is selected, so the command has nothing to
  // convert and must return without a message.
  view.clickHeaderbox();
  runShortcutConversion(ShortcutConversion::ChainsLinks, rows, view);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(table.cell(0, Distance), "");
}

// --- whole-table conversions ---

struct CellCase {
  const char* text;
  double factor;
  // No value means that the cell cannot be converted, either because the text is no number or
  // because the result in hundredths leaves the signed 32-bit range.
  std::optional<std::string> expected;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.text << "\" x " << c.factor; }

class ConvertedCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(ConvertedCell, HundredthsHalfToEven) {
  const CellCase& c = GetParam();
  EXPECT_EQ(convertedCell(c.text, c.factor), c.expected) << c.text << " x " << c.factor;
}

// The limits are not symmetric: -21474836.48 is -2147483648 hundredths and still fits, while the
// same number without the sign is one too many. Blanks around a number are dropped from the
// result, so " 2 " x 3 gives "6".
INSTANTIATE_TEST_SUITE_P(Cases, ConvertedCell,
                         ::testing::Values(CellCase{"10.05", 66, S("663.3")},  // not 663.30
                                           CellCase{"10", 66, S("660")},       // not 660.0
                                           CellCase{"1.5", 16.5, S("24.75")},
                                           // 0.005 x 66 x 100 = 33 hundredths.
                                           CellCase{"0.005", 66, S("0.33")},
                                           // Products that are exact halves: 0.045 x 3 x 100 = 13.5 -> 14;
                                           // 0.375 x 3 x 100 = 112.5 -> 112; 0.005 x 3 x 100 = 1.5 -> 2;
                                           // 0.082025 / 3.281 x 100 = 2.5 -> 2.
                                           CellCase{"0.045", 3, S("0.14")}, CellCase{"0.375", 3, S("1.12")},
                                           CellCase{"0.005", 3, S("0.02")}, CellCase{"0.082025", 1 / 3.281, S("0.02")},
                                           CellCase{"-0.375", 3, S("-1.12")}, CellCase{" 2 ", 3, S("6")},
                                           // The largest number of hundredths a signed 32-bit integer holds.
                                           CellCase{"21474836.47", 1, S("21474836.47")},
                                           CellCase{"21474836.48", 1, std::nullopt},
                                           CellCase{"-21474836.48", 1, S("-21474836.48")},
                                           CellCase{"1e8", 66, std::nullopt}, CellCase{"abc", 66, std::nullopt},
                                           CellCase{"1,5", 66, std::nullopt}));

struct Global : ::testing::Test {
  test::ScriptedDialogs dialogs;
  test::RecordingLabels labels;
  CourseTable table;
  // The counter and the list record the callbacks handed to ports. Tests read them to see how
  // often the display was refreshed and which unit was selected, or that neither happened.
  int refreshes = 0;
  std::vector<Unit> units;
  // Built from table, dialogs and labels, so it has to be declared after them.
  TableConversionPorts ports{
      table, dialogs, labels, nullptr, [this] { ++refreshes; }, [this](Unit u) { units.push_back(u); }};

  void SetUp() override {
    // Assigning keeps the table object that ports was set up with; only its contents change. Row 0
    // is a straight course, row 1 a curve with distance, chord and radius, row 2 a bearing without
    // lengths, and row 3 holds just a tag.
    table = test::tableOf({
        {"N", "45", "10", "20", "E", "10.05", "", "", "", "B"},
        {"", "", "", "", "", "2", "1.9", "1.5", "R", ""},
        {"S", "10", "", "", "W", "", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", "C"},
    });
  }
  // Scripts the confirmation question with the given answer, then runs the conversion and returns
  // whether it was carried out. The index must belong to an existing entry, since the pointer is
  // dereferenced right after the check.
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
  // The conversion to meters has an index of its own outside 0 to 5, so a loop over the six
  // conversions to feet does not reach it.
  EXPECT_EQ(globalConversionQuestion(*globalConversion(kGlobalFeetToMeters)),
            "This function will convert the entire table from Feet to Meters.  OK to proceed?");
  EXPECT_EQ(globalConversion(6), nullptr);
  EXPECT_EQ(globalConversion(-2), nullptr);
}

TEST_F(Global, ChainsToFeetConvertsDistancesChordsAndRadiiOnly) {
  // A leftover result in the label makes it visible that a conversion empties it, as its figure
  // belonged to the old lengths.
  labels.acresbox = "Gap = 0";
  EXPECT_TRUE(run(1));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
  EXPECT_EQ(dialogs.shown[0].title, "Global Conversion");
  EXPECT_EQ(labels.acresbox, "");
  EXPECT_EQ(table.cell(0, Distance), "663.3");
  EXPECT_EQ(table.cell(0, Chord), "");
  // Factor 66 on the curve's three lengths: 2 gives 132, 1.9 gives 125.4 and 1.5 gives 99. The
  // empty chord of row 0 stays empty and does not become 0.
  EXPECT_EQ(table.cell(1, Distance), "132");
  EXPECT_EQ(table.cell(1, Chord), "125.4");
  EXPECT_EQ(table.cell(1, Radius), "99");
  // Bearings and tags as they were.
  const char* row0[] = {"N", "45", "10", "20", "E"};
  // Columns count from 1 at NS, hence k - 1 for the array.
  for (int k = NS; k <= EW; ++k) EXPECT_EQ(table.cell(0, k), row0[k - 1]);
  EXPECT_EQ(table.cell(0, Tag), "B");
  EXPECT_EQ(table.cell(1, LR), "R");
  // One refresh serves the whole table, not one for each cell or row.
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(units, std::vector<Unit>{Unit::Feet});
}

// The table keeps no mark of having been converted. Entry 5 has the factor 3, so 10.05 becomes
// 30.15 and then 90.45.
TEST_F(Global, ConvertingTwiceMultipliesTwice) {
  run(5);
  run(5);
  EXPECT_EQ(table.cell(0, Distance), "90.45");  // 10.05 x 9
}

TEST_F(Global, FeetToMetersIsTheReverseAndSelectsMeters) {
  table.setCell(0, Distance, "3281");
  EXPECT_TRUE(run(kGlobalFeetToMeters));
  EXPECT_EQ(table.cell(0, Distance), "1000");
  EXPECT_EQ(table.cell(1, Radius), "0.46");  // 1.5 / 3.281 = 0.4572
  EXPECT_EQ(units, std::vector<Unit>{Unit::Meters});
}

TEST_F(Global, AnyAnswerButYesChangesNothing) {
  const CourseTable before = table;
  // The result is false for both answers, and the checks below cover the two runs together.
  for (Answer a : {Answer::No, Answer::Cancel}) EXPECT_FALSE(run(0, a));
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(table.row(r) == before.row(r));
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(units.empty());
}

// The last converted row is the row extent plus one, inclusive. With an extent of 2, row 3 goes
// from 1 to 3 and row 4 keeps its 1; writing to row 4 does not widen the extent.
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
  // Messages count rows from 1, so table row 2 is reported as Row 3. The text of the field is
  // quoted as it stands.
  dialogs.expectMessage("Row 3, Radius: \"12ft\" is not a number.  Nothing was converted.");
  EXPECT_FALSE(runGlobalConversion(g, ports));
  for (int r = 0; r < kTableRows; ++r) EXPECT_TRUE(table.row(r) == before.row(r)) << r;
  // Entry 0 of the shown list is the question and entry 1 the refusal, which has an empty title.
  EXPECT_EQ(dialogs.shown[1].icon, Icon::Exclamation);
  EXPECT_EQ(dialogs.shown[1].title, "");
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(units.empty());

  // The first obstacle has to go, or the run would stop at row 2 again and never reach the
  // oversized distance in row 3.
  table.setCell(2, Radius, "");
  table.setCell(3, Distance, "40000000");  // 40000000 x 66 x 100 does not fit
  dialogs.expectMessage(globalConversionQuestion(g), Answer::Yes);
  dialogs.expectMessage("Row 4, Distance: 40000000 is too large to convert.  Nothing was converted.");
  EXPECT_FALSE(runGlobalConversion(g, ports));
  // Row 0 comes before the failing row and could be converted. That it still reads 10.05 shows
  // that every product is checked before the first cell is written.
  EXPECT_EQ(table.cell(0, Distance), "10.05");
}

// A field of blanks counts as empty. It neither stops the conversion as "not a number" nor gets
// trimmed.
TEST_F(Global, FieldsOfBlanksAreLeftAlone) {
  table.setCell(2, Chord, "  ");
  EXPECT_TRUE(run(5));
  EXPECT_EQ(table.cell(2, Chord), "  ");
  EXPECT_EQ(table.cell(0, Distance), "30.15");
}

TEST_F(Global, TheEntriesAreTakenIntoTheTableFirst) {
  // The hook writes 7 at the moment it is called. The result 21 = 7 x 3 proves that it ran before
  // the cells were read; called later, it would leave a plain 7.
  ports.takeEntries = [this] { table.setCell(2, Distance, "7"); };
  run(5);
  EXPECT_EQ(table.cell(2, Distance), "21");
}

}  // namespace
}  // namespace quorvel
