#include <gtest/gtest.h>

#include <cmath>

#include "core/calc_error.h"
#include "core/closure.h"
#include "core/ground_traverse.h"
#include "core/row_error.h"
#include "core/row_pass.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::Row;
using test::tableOf;

GroundTraverse walk(std::initializer_list<Row> rows) {
  Notices notices;
  const CourseTable t = tableOf(rows);
  const CourseList list = rowPass(t, t.rowExtent() + 1, notices);
  EXPECT_TRUE(notices.empty()) << notices.texts().front();
  return groundTraverse(list);
}

const Row kN1000{"N", "", "", "", "", "1000", "", "", "", ""};
const Row kE1000{"E", "", "", "", "", "1000", "", "", "", ""};
const Row kS1000{"S", "", "", "", "", "1000", "", "", "", ""};
const Row kW1000{"W", "", "", "", "", "1000", "", "", "", ""};
const Row kClose{"", "", "", "", "", "", "", "", "", "C"};
const Row kNewLot{"", "", "", "", "", "", "", "", "", "N"};

struct Known {
  const char* name;
  std::vector<Row> rows;
  const char* gap;
  const char* perimeter;
  const char* acres;
  double precheck;  // the gap the area commands check
};

void PrintTo(const Known& k, std::ostream* os) { *os << k.name; }

class KnownTraverse : public ::testing::TestWithParam<Known> {};

// Every figure below was worked out by hand (latitudes and departures, the
// shoelace sum, the segment R^2/2 (delta - sin delta)), not taken from the
// program.
TEST_P(KnownTraverse, Figures) {
  const Known& k = GetParam();
  Notices notices;
  CourseTable t;
  for (size_t r = 0; r < k.rows.size(); ++r)
    for (int f = 0; f < 10; ++f) t.setCell(static_cast<int>(r), f + 1, k.rows[r][static_cast<size_t>(f)]);
  t.getHighest();
  const GroundTraverse g = groundTraverse(rowPass(t, t.rowExtent() + 1, notices));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(gapText(g), k.gap);
  EXPECT_EQ(perimeterText(g), k.perimeter);
  EXPECT_EQ(joinedParts(areaParts(g, Unit::Feet, AreaReport::Acres)), k.acres);
  EXPECT_NEAR(areaCheckGap(g), k.precheck, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KnownTraverse,
    ::testing::Values(
        Known{"Square",
              {kN1000, kE1000, kS1000, kW1000},
              "Gap = 0",
              "Perimeter = 4,000.00",
              "22.96 acres [1,000,000.00 sq ft]",
              0},
        Known{"SquareCounterclockwise",
              {kW1000, kS1000, kE1000, kN1000},
              "Gap = 0",
              "Perimeter = 4,000.00",
              "22.96 acres [1,000,000.00 sq ft]",
              0},
        // A tie S 60 W 503 to the point of beginning, then a lot 150 wide
        // whose east side is 0.24 too long: closed along the misclosure it
        // is 150 x 200.24. Closed through the start of the tie it would lose
        // the triangle 503 x 0.24 x sin 60 / 2 = 52.27.
        Known{"TieAndMisclosureDueNorth",
              {{"S", "60", "", "", "W", "503", "", "", "", "B"},
               {"N", "", "", "", "", "200", "", "", "", ""},
               {"E", "", "", "", "", "150", "", "", "", ""},
               {"S", "", "", "", "", "200.24", "", "", "", ""},
               {"W", "", "", "", "", "150", "", "", "", ""}},
              "Gap = 0.24.  N 0\xB0 0' E (0.03%)",
              "Perimeter = 700.24",
              "0.69 acres [30,036.00 sq ft]",
              0.24},
        // Departures and latitudes from the point of beginning:
        //   S 12 30 00 E 210.55    +45.5714  -205.5591
        //   S 80 15 30 W 180.20   -177.6016   -30.4909
        //   N 10 05 10 W 190.40    -33.3444  +187.4575
        //   N 73 37 30 E 172.00   +165.0232   +48.4907
        // end -0.3515 E, -0.1018 N: back N 73 50 24 E, 0.37; the shoelace
        // over the five corners 35,259.20 (35,242.22 through the tie's start).
        Known{"IrregularLotWithTie",
              {{"N", "63", "12", "40", "E", "503", "", "", "", "B"},
               {"S", "12", "30", "", "E", "210.55", "", "", "", ""},
               {"S", "80", "15", "30", "W", "180.20", "", "", "", ""},
               {"N", "10", "05", "10", "W", "190.40", "", "", "", ""},
               {"N", "73", "37", "30", "E", "172.00", "", "", "", ""}},
              "Gap = 0.37.  N 73\xB0 50' 24'' E (0.05%)",
              "Perimeter = 753.15",
              "0.81 acres [35,259.20 sq ft]",
              0.3659441346},
        // East side a curve of radius 1000 on a chord of 1000: delta 60
        // degrees, arc 1047.20, segment 500000 (pi/3 - sqrt 3/2) = 90,586.07.
        Known{"CurveBulgingOut",
              {kN1000, kE1000, {"S", "", "", "", "", "", "1000", "1000", "R", ""}, kW1000},
              "Gap = 0",
              "Perimeter = 4,047.20",
              "25.04 acres [1,090,586.07 sq ft]",
              0},
        Known{"CurveBulgingIn",
              {kN1000, kE1000, {"S", "", "", "", "", "", "1000", "1000", "L", ""}, kW1000},
              "Gap = 0",
              "Perimeter = 4,047.20",
              "20.88 acres [909,413.93 sq ft]",
              0},
        // The lot closes by its "C" row: no gap, the closing course named.
        Known{"StraightClosingCourse",
              {kN1000, kE1000, kS1000, kClose},
              "Gap = 0.  Closed by a computed course S 90\xB0 0' W 1,000.00",
              "Perimeter = 4,000.00",
              "22.96 acres [1,000,000.00 sq ft]",
              0},
        // Radius 700 on a chord of 1000: delta 2 asin(5/7) = 91.17 degrees,
        // arc 1113.84, segment 245000 (delta - sin delta) = 144,896.47.
        Known{"ClosingCurve",
              {kE1000, {"", "", "", "", "", "", "", "700", "L", "C"}},
              "Gap = 0.  Closed by a computed course S 90\xB0 0' W 1,000.00",
              "Perimeter = 2,113.84",
              "3.33 acres [144,896.47 sq ft]",
              0},
        // Radius 400 cannot span the chord: the traverse stays at its end.
        Known{"ClosingCurveCannotClose",
              {kE1000, {"", "", "", "", "", "", "", "400", "L", "C"}},
              "Gap = 1,000.00.  S 90\xB0 0' W (100.00%)",
              "Perimeter = 1,000.00",
              "0.00 acres [0.00 sq ft]",
              1000},
        // The way back lies 10 degrees 1 minute 52.5 seconds west of south,
        // to the last bit of its double (the east distance was found for
        // that): the half second goes to the even 52.
        Known{"GapSecondsHalfToEven",
              {kN1000, {"E", "", "", "", "", "176.88940786618053", "", "", "", ""}},
              "Gap = 1,015.52.  S 10\xB0 1' 52'' W (86.29%)",
              "Perimeter = 1,176.89",
              "2.03 acres [88,444.70 sq ft]",
              1015.5244273848109},
        // Exactly due south: no bearing noise, 0 degrees 0 minutes.
        Known{"DueSouthGap",
              {kN1000, kE1000, kS1000, kW1000, {"S", "", "", "", "", "15", "", "", "", ""}},
              "Gap = 15.00.  N 0\xB0 0' E (0.37%)",
              "Perimeter = 4,015.00",
              "22.96 acres [1,000,000.00 sq ft]",
              15},
        Known{"TinyGapHasNoBearing",
              {kN1000, kE1000, kS1000, {"W", "", "", "", "", "999.995", "", "", "", ""}},
              "Gap = 0.005 (0.00%)",
              "Perimeter = 4,000.00",
              "22.96 acres [1,000,000.00 sq ft]",
              0.005},
        // Two lots: 1000 x 1000 from the point of beginning, then E 500, N 400
        // from the point of origin closing to it. Each lot has its own
        // figures: the second lot's area is the trapezoid from the point of
        // origin to the point of beginning, (400 + 500) / 2 x 500 (its courses
        // used to be summed on from the first lot's end, 900,000 in all), and
        // each closes by its "C" row.
        Known{"TwoLots",
              {{"E", "", "", "", "", "1000", "", "", "", "O"},
               {"N", "", "", "", "", "500", "", "", "", "B"},
               kN1000,
               kE1000,
               kS1000,
               kClose,
               kNewLot,
               {"E", "", "", "", "", "500", "", "", "", ""},
               {"N", "", "", "", "", "400", "", "", "", ""},
               kClose},
              "Lot 1: Gap = 0.  Closed by a computed course S 90\xB0 0' W 1,000.00; Lot 2: Gap = 0.  Closed by a "
              "computed course N 78\xB0 41' 24'' W 509.90",
              "Lot 1: Perimeter = 4,000.00; Lot 2: Perimeter = 1,409.90; Total: Perimeter = 5,409.90",
              "Lot 1: 22.96 acres [1,000,000.00 sq ft]; Lot 2: 5.17 acres [225,000.00 sq ft]; Total: 28.12 acres "
              "[1,225,000.00 sq ft]",
              0},
        // A closing course that starts exactly at the start of the traverse
        // closes the lot like any other and is named (the start used to
        // stand for "no closing course" and hid it).
        Known{"ClosingFromTheStart",
              {{"S", "", "", "", "", "100", "", "", "", "B"}, {"N", "", "", "", "", "100", "", "", "", ""}, kClose},
              "Gap = 0.  Closed by a computed course S 0\xB0 0' E 100.00",
              "Perimeter = 200.00",
              "0.00 acres [0.00 sq ft]",
              0}),
    [](const ::testing::TestParamInfo<Known>& info) { return std::string(info.param.name); });

TEST(GroundTraverse, SquareInMetres) {
  const GroundTraverse g = walk({kN1000, kE1000, kS1000, kW1000});
  EXPECT_EQ(hectaresText(g.area()), "1000000 Square Meters [100.00 Ha]");
  EXPECT_EQ(hectaresText(0), " Square Meters [0.00 Ha]");
  EXPECT_EQ(g.signedArea, 1e6);  // clockwise on the map: positive, and exact
  EXPECT_EQ(walk({kW1000, kS1000, kE1000, kN1000}).signedArea, -1e6);
}

TEST(GroundTraverse, LotsKeepTheirCoursesTiesAndFigures) {
  const GroundTraverse g = walk({{"E", "", "", "", "", "1000", "", "", "", "O"},
                                 {"N", "", "", "", "", "500", "", "", "", "B"},
                                 kN1000,
                                 kE1000,
                                 kS1000,
                                 kClose,
                                 kNewLot,
                                 {"E", "", "", "", "", "500", "", "", "", ""},
                                 {"N", "", "", "", "", "400", "", "", "", ""},
                                 kClose});
  ASSERT_EQ(g.lots.size(), 2u);
  const GroundLot& first = g.lots[0];
  EXPECT_EQ(first.start, (GroundPoint{0, 0}));
  EXPECT_EQ(first.pointOfBeginning, (GroundPoint{1000, 500}));
  ASSERT_EQ(first.courses.size(), 6u);
  const int rows[] = {0, 1, 2, 3, 4, 5};
  const double azimuths[] = {90, 0, 0, 90, 180, 270};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(first.courses[i].row, rows[i]);
    EXPECT_EQ(first.courses[i].tie, i < 2) << i;
    EXPECT_EQ(first.courses[i].closing, i == 5) << i;
    EXPECT_EQ(first.courses[i].azimuth, azimuths[i]) << i;
  }
  EXPECT_EQ(first.courses[5].start, (GroundPoint{2000, 500}));
  EXPECT_EQ(first.courses[5].length, 1000);
  EXPECT_EQ(first.signedArea, 1e6);
  EXPECT_EQ(first.perimeter, 4000);
  // Closed by its "C" row: the lot ends on its point of beginning and
  // misses it by nothing; the closing course is its last course.
  EXPECT_EQ(first.misclosureEast, 0);
  EXPECT_EQ(first.misclosureNorth, 0);
  EXPECT_EQ(first.closedBy(), &first.courses[5]);

  const GroundLot& second = g.lots[1];
  EXPECT_EQ(second.start, (GroundPoint{1000, 0}));
  EXPECT_EQ(second.pointOfBeginning, (GroundPoint{1000, 500}));
  const std::vector<GroundPoint> corners = {{1000, 0}, {1500, 0}, {1500, 400}, {1000, 500}};
  EXPECT_EQ(second.points(), corners);
  for (const GroundCourse& c : second.courses) EXPECT_FALSE(c.tie);
  // Its own figure: the trapezoid from the point of origin to the point of
  // beginning, run counterclockwise, (400 + 500) / 2 x 500.
  EXPECT_DOUBLE_EQ(second.signedArea, -225000);
  EXPECT_DOUBLE_EQ(second.perimeter, 900 + std::hypot(500, 100));
  EXPECT_DOUBLE_EQ(g.perimeter, 4000 + second.perimeter);
  EXPECT_EQ(g.end, (GroundPoint{1000, 500}));
  EXPECT_EQ(second.closedBy(), &second.courses.back());
  EXPECT_TRUE(first.hasFigure());
  EXPECT_TRUE(second.hasFigure());
}

TEST(GroundTraverse, CurveCarriesItsGeometry) {
  // Chord 300 at N 45 W on radius 500, turning left: the centre lies h =
  // sqrt(500^2 - 150^2) to the left of the chord's middle.
  const GroundTraverse g = walk({{"N", "45", "", "", "W", "", "300", "500", "L", ""}});
  ASSERT_EQ(g.lots.at(0).courses.size(), 1u);
  const GroundCourse& c = g.lots[0].courses[0];
  const double r = std::sqrt(0.5), h = std::sqrt(500.0 * 500 - 150.0 * 150);
  EXPECT_EQ(c.kind, CourseKind::Curve);
  EXPECT_EQ(c.side, 'L');
  EXPECT_DOUBLE_EQ(c.azimuth, 315);
  EXPECT_DOUBLE_EQ(c.chord, 300);
  EXPECT_DOUBLE_EQ(c.radius, 500);
  EXPECT_NEAR(c.delta, 2 * std::asin(0.3) * 180 / M_PI, 1e-12);
  EXPECT_NEAR(c.length, 1000 * std::asin(0.3), 1e-9);  // 304.69265
  EXPECT_NEAR(c.end.east, -300 * r, 1e-9);
  EXPECT_NEAR(c.end.north, 300 * r, 1e-9);
  EXPECT_NEAR(c.center.east, -150 * r - h * r, 1e-9);
  EXPECT_NEAR(c.center.north, 150 * r - h * r, 1e-9);
  EXPECT_NEAR(std::hypot(c.center.east - c.end.east, c.center.north - c.end.north), 500, 1e-9);
}

TEST(GroundTraverse, TangentCurvesKeepDoublePrecision) {
  // After S 45 W a curve of arc 500 on radius 500 turns 1 radian right: its
  // chord runs 0.5 radian right of the tangent and is 1000 sin 0.5 long.
  Notices notices;
  const CourseTable t = tableOf({{"S", "45", "", "", "W", "100", "", "", "", ""},
                                 {"", "", "", "", "", "500", "", "500", "R", ""},
                                 {"", "", "", "", "", "100", "", "200", "R", ""}});
  const CourseList list = rowPass(t, t.rowExtent() + 1, notices);
  EXPECT_TRUE(notices.empty());
  EXPECT_NEAR(*list[1].groundAngle, 135 + 90 / M_PI, 1e-12);
  EXPECT_NEAR(*list[1].groundChord, 1000 * std::sin(0.5), 1e-12);
  EXPECT_NEAR(*list[2].groundAngle, 135 + 180 / M_PI + 0.25 * 180 / M_PI, 1e-12);
  EXPECT_FALSE(list[0].groundChord.has_value());  // typed or straight: the texts hold it
  EXPECT_FALSE(list[3].groundAngle.has_value());
  const GroundTraverse g = groundTraverse(list);
  const GroundCourse& c = g.lots[0].courses[1];
  EXPECT_NEAR(c.length, 500, 1e-9);
  EXPECT_NEAR(c.delta, 180 / M_PI, 1e-12);
}

TEST(GroundTraverse, ClosingCurveThatCannotCloseIsNoted) {
  GroundTraverse g = walk({kE1000, {"", "", "", "", "", "", "", "400", "R", "C"}});
  EXPECT_EQ(g.lots[0].closingFailure, "Error int curve");
  EXPECT_EQ(g.lots[0].closingFailureRow, 1);
  EXPECT_EQ(g.lots[0].courses.size(), 1u);
  g = walk({kE1000, {"", "", "", "", "", "", "", "700", "L", "C"}});
  EXPECT_EQ(g.lots[0].closingFailure, "");
  EXPECT_EQ(g.lots[0].closingFailureRow, -1);
  ASSERT_EQ(g.lots[0].courses.size(), 2u);
  EXPECT_TRUE(g.lots[0].courses[1].closing);
  EXPECT_EQ(g.lots[0].courses[1].end, (GroundPoint{0, 0}));
}

// N 1000, E 1000, then a closing curve of radius 707.1065 on the chord of
// 1000 sqrt 2 = 1414.2136: half the chord is 707.1068, so the radius is a
// hair short and the curve cannot be formed. The figures take the drawing's
// decision where it made one; without one they decide exactly (they used to
// allow a millionth and add a half circle, perimeter 4,221.44, that the map,
// showing "CANNOT CLOSE.", did not draw).
TEST(GroundTraverse, ClosingCurveFollowsTheDrawingsDecision) {
  Notices notices;
  const CourseTable t = tableOf({kN1000, kE1000, {"", "", "", "", "", "", "", "707.1065", "R", "C"}});
  CourseList list = rowPass(t, t.rowExtent() + 1, notices);
  GroundTraverse g = groundTraverse(list);
  EXPECT_EQ(g.lots[0].closingFailure, "Error int curve");
  EXPECT_EQ(g.lots[0].perimeter, 2000);
  EXPECT_EQ(g.lots[0].closedBy(), nullptr);
  EXPECT_NEAR(g.lots[0].misclosure(), 1000 * std::sqrt(2.0), 1e-9);

  // A drawing that formed it (a half circle where its single precision
  // found the diameter): the figures draw the half circle too.
  list[2].closingFormed = true;
  g = groundTraverse(list);
  EXPECT_EQ(g.lots[0].closingFailure, "");
  EXPECT_NEAR(g.lots[0].perimeter, 2000 + M_PI * 707.1065, 1e-6);
  EXPECT_NEAR(g.lots[0].courses.back().delta, 180, 1e-12);
  EXPECT_NE(g.lots[0].closedBy(), nullptr);

  // A radius that spans the chord, refused by the drawing: refused here.
  const CourseTable wide = tableOf({kN1000, kE1000, {"", "", "", "", "", "", "", "800", "L", "C"}});
  list = rowPass(wide, wide.rowExtent() + 1, notices);
  EXPECT_EQ(groundTraverse(list).lots[0].closingFailure, "");
  list[2].closingFormed = false;
  EXPECT_EQ(groundTraverse(list).lots[0].closingFailure, "Error in curve");
}

// The segment between a chord of 2,449.56 and its arc of radius 1e10: the
// central angle d = 2 asin(1224.78 / 1e10) = 2.44956e-7 rad, so the segment
// R^2 / 2 (d - sin d) = R^2 d^3 / 12 = 0.1225 sq ft. Taken as the sector less
// the triangle, the two nearly equal terms of 1.2e13 left 3,576.68.
TEST(GroundTraverse, SegmentOfAHugeRadiusKeepsItsDigits) {
  const GroundTraverse curved = walk({{"N", "", "", "", "", "", "2449.56", "1e10", "L", ""},
                                      kE1000,
                                      {"S", "", "", "", "", "2449.56", "", "", "", ""},
                                      kW1000});
  const double d = 2 * std::asin(1224.78 / 1e10);
  const double segment = 1e20 / 2 * (d * d * d / 6 - d * d * d * d * d / 120);
  EXPECT_NEAR(segment, 0.1225, 5e-5);
  // Turning left, walking north: the arc bulges east, into the rectangle.
  EXPECT_NEAR(curved.lots[0].area(), 2449560 - segment, 1e-6);
  const GroundTraverse bulging = walk({{"N", "", "", "", "", "", "2449.56", "1e10", "R", ""},
                                       kE1000,
                                       {"S", "", "", "", "", "2449.56", "", "", "", ""},
                                       kW1000});
  EXPECT_NEAR(bulging.lots[0].area(), 2449560 + segment, 1e-6);
  // At an everyday radius the series and the closed form agree: a chord of
  // 1000 on radius 1000 (d = 60 degrees), 500000 (pi / 3 - sqrt 3 / 2).
  const GroundTraverse everyday = walk({{"N", "", "", "", "", "", "1000", "1000", "R", ""}, kE1000, kS1000, kW1000});
  EXPECT_NEAR(everyday.lots[0].area(), 1e6 + 500000 * (M_PI / 3 - std::sqrt(3.0) / 2), 1e-6);
}

TEST(GroundTraverse, FailsWhereTheDrawingFailsNamingTheRowAndField) {
  struct Case {
    const char *distance, *chord, *radius;
    int field;
    const char* message;
  } cases[] = {
      {"12ft", "", "", Distance, "Row 2, Distance: \"12ft\" is not a number."},
      {"", "300", "100", Chord, "Row 2, Chord: 300 is longer than the diameter of the curve (radius 100)."},
      {"", "", "1e999", Radius, "Row 2, Radius: 1e999 is too large."},
      // Each fits a double; the end of the second does not.
      {"1.7e308", "", "", Distance, "Row 2, Distance: 1.7e308 is too large."},
  };
  for (const Case& c : cases) {
    CourseList list(3);
    list[0].angle = -90;
    list[0].distance = "1.7e308";
    list[1].angle = -90;
    list[1].distance = c.distance;
    list[1].chord = c.chord;
    list[1].radius = c.radius;
    try {
      groundTraverse(list);
      ADD_FAILURE() << c.message << ": no failure";
    } catch (const RowError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(e.row(), 1);
      EXPECT_EQ(e.field(), c.field);
    }
  }
  CourseList list(2);
  list[0].angle = -90;
  list[0].chord = "200";  // the diameter: a half circle
  list[0].radius = "100";
  const GroundTraverse g = groundTraverse(list);
  EXPECT_NEAR(g.perimeter, 100 * M_PI, 1e-9);
  EXPECT_NEAR(g.lots[0].courses[0].delta, 180, 1e-12);
}

TEST(GroundTraverse, ListWithoutDoubleTwinsReadsTheSingleAngle) {
  CourseList list(1);
  list[0].angle = 0;
  list[0].distance = "250";
  const GroundTraverse g = groundTraverse(list);
  EXPECT_EQ(g.end, (GroundPoint{250, 0}));
  EXPECT_EQ(groundTraverse({}).lots.size(), 1u);
}

TEST(GapText, ComponentsDecideTheForm) {
  GroundTraverse g;
  g.perimeter = 1000;
  EXPECT_EQ(gapText(g), "Gap = 0");
  g.gapEast = 0.006;
  g.gapNorth = -0.008;
  EXPECT_EQ(gapText(g), "Gap = 0.01 (0.00%)");
  g.gapEast = 0.01;  // not under 0.01: the bearing is shown
  EXPECT_EQ(gapText(g), "Gap = 0.01.  N 51\xB0 20' 25'' W (0.00%)");
  g.gapEast = -30;  // open end west of the point of beginning, south of it
  g.gapNorth = -40;
  EXPECT_EQ(gapText(g), "Gap = 50.00.  N 36\xB0 52' 12'' E (5.00%)");
  g.gapNorth = 40;
  EXPECT_EQ(gapText(g), "Gap = 50.00.  S 36\xB0 52' 12'' E (5.00%)");
  g.gapEast = 1;  // 59' 59.9999'' rounds up to the next degree
  g.gapNorth = 1 / std::tan((1 - 1e-4 / 3600) * M_PI / 180);
  EXPECT_EQ(gapText(g), "Gap = 57.30.  S 1\xB0 0' W (5.73%)");
  g.perimeter = 0;
  try {
    gapText(g);
    ADD_FAILURE() << "no failure";
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), kDivisionByZero);
  }
}

TEST(SinCosDegrees, AxesAreExactAndQuadrantsSymmetric) {
  struct Case {
    double degrees, sine, cosine;
  } cases[] = {{0, 0, 1},   {90, 1, 0},  {180, 0, -1},  {270, -1, 0},      {-90, -1, 0},
               {360, 0, 1}, {450, 1, 0}, {-180, 0, -1}, {9e15 + 90, 1, 0}, {30, 0.5, std::sqrt(0.75)}};
  for (const Case& c : cases) {
    double s, co;
    sinCosDegrees(c.degrees, s, co);
    EXPECT_NEAR(s, c.sine, 2e-16) << c.degrees;
    EXPECT_NEAR(co, c.cosine, 2e-16) << c.degrees;
    if (c.sine == 0 || c.cosine == 0) {
      EXPECT_EQ(s, c.sine) << c.degrees;
      EXPECT_EQ(co, c.cosine) << c.degrees;
    }
  }
  double s45, c45, s135, c135;
  sinCosDegrees(45, s45, c45);
  sinCosDegrees(135, s135, c135);
  EXPECT_EQ(s45, s135);
  EXPECT_EQ(c45, -c135);
  EXPECT_EQ(azimuthOf(0, 0), 0);
  EXPECT_EQ(azimuthOf(-1, 0), 270);
  EXPECT_EQ(azimuthOf(0, -5), 180);
}

}  // namespace
}  // namespace quorvel
