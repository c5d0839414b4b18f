// What Insert puts into the table: only rows the entry rules accept, the
// refused calls left as empty rows with their problem; and the stated area
// beside the area of the rows.
#include <gtest/gtest.h>

#include "app/deed_insert.h"
#include "app/deed_text_form.h"
#include "editor/loaded_rows.h"

namespace quorvel {
namespace {

using deedtext::readDeedBytes;

CourseTable tableOf(const deedtext::DeedRows& rows) {
  CourseTable table;
  deedtext::putDeedRows(rows, table);
  return table;
}

struct RefusalCase {
  const char* name;
  const char* call;     // the second of three calls
  const char* problem;  // part of its refusal, "" when it goes in
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class InsertedRows : public ::testing::TestWithParam<RefusalCase> {};

// Whatever the middle call is, every row that goes in passes the entry
// rules, and the calls around it keep their rows.
TEST_P(InsertedRows, PassTheEntryRules) {
  const RefusalCase& c = GetParam();
  const std::string text =
      std::string("Beginning at a stake; thence N 10 E 100 feet; thence ") + c.call + "; thence S 80 W 50 feet.";
  const deedtext::DeedReading reading = readDeedBytes(text);
  ASSERT_EQ(reading.calls.size(), 3u) << c.name;
  const CheckedDeedRows checked = checkedDeedRows(reading, Unit::Feet);
  EXPECT_TRUE(rowsBreakingEntryRules(tableOf(checked.rows)).empty());
  EXPECT_EQ(checked.refused[0], "");
  EXPECT_EQ(checked.refused[2], "");
  EXPECT_EQ(checked.rows.rows[0].field(NS), "N");
  EXPECT_EQ(checked.rows.rows.back().field(Distance), "50");
  if (*c.problem) {
    EXPECT_NE(checked.refused[1].find(c.problem), std::string::npos) << checked.refused[1];
    EXPECT_EQ(checked.refusedCount, 1u);
    // The call leaves an empty row in its place.
    EXPECT_TRUE(checked.rows.rows[static_cast<size_t>(checked.rows.firstRow[1])].empty());
  } else {
    EXPECT_EQ(checked.refused[1], "");
    EXPECT_EQ(checked.refusedCount, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, InsertedRows,
    ::testing::Values(
        RefusalCase{"MinuteOf61",
                    "N 45\xC2\xB0"
                    "61' E 100 feet",
                    "Min 61"},
        RefusalCase{"BearingOf95", "South 95 degrees East 40 feet", "Deg 95"},
        RefusalCase{"SecondsOf60",
                    "N 45\xC2\xB0"
                    "30'60\" E 100 feet",
                    "Sec 60"},
        RefusalCase{"CurveWithoutItsSide", "along a curve having a radius of 300 feet, an arc length of 100 feet",
                    "LR"},
        RefusalCase{"CurveWithoutRadius", "along a curve to the right, an arc length of 100 feet", "Radius"},
        RefusalCase{"ArcLongerThanHalfTheCircle",
                    "along a curve to the right having a radius of 10 feet, an arc length of 100 feet", "Radius"},
        RefusalCase{"PlainCourse",
                    "S 45\xC2\xB0"
                    "30' E 100 feet",
                    ""},
        // The arc carries a tangent curve: its chord, which the rules want
        // with a bearing, is left out and the curve goes in.
        RefusalCase{"TangentCurveWithItsChord",
                    "along a curve to the right having a radius of 500.00 feet, an arc length of 109.08 feet and a "
                    "chord of 108.87 feet",
                    ""}));

// A non-tangent curve goes in as its tangent and its arc; the chord, which
// the arc gives (and which the reader found off), is left out of the row.
TEST(InsertedRows, AChordTheArcGivesIsLeftOut) {
  const deedtext::DeedReading reading = readDeedBytes(
      "Beginning at a stake; thence N 10 E 100 feet; thence along a non-tangent curve to the right having a radius "
      "of 500.00 feet, an arc length of 109.08 feet and a chord bearing N 30\xC2\xB0"
      "00'00\" E, 120.00 feet.");
  ASSERT_EQ(reading.calls.size(), 2u);
  EXPECT_NE(reading.calls[1].reason.find("the chord does not fit"), std::string::npos) << reading.calls[1].reason;
  const CheckedDeedRows checked = checkedDeedRows(reading, Unit::Feet);
  EXPECT_EQ(checked.refused[1], "");
  EXPECT_EQ(checked.rows.rows.back().field(Chord), "");
  EXPECT_EQ(checked.rows.rows.back().field(Distance), "109.08");
  EXPECT_EQ(checked.rows.rows.back().field(Radius), "500");
  EXPECT_TRUE(rowsBreakingEntryRules(tableOf(checked.rows)).empty());
}

// A refused tie keeps the point of beginning where the ties end.
TEST(InsertedRows, ARefusedTieKeepsThePointOfBeginning) {
  const deedtext::DeedReading reading = readDeedBytes(
      "Commencing at a corner; thence N 10\xC2\xB0"
      "75' E 25 feet to the point of beginning; thence N 0 E 100 feet; "
      "thence S 90 E 50 feet to the point of beginning.");
  const CheckedDeedRows checked = checkedDeedRows(reading, Unit::Feet);
  ASSERT_EQ(checked.refusedCount, 1u);
  const CourseRow& tie = checked.rows.rows[0];
  EXPECT_EQ(tie.field(NS), "");
  EXPECT_EQ(tie.field(Tag), "B");
}

TEST(DeedTextForm, ARefusedCallIsAProblemOfItsLineNotAnInsertedRow) {
  DeedTextForm form(Unit::Feet);
  form.setText(
      "Beginning at a stake; thence N 45\xC2\xB0"
      "61' E 100 feet; thence S 80 W 50 feet.");
  ASSERT_GE(form.lines().size(), 2u);
  const DeedFormLine& line = form.lines()[0];
  EXPECT_TRUE(line.uncertain);
  EXPECT_EQ(line.cells[ColNote].rfind("not inserted: the entry rules refuse its Min 61", 0), 0u) << line.cells[ColNote];
  EXPECT_TRUE(form.rows().rows[0].empty());
  EXPECT_NE(form.summary().find("1 call is left as an empty row"), std::string::npos) << form.summary();
}

struct AreaCase {
  const char* name;
  const char* statement;
  Unit unit;
  const char* shown;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class StatedArea : public ::testing::TestWithParam<AreaCase> {};

// A square of 208.71 feet (one acre, near enough), or of 100 metres (one
// hectare): the stated area beside the rows' own, in the stated unit.
TEST_P(StatedArea, IsShownBesideTheAreaOfTheRows) {
  const AreaCase& c = GetParam();
  const std::string side = c.unit == Unit::Meters ? "100 metres" : "208.71 feet";
  const std::string text = "Beginning at a stake; thence N 0 E " + side + "; thence N 90 E " + side +
                           "; thence S 0 E " + side + "; thence S 90 W " + side + " to the point of beginning, " +
                           c.statement + ".";
  DeedTextForm form(c.unit);
  form.setText(text);
  ASSERT_TRUE(form.reading().statedArea);
  EXPECT_NE(form.summary().find(c.shown), std::string::npos) << form.summary();
  // The area belongs to the description, not to the last call.
  EXPECT_FALSE(form.reading().calls.back().moreOrLess);
}

INSTANTIATE_TEST_SUITE_P(Units, StatedArea,
                         ::testing::Values(
                             // 208.71 squared is 43,559.86 square feet.
                             AreaCase{"Acres", "containing 1.00 acre, more or less", Unit::Feet,
                                      "Stated area: 1 acre; the rows enclose 1.0 acre."},
                             AreaCase{"SquareFeet", "containing 43,560 square feet", Unit::Feet,
                                      "Stated area: 43560 square feet; the rows enclose 43,559.86 square feet."},
                             AreaCase{"Hectares", "containing 1 hectare", Unit::Meters,
                                      "Stated area: 1 hectare; the rows enclose 1.0 hectare."},
                             // 10,000 square metres by the exact foot (a metre is
                             // 1 / 0.3048 ft): 107,639.10 square feet, 2.4711 acres.
                             AreaCase{"AcresFromMetres", "containing 2.47 acres", Unit::Meters,
                                      "Stated area: 2.47 acres; the rows enclose 2.4711 acres."}));

// Several lots, each with its stated area: each beside its own lot's rows,
// not the first lot's statement beside the whole traverse.
TEST(StatedArea, EachLotsBesideItsOwnRows) {
  DeedTextForm form(Unit::Feet);
  form.setText(
      "Lot 1: Beginning at a stake; thence N 0 E 208.71 feet; thence N 90 E 208.71 feet; thence S 0 E 208.71 feet; "
      "thence S 90 W 208.71 feet to the point of beginning, containing 1.00 acre.\n\nLot 2: Commencing at a "
      "stone; thence N 90 E 500 feet to the point of beginning; thence N 90 E 100 feet; thence N 0 E 100 feet; "
      "thence S 90 W 100 feet; thence S 0 E 100 feet to the point of beginning, containing 0.23 acres (10,000 "
      "square feet), more or less.");
  ASSERT_EQ(form.reading().statedAreas.size(), 2u);
  const std::string s = form.summary();
  EXPECT_NE(s.find("Lot 1: Stated area: 1 acre; the rows enclose 1.0 acre."), std::string::npos) << s;
  // 10,000 square feet: 0.2296 acres.
  EXPECT_NE(s.find("Lot 2: Stated area: 0.23 acres; the rows enclose 0.2296 acres."), std::string::npos) << s;
}

TEST(StatedArea, WithoutAFigureOnlyTheStatementShows) {
  EXPECT_EQ(areaComparison(deedtext::StatedArea{0.85, "acres", 0, 0, true}, std::nullopt, Unit::Feet),
            "Stated area: 0.85 acres.");
  EXPECT_EQ(areaComparison(deedtext::StatedArea{1, "square feet", 0, 0, false}, 1.0, Unit::Feet),
            "Stated area: 1 square foot; the rows enclose 1.0 square foot.");
  EXPECT_EQ(areaComparison(std::nullopt, 100.0, Unit::Feet), "");
}

}  // namespace
}  // namespace quorvel
