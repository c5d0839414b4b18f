#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis_fixture.h"
#include "analysis/closure_analysis.h"

namespace quorvel {
namespace {

using test::analyzeRows;
using test::Row;

const Row kClose{"", "", "", "", "", "", "", "", "", "C"};
const Row kNewLot{"", "", "", "", "", "", "", "", "", "N"};

// The rectangle of test_adjustment.cpp, typed into the table.
const std::initializer_list<Row> kRectangleRows = {
    {"N", "", "", "", "", "400.00", "", "", "", ""},
    {"E", "", "", "", "", "300.00", "", "", "", ""},
    {"S", "", "", "", "", "400.40", "", "", "", ""},
    {"W", "", "", "", "", "299.70", "", "", "", ""},
};

double dist(const CornerPoint& a, double north, double east) { return std::hypot(a.north - north, a.east - east); }

TEST(ClosureAnalysis, MisclosurePrecisionAndArea) {
  const ClosureAnalysis a = analyzeRows(kRectangleRows);
  ASSERT_TRUE(a.failure.empty());
  ASSERT_EQ(a.lots.size(), 1u);
  const LotAnalysis& lot = a.lots[0];
  EXPECT_NEAR(lot.misclosureEast, 0.30, 1e-9);
  EXPECT_NEAR(lot.misclosureNorth, -0.40, 1e-9);
  EXPECT_NEAR(lot.misclosureLength, 0.50, 1e-9);
  // Closed from the end back to the point of beginning: atan(0.30 / 0.40) =
  // 36.8698976 degrees west of north (the analysis used to give the opposite
  // direction, from the point of beginning to the end).
  EXPECT_NEAR(lot.closingAzimuth, 360 - 36.8698976, 1e-6);
  EXPECT_EQ(lot.closedBy(), nullptr);
  EXPECT_NEAR(lot.perimeter, 1400.10, 1e-9);
  ASSERT_TRUE(lot.precision);
  EXPECT_NEAR(*lot.precision, 2800.2, 1e-6);
  // 300 x 400 and the strip 300 x 0.40 below it, less the triangle
  // 0.30 x 0.40 / 2 cut off by the misclosure: 120,119.94.
  EXPECT_NEAR(lot.area, 120119.94, 1e-6);

  ASSERT_EQ(lot.points.size(), 5u);
  EXPECT_EQ(lot.points[0].row, -1);
  EXPECT_LT(dist(lot.points[0], 0, 0), 1e-12);
  EXPECT_LT(dist(lot.points[3], -0.40, 300), 1e-9);
  EXPECT_LT(dist(lot.points[4], -0.40, 0.30), 1e-9);
  ASSERT_EQ(lot.courses.size(), 4u);
  EXPECT_EQ(lot.courses[2].row, 2);
  EXPECT_NEAR(lot.courses[2].azimuth, 180, 1e-9);
  EXPECT_NEAR(lot.courses[2].distance, 400.40, 1e-9);
  EXPECT_FALSE(lot.adjusted);
}

TEST(ClosureAnalysis, AdjustedRectangle) {
  AnalysisOptions o;
  o.adjust = AdjustMethod::Transit;
  const LotAnalysis transit = analyzeRows(kRectangleRows, o).lots.at(0);
  ASSERT_TRUE(transit.adjusted);
  EXPECT_EQ(transit.adjusted->method, AdjustMethod::Transit);
  // The points worked out in test_adjustment.cpp; the figure is a true
  // rectangle 299.8499250 x 400.1999000 = 119,999.9100 square feet.
  ASSERT_EQ(transit.adjusted->points.size(), 5u);
  EXPECT_LT(dist(transit.adjusted->points[2], 400.1999000, 299.8499250), 5e-7);
  EXPECT_EQ(transit.adjusted->points[2].row, 1);
  EXPECT_NEAR(transit.adjusted->area, 119999.9100, 1e-4);
  ASSERT_EQ(transit.adjusted->courses.size(), 4u);
  EXPECT_NEAR(transit.adjusted->courses[0].distance, 400.1999000, 5e-7);
  EXPECT_NEAR(transit.adjusted->courses[0].azimuth, 0, 1e-9);
  EXPECT_NEAR(transit.adjusted->courses[3].distance, 299.8499250, 5e-7);
  EXPECT_NEAR(transit.adjusted->courses[3].azimuth, 270, 1e-9);

  o.adjust = AdjustMethod::Compass;
  const LotAnalysis compass = analyzeRows(kRectangleRows, o).lots.at(0);
  ASSERT_TRUE(compass.adjusted);
  // By the shoelace sum over the compass points of test_adjustment.cpp.
  EXPECT_NEAR(compass.adjusted->area, 119999.9400, 1e-4);
  EXPECT_LT(dist(compass.adjusted->points[1], 400.1142776, -0.0857082), 5e-7);
  EXPECT_LT(dist(compass.adjusted->points[4], 0, 0), 1e-9);
  // The first course now runs from (0, 0) to (-0.0857082, 400.1142776):
  // N 0 deg 0' 44" W (atan(0.0857082 / 400.1142776) = 0.0122730 deg).
  EXPECT_NEAR(compass.adjusted->courses[0].azimuth, 360 - 0.0122730, 1e-6);
  EXPECT_NEAR(compass.adjusted->courses[0].distance, std::hypot(0.0857082, 400.1142776), 5e-7);
}

// A triangle N 400.00, E 300.00 and S 36°52'11.6316" W (the 3-4-5 bearing,
// atan(3 / 4)) 500.50: its last course has latitude -400.40 and departure
// -300.30, so it ends at east -0.30, north -0.40; perimeter 1200.50.
// Compass: P1 = (0, 400) + (0.30, 0.40) * 400 / 1200.5 = (0.0999584, 400.1332778)
//          P2 = (300, 400) + (0.30, 0.40) * 700 / 1200.5 = (300.1749271, 400.2332362)
// Transit: sum |lat| = 800.40, sum |dep| = 600.30;
//          P1 = (0 + 0.30 * 0 / 600.3, 400 + 0.40 * 400 / 800.4) = (0, 400.1999000)
//          P2 = (300 + 0.30 * 300 / 600.3, 400.1999000) = (300.1499250, 400.1999000)
TEST(ClosureAnalysis, AdjustedTriangleWithADiagonal) {
  const std::initializer_list<Row> rows = {
      {"N", "", "", "", "", "400.00", "", "", "", ""},
      {"E", "", "", "", "", "300.00", "", "", "", ""},
      {"S", "36", "52", "11.6316", "W", "500.50", "", "", "", ""},
  };
  AnalysisOptions o;
  o.adjust = AdjustMethod::Compass;
  const LotAnalysis compass = analyzeRows(rows, o).lots.at(0);
  EXPECT_NEAR(*compass.precision, 1200.5 / 0.5, 1e-3);
  EXPECT_LT(dist(compass.adjusted->points[1], 400.1332778, 0.0999584), 1e-6);
  EXPECT_LT(dist(compass.adjusted->points[2], 400.2332362, 300.1749271), 1e-6);
  o.adjust = AdjustMethod::Transit;
  const LotAnalysis transit = analyzeRows(rows, o).lots.at(0);
  EXPECT_LT(dist(transit.adjusted->points[1], 400.1999000, 0), 1e-6);
  EXPECT_LT(dist(transit.adjusted->points[2], 400.1999000, 300.1499250), 1e-6);
  EXPECT_LT(dist(transit.adjusted->points[3], 0, 0), 1e-9);
}

TEST(ClosureAnalysis, ClosedLotsHaveNoPrecisionAndNoSuspects) {
  const Row n{"N", "", "", "", "", "1000", "", "", "", ""}, e{"E", "", "", "", "", "1000", "", "", "", ""},
      s{"S", "", "", "", "", "1000", "", "", "", ""}, w{"W", "", "", "", "", "1000", "", "", "", ""};
  for (const ClosureAnalysis& a : {analyzeRows({n, e, s, w}), analyzeRows({n, e, s, kClose})}) {
    ASSERT_EQ(a.lots.size(), 1u);
    const LotAnalysis& lot = a.lots[0];
    EXPECT_TRUE(lot.closes());
    EXPECT_EQ(lot.misclosureLength, 0);
    EXPECT_TRUE(lot.suspects.empty());
    EXPECT_EQ(lot.perimeter, 4000);
    EXPECT_EQ(lot.area, 1000000);
    ASSERT_EQ(lot.courses.size(), 4u);
    EXPECT_EQ(lot.points.size(), 5u);
  }
  // With a "C" row the fourth course is that row's closing course, due west.
  const LotAnalysis closed = analyzeRows({n, e, s, kClose}).lots[0];
  EXPECT_TRUE(closed.courses[3].closing);
  EXPECT_EQ(closed.courses[3].row, 3);
  EXPECT_EQ(closed.courses[3].azimuth, 270);
  EXPECT_EQ(closed.courses[3].distance, 1000);
}

// A lot that closes to exactly 1:5,000 is good enough: nobody searches it
// for a blunder; just short of it, somebody does. Every length is a sum of
// eighths, so the precision is exactly 1250 / 0.25.
TEST(ClosureAnalysis, SuspectsAreSoughtOnlyBelowOneInFiveThousand) {
  const Row n{"N", "", "", "", "", "312.5", "", "", "", ""}, e{"E", "", "", "", "", "312.625", "", "", "", ""},
      s{"S", "", "", "", "", "312.5", "", "", "", ""};
  const struct {
    const char* west;
    bool searched;
  } cases[] = {{"312.375", false}, {"312.37", true}};
  for (const auto& c : cases) {
    const LotAnalysis lot = analyzeRows({n, e, s, {"W", "", "", "", "", c.west, "", "", "", ""}}).lots.at(0);
    ASSERT_TRUE(lot.precision) << c.west;
    if (!c.searched) {
      EXPECT_EQ(*lot.precision, 5000);
    }
    EXPECT_EQ(!lot.suspects.empty(), c.searched) << c.west;
  }
}

// A negative distance walks backwards: the course is listed the way it
// runs, N -400.40 as S 400.40.
TEST(ClosureAnalysis, ANegativeDistanceIsListedTheWayItRuns) {
  const LotAnalysis typed = analyzeRows(kRectangleRows).lots.at(0);
  const LotAnalysis backwards = analyzeRows({{"N", "", "", "", "", "400.00", "", "", "", ""},
                                             {"E", "", "", "", "", "300.00", "", "", "", ""},
                                             {"N", "", "", "", "", "-400.40", "", "", "", ""},
                                             {"E", "", "", "", "", "-299.70", "", "", "", ""}})
                                    .lots.at(0);
  ASSERT_EQ(backwards.courses.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(backwards.courses[k].azimuth, typed.courses[k].azimuth, 1e-9) << k;
    EXPECT_NEAR(backwards.courses[k].distance, typed.courses[k].distance, 1e-9) << k;
  }
}

TEST(ClosureAnalysis, EmptyTableAndSingleCourse) {
  const ClosureAnalysis empty = test::analyzeTable(CourseTable{});
  ASSERT_TRUE(empty.failure.empty());
  ASSERT_EQ(empty.lots.size(), 1u);
  EXPECT_TRUE(empty.lots[0].courses.empty());
  EXPECT_EQ(empty.lots[0].points.size(), 1u);
  EXPECT_FALSE(empty.lots[0].precision);
  EXPECT_TRUE(empty.lots[0].suspects.empty());
  AnalysisOptions o;
  o.adjust = AdjustMethod::Compass;
  EXPECT_FALSE(test::analyzeTable(CourseTable{}, o).lots[0].adjusted);

  // One course never comes back: precision 100 / 100 = 1, and no single
  // change of its call brings it home.
  const ClosureAnalysis one = analyzeRows({{"N", "", "", "", "", "100", "", "", "", ""}}, o);
  const LotAnalysis& lot = one.lots.at(0);
  EXPECT_NEAR(lot.misclosureNorth, 100, 1e-12);
  EXPECT_EQ(lot.closingAzimuth, 180);  // back south to the point of beginning
  EXPECT_NEAR(*lot.precision, 1, 1e-12);
  EXPECT_TRUE(lot.suspects.empty());
  // Adjusted, the course shrinks onto the point of beginning.
  ASSERT_TRUE(lot.adjusted);
  EXPECT_NEAR(lot.adjusted->courses[0].distance, 0, 1e-9);
  EXPECT_NEAR(lot.adjusted->area, 0, 1e-9);
}

// A tie S 60 W 503 to the point of beginning, then a lot 150 wide whose
// east side is 0.24 too long: the tie is listed apart, the lot's points
// start at the point of beginning, which the start point moves with the
// rest.
TEST(ClosureAnalysis, TiesAndTheStartPoint) {
  AnalysisOptions o;
  o.startNorth = 5000;
  o.startEast = 2000;
  const ClosureAnalysis a = analyzeRows(
      {
          {"S", "60", "", "", "W", "503", "", "", "", "B"},
          {"N", "", "", "", "", "200", "", "", "", ""},
          {"E", "", "", "", "", "150", "", "", "", ""},
          {"S", "", "", "", "", "200.24", "", "", "", ""},
          {"W", "", "", "", "", "150", "", "", "", ""},
      },
      o);
  const LotAnalysis& lot = a.lots.at(0);
  ASSERT_EQ(lot.ties.size(), 1u);
  EXPECT_EQ(lot.ties[0].row, 0);
  // The tie ends 503 cos 60 = 251.5 south and 503 sin 60 = 435.6109 west.
  const double pobNorth = 5000 - 251.5, pobEast = 2000 - 503 * std::sqrt(3.0) / 2;
  EXPECT_LT(dist(lot.tiePoints[0], pobNorth, pobEast), 1e-9);
  EXPECT_EQ(lot.pointOfBeginning.row, 0);
  EXPECT_LT(dist(lot.pointOfBeginning, pobNorth, pobEast), 1e-9);
  ASSERT_EQ(lot.points.size(), 5u);
  EXPECT_EQ(lot.points[0].row, 0);
  EXPECT_LT(dist(lot.points[0], pobNorth, pobEast), 1e-9);
  EXPECT_LT(dist(lot.points[2], pobNorth + 200, pobEast + 150), 1e-9);
  ASSERT_EQ(lot.courses.size(), 4u);
  EXPECT_EQ(lot.courses[0].row, 1);
  EXPECT_NEAR(lot.misclosureNorth, -0.24, 1e-9);
  EXPECT_NEAR(lot.misclosureEast, 0, 1e-9);
  EXPECT_NEAR(lot.perimeter, 700.24, 1e-9);
  EXPECT_NEAR(lot.area, 150 * 200.24, 1e-6);
  EXPECT_NEAR(*lot.precision, 700.24 / 0.24, 1e-6);
}

// Two lots from a point of origin, each missing its point of beginning by
// its own amount: the first is 100 x 100 from (north 0, east 50) with its
// west side 0.10 short; the second starts again at the point of origin
// (east 50), runs E 100, S 50 and comes back to the first lot's point of
// beginning short by 0.20 north.
TEST(ClosureAnalysis, SeveralLots) {
  const ClosureAnalysis a = analyzeRows({
      {"E", "", "", "", "", "50", "", "", "", "O"},
      {"", "", "", "", "", "", "", "", "", "B"},
      {"N", "", "", "", "", "100", "", "", "", ""},
      {"E", "", "", "", "", "100", "", "", "", ""},
      {"S", "", "", "", "", "100", "", "", "", ""},
      {"W", "", "", "", "", "99.90", "", "", "", ""},
      kNewLot,
      {"E", "", "", "", "", "100", "", "", "", ""},
      {"S", "", "", "", "", "50", "", "", "", ""},
      {"W", "", "", "", "", "100", "", "", "", ""},
      {"N", "", "", "", "", "49.80", "", "", "", ""},
  });
  ASSERT_EQ(a.lots.size(), 2u);
  const LotAnalysis& first = a.lots[0];
  EXPECT_EQ(first.ties.size(), 1u);
  EXPECT_EQ(first.courses.size(), 4u);
  EXPECT_NEAR(first.misclosureEast, 0.10, 1e-9);
  EXPECT_NEAR(first.misclosureNorth, 0, 1e-9);
  EXPECT_NEAR(*first.precision, 399.90 / 0.10, 1e-6);

  const LotAnalysis& second = a.lots[1];
  EXPECT_EQ(second.number, 2);
  EXPECT_TRUE(second.ties.empty());
  // It sets no point of beginning of its own: its first point is the point
  // of origin, and it closes to the first lot's point of beginning.
  EXPECT_EQ(second.points[0].row, -1);
  EXPECT_LT(dist(second.points[0], 0, 50), 1e-12);
  EXPECT_LT(dist(second.pointOfBeginning, 0, 50), 1e-12);
  EXPECT_NEAR(second.misclosureNorth, -0.20, 1e-9);
  EXPECT_NEAR(second.misclosureEast, 0, 1e-9);
  EXPECT_NEAR(second.perimeter, 299.80, 1e-9);
}

// A lot with a curve: the chord N 45 W 300 on a radius of 500 turning left
// (the second demonstration sample's), then back along the chord.
// delta = 2 asin(150 / 500) = 34.9152062 degrees, arc = 500 * 0.6093853 rad
// = 304.6926531.
TEST(ClosureAnalysis, CurvesAreListedByChordWithArcRadiusDeltaAndSide) {
  const LotAnalysis lot = analyzeRows({
                                          {"N", "45", "", "", "W", "", "300", "500", "L", ""},
                                          {"S", "45", "", "", "E", "300", "", "", "", ""},
                                      })
                              .lots.at(0);
  ASSERT_EQ(lot.courses.size(), 2u);
  const AnalysisCourse& c = lot.courses[0];
  EXPECT_TRUE(c.curve);
  EXPECT_NEAR(c.azimuth, 315, 1e-9);
  EXPECT_NEAR(c.distance, 300, 1e-9);
  EXPECT_NEAR(c.arc, 304.6926531, 1e-6);
  EXPECT_EQ(c.radius, 500);
  EXPECT_NEAR(c.delta, 34.9152062, 1e-6);
  EXPECT_EQ(c.side, 'L');
  EXPECT_FALSE(lot.courses[1].curve);
  EXPECT_TRUE(lot.closes());
  EXPECT_NEAR(lot.perimeter, 604.6926531, 1e-6);
  // The area is the circular segment R^2 / 2 (delta - sin delta)
  // = 125000 * (0.6093853 - 0.5723) = 4,635.6...
  EXPECT_NEAR(lot.area, 125000 * (0.60938531 - std::sin(0.60938531)), 1e-3);
}

TEST(ClosureAnalysis, AWalkThatFailsGivesItsFailureAndNoLots) {
  const ClosureAnalysis a = analyzeRows({{"N", "", "", "", "", "1O0", "", "", "", ""}});
  EXPECT_EQ(a.failure, "Row 1, Distance: \"1O0\" is not a number.");
  EXPECT_TRUE(a.lots.empty());
}

}  // namespace
}  // namespace quorvel
