// The legal description of small hand-made tables, compared with the texts
// worked out by hand: bearings and curve data from the geometry, the area of
// the figure with its curve segment, the wording of each style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/row_pass.h"
#include "io/samples.h"
#include "output/legal_description.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::tableOf;

LegalDescription describe(CourseTable table, Unit unit, DescriptionStyle style) {
  Notices notices;
  table.getHighest();
  const CourseList list = rowPass(table, table.rowExtent() + 1, notices);
  EXPECT_TRUE(notices.empty()) << notices.texts().front();  // the row pass has nothing to say for these tables
  return legalDescription(table, list, unit, style);
}

// A tie to the point of beginning, a typed bearing, a tangent curve given by
// its arc, seconds with decimals, an angle turned to the right and a closing
// row. Worked out by hand: the curve turns 100 / 500 radians (11°27'33") from
// N 45°30' E, its chord bears N 51°13'46" E and is 2 x 500 sin(0.1) = 99.83;
// +90° from S 12°30'45.25" E is S 77°29'14.75" W; the closing course runs
// N 38°22'52" W 84.73 back to the point of beginning; the area is the
// polygon's 29,307.21 plus the curve's segment 500² / 2 (0.2 - sin 0.2) =
// 166.33.
CourseTable handMadeLot() {
  return tableOf({
      {"N", "89", "12", "08", "E", "52.40", "", "", "", "B"},
      {"N", "45", "30", "00", "E", "150.25", "", "", "", ""},
      {"", "", "", "", "", "100", "", "500", "R", ""},
      {"S", "12", "30", "45.25", "E", "200", "", "", "", ""},
      {"+", "90", "", "", "", "180", "", "", "", ""},
      {"", "", "", "", "", "", "", "", "", "C"},
  });
}

TEST(LegalDescription, AHandMadeLotInEachStyle) {
  struct Case {
    DescriptionStyle style;
    std::string text;
  } cases[] = {
      {DescriptionStyle::Words,
       "Commencing at a point; thence North 89 degrees 12 minutes 08 seconds East, a distance of 52.40 feet to the "
       "point of beginning; thence North 45 degrees 30 minutes 00 seconds East, a distance of 150.25 feet to a point; "
       "thence along a curve to the right having a radius of 500.00 feet, a central angle of 11 degrees 27 minutes 33 "
       "seconds, an arc length of 100.00 feet, a chord bearing of North 51 degrees 13 minutes 46 seconds East and a "
       "chord of 99.83 feet to a point; thence South 12 degrees 30 minutes 45.25 seconds East, a distance of 200.00 "
       "feet to a point; thence South 77 degrees 29 minutes 15 seconds West, a distance of 180.00 feet to a point; "
       "thence North 38 degrees 22 minutes 52 seconds West, a distance of 84.73 feet to the point of beginning, "
       "containing 0.68 acres (29,474 square feet), more or less."},
      {DescriptionStyle::Symbols,
       "Commencing at a point; thence North 89\xB0"
       "12'08\" East, a distance of 52.40 feet to the point of beginning; thence North 45\xB0"
       "30'00\" East, a distance of 150.25 feet to a point; thence along a curve to the right having a radius of "
       "500.00 feet, a central angle of 11\xB0"
       "27'33\", an arc length of 100.00 feet, a chord bearing of North 51\xB0"
       "13'46\" East and a chord of 99.83 feet to a point; thence South 12\xB0"
       "30'45.25\" East, a distance of 200.00 feet to a point; thence South 77\xB0"
       "29'15\" West, a distance of 180.00 feet to a point; thence North 38\xB0"
       "22'52\" West, a distance of 84.73 feet to the point of beginning, containing 0.68 acres (29,474 square "
       "feet), more or less."},
      {DescriptionStyle::Abbreviated,
       "COM AT A POINT; TH N 89 DEG 12' 08\" E 52.40 FT TO THE POB; TH N 45 DEG 30' 00\" E 150.25 FT; TH ALG A "
       "CURVE TO THE RT, RAD 500.00 FT, DELTA 11 DEG 27' 33\", ARC 100.00 FT, CHD BRG N 51 DEG 13' 46\" E, CHD 99.83 "
       "FT; TH S 12 DEG 30' 45.25\" E 200.00 FT; TH S 77 DEG 29' 15\" W 180.00 FT; TH N 38 DEG 22' 52\" W 84.73 FT "
       "TO THE POB, CONTAINING 0.68 AC (29,474 SQ FT), MORE OR LESS."},
  };
  for (const Case& c : cases) {
    const LegalDescription d = describe(handMadeLot(), Unit::Feet, c.style);
    EXPECT_EQ(d.failure, "");
    ASSERT_EQ(d.lots.size(), 1u);
    EXPECT_EQ(d.lots[0], c.text);
  }
}

// Two lots in metres. The second starts at the point of origin, the start of
// the traverse, where the first commences: the text names it there. Each lot
// has a tie to a point of beginning of its own and closes on it; the closing
// lengths keep the three decimals the table's distances hold. The second
// lot's closing course: 60 west and 50 south, S 50°11'40" W 78.102; its area
// the triangle of 60 x 50 / 2.
TEST(LegalDescription, TwoLotsInMetresNameThePointBothStartFrom) {
  const CourseTable table = tableOf({
      {"E", "", "", "", "", "100.000", "", "", "", "B"},
      {"N", "", "", "", "", "100.000", "", "", "", ""},
      {"E", "", "", "", "", "100.000", "", "", "", ""},
      {"S", "", "", "", "", "100.000", "", "", "", ""},
      {"", "", "", "", "", "", "", "", "", "C"},
      {"", "", "", "", "", "", "", "", "", "N"},
      {"S", "", "", "", "", "50.000", "", "", "", "B"},
      {"E", "", "", "", "", "60.000", "", "", "", ""},
      {"N", "", "", "", "", "50.000", "", "", "", ""},
      {"", "", "", "", "", "", "", "", "", "C"},
  });
  const LegalDescription d = describe(table, Unit::Meters, DescriptionStyle::Words);
  ASSERT_EQ(d.lots.size(), 2u);
  EXPECT_EQ(
      d.lots[0],
      "Lot 1: Commencing at a point, hereinafter called Point A; thence East, a distance of 100.000 meters to the "
      "point of beginning; thence North, a distance of 100.000 meters to a point; thence East, a distance of "
      "100.000 meters to a point; thence South, a distance of 100.000 meters to a point; thence West, a distance "
      "of 100.000 meters to the point of beginning, containing 1.00 hectares (10,000 square meters), more or "
      "less.");
  EXPECT_EQ(d.lots[1],
            "Lot 2: Commencing at Point A; thence South, a distance of 50.000 meters to the point of beginning; thence "
            "East, a distance of 60.000 meters to a point; thence North, a distance of 50.000 meters to a point; "
            "thence South 50 degrees 11 minutes 40 seconds West, a distance of 78.102 meters to the point of "
            "beginning, containing 0.15 hectares (1,500 square meters), more or less.");
  EXPECT_EQ(descriptionText(d, "\r\n"), d.lots[0] + "\r\n\r\n" + d.lots[1] + "\r\n");
}

// Demonstration sample 6: the first lot is only ties, from the start to the
// point of origin and on to the point of beginning; the second starts at the
// point of origin and closes on the first lot's point of beginning. Neither
// encloses a figure of its own: no area is stated.
TEST(LegalDescription, ALotThatClosesOnAnotherLotsPointOfBeginning) {
  CourseTable table;
  loadSample(6, table);
  const LegalDescription d = describe(table, Unit::Feet, DescriptionStyle::Symbols);
  ASSERT_EQ(d.lots.size(), 2u);
  EXPECT_EQ(d.lots[0],
            "Lot 1: Commencing at a point; thence South, a distance of 100.00 feet to a point, hereinafter called "
            "Point A; thence South 45\xB0"
            "00'00\" East, a distance of 75.00 feet to the point of beginning.");
  EXPECT_EQ(d.lots[1],
            "Lot 2: Beginning at Point A; thence South 45\xB0"
            "00'00\" West, a distance of 75.00 feet to a point; thence East, a distance of 106.07 feet to the point of "
            "beginning of Lot 1.");
}

// Rows the table allows beyond plain bearings, each described by the course
// the traverse walks.
TEST(LegalDescription, RowsWrittenAsTheCoursesTheyWalk) {
  struct Case {
    const char* name;
    CourseTable table;
    Unit unit;
    std::string text;
  } cases[] = {
      {"a negative distance walks the other way", tableOf({{"N", "", "", "", "", "-100", "", "", "", ""}}), Unit::Feet,
       "Beginning at a point; thence South, a distance of 100.00 feet to a point."},
      {"E with minutes turns past due east", tableOf({{"E", "", "30", "", "", "100", "", "", "", ""}}), Unit::Feet,
       "Beginning at a point; thence South 89\xB0"
       "30'00\" East, a distance of 100.00 feet to a point."},
      {"decimal degrees, three decimals of distance", tableOf({{"N", "45.5", "", "", "W", "10.125", "", "", "", ""}}),
       Unit::Feet,
       "Beginning at a point; thence North 45\xB0"
       "30'00\" West, a distance of 10.125 feet to a point."},
      {"a distance alone goes on in the direction before it",
       tableOf({{"N", "30", "", "", "E", "10", "", "", "", ""}, {"", "", "", "", "", "20", "", "", "", ""}}),
       Unit::Other,
       "Beginning at a point; thence North 30\xB0"
       "00'00\" East, a distance of 10.00 feet to a point; thence North 30\xB0"
       "00'00\" East, a distance of 20.00 feet to a point."},
      // The row of distance 0 only turns the curve to the north: it makes no
      // call, and the curve does not continue the course east before it.
      // Delta 100 / 200 rad = 28°38'52", chord N 14°19'26" W, 400 sin 0.25.
      {"a zero distance sets the next curve's tangent",
       tableOf({{"E", "", "", "", "", "100", "", "", "", ""},
                {"N", "", "", "", "", "0", "", "", "", ""},
                {"", "", "", "", "", "100", "", "200", "L", ""}}),
       Unit::Feet,
       "Beginning at a point; thence East, a distance of 100.00 feet to a point; thence along a non-tangent curve to "
       "the left having a radius of 200.00 feet, a central angle of 28\xB0"
       "38'52\", an arc length of 100.00 feet, a chord bearing of North 14\xB0"
       "19'26\" West and a chord of 98.96 feet to a point."},
      // A quarter circle about (0, 100) from (100, 100) back to the start.
      {"a closing curve",
       tableOf({{"N", "", "", "", "", "100", "", "", "", ""},
                {"E", "", "", "", "", "100", "", "", "", ""},
                {"", "", "", "", "", "", "", "100", "R", "C"}}),
       Unit::Feet,
       "Beginning at a point; thence North, a distance of 100.00 feet to a point; thence East, a distance of 100.00 "
       "feet to a point; thence along a non-tangent curve to the right having a radius of 100.00 feet, a central "
       "angle of 90\xB0"
       "00'00\", an arc length of 157.08 feet, a chord bearing of South 45\xB0"
       "00'00\" West and a chord of 141.42 feet to the point of beginning, containing 0.18 acres (7,854 square "
       "feet), more or less."},
      // Half a foot short of the start is within the gap the area commands
      // accept; two feet short is not.
      {"half a unit short closes",
       tableOf({{"N", "", "", "", "", "100", "", "", "", ""},
                {"E", "", "", "", "", "100", "", "", "", ""},
                {"S", "", "", "", "", "100", "", "", "", ""},
                {"W", "", "", "", "", "99.5", "", "", "", ""}}),
       Unit::Feet,
       "Beginning at a point; thence North, a distance of 100.00 feet to a point; thence East, a distance of 100.00 "
       "feet to a point; thence South, a distance of 100.00 feet to a point; thence West, a distance of 99.50 feet to "
       "the point of beginning, containing 0.23 acres (10,000 square feet), more or less."},
      {"two units short stays open",
       tableOf({{"N", "", "", "", "", "100", "", "", "", ""},
                {"E", "", "", "", "", "100", "", "", "", ""},
                {"S", "", "", "", "", "100", "", "", "", ""},
                {"W", "", "", "", "", "98", "", "", "", ""}}),
       Unit::Feet,
       "Beginning at a point; thence North, a distance of 100.00 feet to a point; thence East, a distance of 100.00 "
       "feet to a point; thence South, a distance of 100.00 feet to a point; thence West, a distance of 98.00 feet to "
       "a point."},
  };
  for (const Case& c : cases) {
    const LegalDescription d = describe(c.table, c.unit, DescriptionStyle::Symbols);
    EXPECT_EQ(d.failure, "") << c.name;
    ASSERT_EQ(d.lots.size(), 1u) << c.name;
    EXPECT_EQ(d.lots[0], c.text) << c.name;
  }
}

TEST(LegalDescription, WhatCannotBeDescribedIsSaidAndNothingWritten) {
  struct Case {
    const char* name;
    CourseTable table;
    std::string failure;
  } cases[] = {
      {"an empty table", CourseTable{}, kNothingToDescribe},
      {"tags and a zero distance only",
       tableOf({{"", "", "", "", "", "", "", "", "", "B"}, {"N", "", "", "", "", "0", "", "", "", "O"}}),
       kNothingToDescribe},
      {"a distance that is no number", tableOf({{"N", "", "", "", "", "12ft", "", "", "", ""}}),
       std::string(kCannotDescribe) + "Row 1, Distance: \"12ft\" is not a number."},
      {"a closing curve shorter than its chord",
       tableOf({{"N", "", "", "", "", "100", "", "", "", ""},
                {"E", "", "", "", "", "100", "", "", "", ""},
                {"", "", "", "", "", "", "", "50", "L", "C"}}),
       std::string(kCannotDescribe) +
           "the closing curve cannot be formed (its radius is shorter than half its chord)."},
  };
  for (const Case& c : cases) {
    for (DescriptionStyle style : {DescriptionStyle::Words, DescriptionStyle::Abbreviated}) {
      const LegalDescription d = describe(c.table, Unit::Feet, style);
      EXPECT_EQ(d.failure, c.failure) << c.name;
      EXPECT_TRUE(d.lots.empty()) << c.name;
      EXPECT_EQ(descriptionText(d, "\n"), "") << c.name;
    }
  }
}

}  // namespace
}  // namespace quorvel
