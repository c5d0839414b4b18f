#include <gtest/gtest.h>

#include "core/calc_error.h"
#include "core/curves.h"
#include "core/row_error.h"
#include "core/row_pass.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::Row;
using test::tableOf;

CourseList pass(const CourseTable& t, float* previous = nullptr) {
  Notices notices;
  CourseList list = rowPass(t, t.rowExtent() + 1, notices, previous);
  EXPECT_TRUE(notices.empty()) << notices.texts().front();
  return list;
}

TEST(RowPass, BearingsBecomeDirectionAngles) {
  struct Case {
    Row row;
    float angle;
  } cases[] = {
      {{"E", "", "", "", "", "1000", "", "", "", ""}, 0},
      {{"W", "", "", "", "", "1000", "", "", "", ""}, -180},
      {{"N", "", "", "", "", "10", "", "", "", ""}, -90},
      {{"N", "30", "", "", "", "10", "", "", "", ""}, -60},
      {{"N", "45", "", "", "E", "10", "", "", "", ""}, -45},
      {{"S", "45", "", "", "E", "10", "", "", "", ""}, 45},
      {{"S", "45", "", "", "W", "10", "", "", "", ""}, 135},
      {{"N", "45", "", "", "W", "10", "", "", "", ""}, -135},
      {{"E", "", "30", "", "", "10", "", "", "", ""}, 0.5f},  // minutes add to the 90 of E
      {{"N", "45", "30", "36", "E", "10", "", "", "", ""}, -44.49f},
      {{"S", "12.5ft", "", "", "W", "10", "", "", "", ""}, 102.5f},
  };
  for (const auto& c : cases) {
    CourseList list = pass(tableOf({c.row}));
    ASSERT_TRUE(list[0].angle.has_value()) << c.row[0];
    EXPECT_NEAR(*list[0].angle, c.angle, 1e-4) << c.row[0] << " " << c.row[1] << " " << c.row[4];
  }
}

TEST(RowPass, IncrementalAnglesAndContinuationRows) {
  CourseList plus =
      pass(tableOf({{"S", "45", "", "", "E", "10", "", "", "", ""}, {"+", "20", "", "", "", "10", "", "", "", ""}}));
  EXPECT_FLOAT_EQ(*plus[1].angle, 65);
  CourseList minus = pass(tableOf({{"S", "45", "", "", "E", "10", "", "", "", ""},
                                   {"-", "20", "", "", "", "10", "", "", "", ""},
                                   {"", "", "", "", "", "50", "", "", "", ""},
                                   {"", "", "", "", "", "", "", "", "", ""}}));
  EXPECT_FLOAT_EQ(*minus[1].angle, 25);
  EXPECT_FLOAT_EQ(*minus[2].angle, 25);  // only a distance: goes on in the same direction
  EXPECT_FALSE(minus[3].angle.has_value());
}

TEST(RowPass, NumbersSkipNewLotsAndBareBeginnings) {
  CourseList list = pass(tableOf({{"N", "", "", "", "", "10", "", "", "", ""},
                                  {"", "", "", "", "", "", "", "", "", "B"},       // shares number 1
                                  {"", "", "", "", "", "", "", "", "", ""},        // empty row: 2
                                  {"E", "", "", "", "", "10", "", "", "", "B"},    // with course: 3
                                  {"", "", "", "", "", "", "", "", "", "C"},       // 4
                                  {"", "", "", "", "", "", "", "", "", "N"},       // shares 4
                                  {"S", "", "", "", "", "10", "", "", "", ""}}));  // 5
  const int expected[] = {1, 1, 2, 3, 4, 4, 5};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(list[static_cast<size_t>(i)].number, expected[i]) << "row " << i;
  EXPECT_EQ(list.size(), 9u);  // rows 0 to RowExtent + 1, RowExtent being 7
}

TEST(RowPass, ChordOnlyCurveGetsItsArc) {
  float previous = 0;
  CourseList list = pass(tableOf({{"N", "45", "", "", "W", "", "300", "500", "L", ""}}), &previous);
  EXPECT_NEAR(std::stod(list[0].distance), 304.69265, 1e-3);
  EXPECT_FLOAT_EQ(*list[0].angle, -135);
  EXPECT_FLOAT_EQ(previous, -135);  // a curve with bearing leaves its chord bearing
}

TEST(RowPass, CurvesWithoutBearingContinueTangentially) {
  float previous = 0;
  CourseList list = pass(tableOf({{"S", "45", "", "", "W", "100", "", "", "", ""},
                                  {"", "", "", "", "", "500", "", "500", "R", ""},
                                  {"", "", "", "", "", "100", "", "200", "R", ""}}),
                         &previous);
  EXPECT_NEAR(*list[1].angle, 163.64789, 1e-4);
  EXPECT_NEAR(std::stod(list[1].chord), 479.42551, 1e-3);
  EXPECT_NEAR(*list[2].angle, 206.61972, 1e-4);
  EXPECT_NEAR(previous, 220.94367, 1e-4);

  CourseList tangent =
      pass(tableOf({{"N", "45", "", "", "W", "0", "", "", "", ""}, {"", "", "", "", "", "300", "", "200", "L", ""}}));
  EXPECT_NEAR(*tangent[1].angle, -177.97, 0.005);

  CourseList noSide =
      pass(tableOf({{"N", "45", "", "", "W", "0", "", "", "", ""}, {"", "", "", "", "", "300", "", "200", "X", ""}}));
  EXPECT_FALSE(noSide[1].angle.has_value());
}

TEST(Curves, ChordAndArcFigures) {
  EXPECT_NEAR(chordCalc(100, 100), 95.885, 5e-4);
  EXPECT_NEAR(chordCalc(500, 500), 479.42551, 1e-3);
  EXPECT_NEAR(arcCalc(500, 300), 304.69265, 1e-4);
  EXPECT_NEAR(arcCalc(100, 200), 311.36179, 1e-4);  // radius raised by 0.01 first
  EXPECT_THROW(arcCalc(100, 250), CalcError);
}

TEST(RowPass, ImpossibleChordNamesItsRowAndLeavesNoArc) {
  Notices notices;
  CourseTable t =
      tableOf({{"N", "", "", "", "", "100", "", "", "", ""}, {"N", "", "", "", "", "", "250", "100", "L", ""}});
  CourseList list = rowPass(t, t.rowExtent() + 1, notices);
  EXPECT_EQ(list[1].distance, "");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], (Notice{"Row 2, Chord: 250 is longer than the diameter of the curve (radius 100).",
                                Notice::Icon::Exclamation}));
}

// A direction beyond single precision is a failure naming the row and the
// field, not an infinity.
TEST(RowPass, OverflowingAngleNamesItsRowAndField) {
  struct Case {
    std::initializer_list<Row> rows;
    int row, field;
    const char* message;
  } cases[] = {
      {{{"+", "1e999", "", "", "", "10", "", "", "", ""}}, 0, Deg, "Row 1, Deg: 1e999 is too large."},
      {{{"N", "", "", "", "", "10", "", "", "", ""}, {"N", "10", " 1e999 ", "", "E", "10", "", "", "", ""}},
       1,
       Min,
       "Row 2, Min: 1e999 is too large."},
      // Turned on from the row before, each angle fits and the sum does not.
      {{{"+", "3e38", "", "", "", "10", "", "", "", ""}, {"+", "3e38", "", "", "", "10", "", "", "", ""}},
       1,
       Deg,
       "Row 2, Deg: 3e38 is too large."},
  };
  for (const Case& c : cases) {
    Notices notices;
    const CourseTable t = tableOf(c.rows);
    try {
      (void)rowPass(t, t.rowExtent() + 1, notices);
      ADD_FAILURE() << c.message << ": no failure";
    } catch (const RowError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.row(), c.row) << c.message;
      EXPECT_EQ(e.field(), c.field) << c.message;
    }
  }
}

}  // namespace
}  // namespace quorvel
