#include <gtest/gtest.h>

#include <cmath>

#include "sheet/sheet_report.h"
#include "sheet_fixture.h"

namespace quorvel::sheet {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pair {
  int a, rowA, b, rowB;
  double seconds, length;
};

void expectCommonLines(const SheetReport& report, const std::vector<Pair>& expected) {
  ASSERT_EQ(report.commonLines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const CommonLine& l = report.commonLines[i];
    const Pair& e = expected[i];
    EXPECT_EQ(l.a.deed, e.a) << i;
    EXPECT_EQ(l.a.row, e.rowA) << i;
    EXPECT_EQ(l.b.deed, e.b) << i;
    EXPECT_EQ(l.b.row, e.rowB) << i;
    EXPECT_NEAR(l.bearingDifferenceSeconds, e.seconds, 1e-6) << i;
    EXPECT_NEAR(l.lengthDifference, e.length, 1e-9) << i;
  }
}

SheetReport reportOf(const Sheet& s, const test::Block& block) {
  const SheetLayout layout = layOut(s, test::blockDeeds(block));
  EXPECT_FALSE(layout.hasProblems());
  SheetReport report = reportSheet(layout);
  EXPECT_EQ(report.failure, "");
  return report;
}

TEST(SheetReport, TheBlockFitsExactly) {
  const SheetReport report = reportOf(test::blockSheet(), test::Block{});
  EXPECT_TRUE(report.overlaps.empty());
  EXPECT_TRUE(report.gaps.empty());
  EXPECT_FALSE(report.hasOverlapsOrGaps());
  // A's -u along B's +u, A's +v along C's -v, B's +v along D's -v, C's -u
  // along D's +u: the four inner lines, each walked both ways.
  expectCommonLines(report, {{0, 1, 2, 3, 0, 0}, {0, 2, 1, 0, 0, 0}, {1, 1, 3, 3, 0, 0}, {2, 2, 3, 0, 0, 0}});
}

TEST(SheetReport, ACourseTwoFeetLongerOverlapsTheNeighbour) {
  // B's first course +u 92 instead of 90, then +v 170, -u 90 and the "C" row
  // closing to its point of beginning: its east side runs 2 ft into D, all
  // 170 ft of it: 2 x 170 = 340 sq ft.
  test::Block block;
  block.b[0].distance = 92;
  // B's corner 1 no longer lies on A's corner 2: tied by one corner each.
  const SheetReport report = reportOf(test::oldDeedsSheet(), block);
  ASSERT_EQ(report.overlaps.size(), 1u);
  const Overlap& o = report.overlaps[0];
  EXPECT_EQ(o.a, (LotRef{1, 1}));
  EXPECT_EQ(o.b, (LotRef{3, 1}));
  EXPECT_NEAR(o.piece.area, 340, 1e-6);
  ASSERT_EQ(o.piece.outline.size(), 4u);
  for (const GroundPoint corner :
       {test::blockPoint(90, 150), test::blockPoint(92, 150), test::blockPoint(92, 320), test::blockPoint(90, 320)}) {
    bool found = false;
    for (GroundPoint p : o.piece.outline)
      found = found || std::hypot(p.east - corner.east, p.north - corner.north) < 1e-5;
    EXPECT_TRUE(found) << corner.east << ", " << corner.north;
  }
  EXPECT_GT(signedArea(o.piece.outline), 0);  // counterclockwise
  EXPECT_TRUE(pieceContains(o.piece, test::blockPoint(91, 200)));
  EXPECT_FALSE(pieceContains(o.piece, test::blockPoint(93, 200)));
  EXPECT_TRUE(report.gaps.empty());
  // A's -u and B's +u are still one line, B's 2 ft longer; B's +v, 2 ft
  // east of D's -v, is no longer D's line.
  expectCommonLines(report, {{0, 1, 2, 3, 0, 0}, {0, 2, 1, 0, 0, 2}, {2, 2, 3, 0, 0, 0}});
}

TEST(SheetReport, ASliverBetweenTwoDeedsIsAGap) {
  // C's -u course 109.5 instead of 110 and a "C" row: its west side runs from
  // A's corner 1 to half a foot short of D's corner 0, leaving a triangle of
  // 0.5 x 150 / 2 = 37.5 sq ft covered by none of them.
  test::Block block;
  block.c[2].distance = 109.5;
  block.c[3] = test::TypedCourse{"", 0, 0, 0, "", 0, "C"};
  const SheetReport report = reportOf(test::blockSheet(), block);
  EXPECT_TRUE(report.overlaps.empty());
  ASSERT_EQ(report.gaps.size(), 1u);
  const Piece& gap = report.gaps[0].piece;
  EXPECT_NEAR(gap.area, 37.5, 1e-6);
  EXPECT_EQ(gap.outline.size(), 3u);
  EXPECT_TRUE(pieceContains(gap, test::blockPoint(90.1, 140)));
  // C's closing course, 0.19 degrees off A's +v and a whisker longer, is
  // still A's line; C's -u runs half a foot short of D's +u.
  const double turn = -std::atan(0.5 / 150) * 180 / kPi * 3600;
  expectCommonLines(
      report,
      {{0, 1, 2, 3, turn, std::hypot(150, 0.5) - 150}, {0, 2, 1, 0, 0, 0}, {1, 1, 3, 3, 0, 0}, {2, 2, 3, 0, 0, 0.5}});
}

TEST(SheetReport, ABasisOfBearingsSolvedFromACommonLineFits) {
  test::Block block;
  block.b = test::blockLot(90, 170, 90, 0, -4530, true);  // bearings 1°15'30" counterclockwise
  Sheet s = test::oldDeedsSheet();
  const SheetReport turned = reportOf(s, block);
  EXPECT_TRUE(turned.hasOverlapsOrGaps());
  s.entries[1].align = Alignment{0, "a.map", 2};
  const SheetReport aligned = reportOf(s, block);
  EXPECT_TRUE(aligned.overlaps.empty());
  EXPECT_TRUE(aligned.gaps.empty());
  expectCommonLines(aligned, {{0, 1, 2, 3, 0, 0}, {0, 2, 1, 0, 0, 0}, {1, 1, 3, 3, 0, 0}, {2, 2, 3, 0, 0, 0}});
}

// Two 100 ft squares side by side; the west one's east side is a curve of
// radius 100 over its 100 ft chord, bulging east into the other, whose west
// side is `eastWest` feet east of the chord.
SheetReport curveOverlap(double eastWest) {
  Sheet s;
  s.entries = {test::placedAt("west.map", 0, 0), test::placedAt("east.map", 100 + eastWest, 0)};
  const SheetLayout layout = layOut(s, {deedFromTable(test::curvedSquareTable(), Unit::Feet, Unit::Feet),
                                        deedFromTable(test::rectangleTable(100, 100), Unit::Feet, Unit::Feet)});
  EXPECT_FALSE(layout.hasProblems());
  return reportSheet(layout);
}

TEST(SheetReport, AnOverlapUnderACurveHasTheAreaOfItsTrueSegment) {
  // The curve's central angle is 60 degrees: the segment over its chord is
  // R^2 / 2 (pi / 3 - sin(pi / 3)) = 905.8603 sq ft.
  const double r = 100;
  const SheetReport onChord = curveOverlap(0);
  ASSERT_EQ(onChord.overlaps.size(), 1u) << onChord.failure;
  EXPECT_NEAR(onChord.overlaps[0].piece.area, r * r / 2 * (kPi / 3 - std::sin(kPi / 3)), 1e-6);
  // Its chords alone fall short by about 0.66 sq ft.
  EXPECT_NEAR(std::fabs(signedArea(onChord.overlaps[0].piece.outline)), 905.20, 0.01);

  // The east lot's west side 5 ft into the segment cuts the curve: what is
  // left beyond it is the segment of the chord 5 ft further out. The centre
  // lies 86.6025 ft west of the chord, so that chord is d = 91.6025 ft from
  // it: R^2 (a - sin a cos a) with cos a = d / R.
  const SheetReport cut = curveOverlap(5);
  ASSERT_EQ(cut.overlaps.size(), 1u);
  const double d = r * std::cos(kPi / 6) + 5;
  const double a = std::acos(d / r);
  // The cut meets the curve's chords a hair inside the arc itself: a few
  // millionths of a square foot.
  EXPECT_NEAR(cut.overlaps[0].piece.area, r * r * (a - std::sin(a) * std::cos(a)), 1e-5);
  EXPECT_TRUE(cut.gaps.empty());
}

TEST(SheetReport, LotsOfOneDescriptionAreNotItsOverlaps) {
  // Two lots of one deed over one another (100 and 80 ft wide), a strip of
  // another deed across both: 50 x 5 ft over the first, 30 x 5 over the
  // second, and nothing for the lots' own overlap.
  const CourseTable two = test::tableOf({{"N", "", "", "", "", "100", "", "", "", ""},
                                         {"E", "", "", "", "", "100", "", "", "", ""},
                                         {"S", "", "", "", "", "100", "", "", "", ""},
                                         {"W", "", "", "", "", "100", "", "", "", ""},
                                         {"", "", "", "", "", "", "", "", "", "N"},
                                         {"N", "", "", "", "", "100", "", "", "", ""},
                                         {"E", "", "", "", "", "80", "", "", "", ""},
                                         {"S", "", "", "", "", "100", "", "", "", ""},
                                         {"W", "", "", "", "", "80", "", "", "", ""}});
  Sheet s;
  s.entries = {test::placedAt("two.map", 0, 0), test::placedAt("across.map", 50, 95)};
  const SheetLayout layout = layOut(s, {deedFromTable(two, Unit::Feet, Unit::Feet),
                                        deedFromTable(test::rectangleTable(100, 10), Unit::Feet, Unit::Feet)});
  ASSERT_EQ(layout.deeds[0].lots.size(), 2u);
  const SheetReport report = reportSheet(layout);
  ASSERT_EQ(report.overlaps.size(), 2u);
  EXPECT_EQ(report.overlaps[0].a, (LotRef{0, 1}));
  EXPECT_EQ(report.overlaps[0].b, (LotRef{1, 1}));
  EXPECT_NEAR(report.overlaps[0].piece.area, 50 * 5, 1e-6);
  EXPECT_EQ(report.overlaps[1].a, (LotRef{0, 2}));
  EXPECT_EQ(report.overlaps[1].b, (LotRef{1, 1}));
  EXPECT_NEAR(report.overlaps[1].piece.area, 30 * 5, 1e-6);
}

TEST(SheetReport, AFigureThatCrossesItselfIsTakenAsItsTwoHalves) {
  // A bow tie: N 100, then to (100, 0) and (100, 100) and back: two
  // triangles of 2,500 sq ft meeting at (50, 50); a square over the east
  // one overlaps it alone.
  const CourseTable bow = test::tableOf({{"N", "", "", "", "", "100", "", "", "", ""},
                                         {"S", "45", "", "", "E", "141.4213562373095", "", "", "", ""},
                                         {"N", "", "", "", "", "100", "", "", "", ""},
                                         {"", "", "", "", "", "", "", "", "", "C"}});
  Sheet s;
  s.entries = {test::placedAt("bow.map", 0, 0), test::placedAt("square.map", 50, 0)};
  const SheetLayout layout = layOut(s, {deedFromTable(bow, Unit::Feet, Unit::Feet),
                                        deedFromTable(test::rectangleTable(50, 100), Unit::Feet, Unit::Feet)});
  const SheetReport report = reportSheet(layout);
  EXPECT_EQ(report.failure, "");
  ASSERT_EQ(report.overlaps.size(), 1u);
  EXPECT_NEAR(report.overlaps[0].piece.area, 2500, 1e-6);
}

TEST(SheetReport, ACacheFollowingADragGivesTheReportsMadeAfresh) {
  // Nine squares of 100 ft side by side, the middle one 99 ft: a moat of
  // half a foot runs round it, enclosed by the others. It moves in small
  // steps, touching and overlapping its neighbours, splitting and closing
  // the moat; then a corner square moves, then the middle one again.
  Sheet s;
  std::vector<LoadedDeed> deeds;
  for (int k = 0; k < 9; ++k) {
    const bool middle = k == 4;
    s.entries.push_back(
        SheetEntry{"sq" + std::to_string(k) + ".map",
                   GroundPoint{(k % 3) * 100.0 + (middle ? 0.5 : 0), (k / 3) * 100.0 + (middle ? 0.5 : 0)},
                   {},
                   0,
                   std::nullopt});
    const double side = middle ? 99 : 100;
    deeds.push_back(deedFromTable(test::rectangleTable(side, side), Unit::Feet, Unit::Feet));
  }
  struct Step {
    int deed;
    double east, north;
  };
  const Step steps[] = {{4, 0, 0}, {4, 0.2, 0},   {4, 0.5, 0.1}, {4, 0.7, 0.3}, {4, -0.6, 0.5}, {4, 0.1, -0.2},
                        {0, 0, 0}, {0, 0.3, 0.3}, {0, 0.3, 0.7}, {4, 0, 0},     {4, 3, 2},      {4, 0, 0}};
  ReportCache cache;
  int gapsSeen = 0, overlapsSeen = 0;
  for (const Step& step : steps) {
    SheetEntry& e = s.entries[static_cast<size_t>(step.deed)];
    const double base = step.deed == 4 ? 100.5 : 0;
    e.at = GroundPoint{base + step.east, base + step.north};
    const SheetLayout layout = layOut(s, deeds);
    const SheetReport kept = cache.report(layout);
    const SheetReport fresh = reportSheet(layout);
    SCOPED_TRACE(std::to_string(step.deed) + " at " + std::to_string(step.east) + ", " + std::to_string(step.north));
    EXPECT_EQ(kept.failure, fresh.failure);
    ASSERT_EQ(kept.overlaps.size(), fresh.overlaps.size());
    for (size_t k = 0; k < kept.overlaps.size(); ++k) {
      EXPECT_EQ(kept.overlaps[k].a, fresh.overlaps[k].a);
      EXPECT_EQ(kept.overlaps[k].b, fresh.overlaps[k].b);
      EXPECT_NEAR(kept.overlaps[k].piece.area, fresh.overlaps[k].piece.area, 1e-9);
    }
    ASSERT_EQ(kept.gaps.size(), fresh.gaps.size());
    for (size_t k = 0; k < kept.gaps.size(); ++k) {
      EXPECT_NEAR(kept.gaps[k].piece.area, fresh.gaps[k].piece.area, 1e-6);
      EXPECT_EQ(kept.gaps[k].piece.outline.size(), fresh.gaps[k].piece.outline.size());
    }
    gapsSeen += static_cast<int>(kept.gaps.size());
    overlapsSeen += static_cast<int>(kept.overlaps.size());
  }
  // The moat: 100 x 100 less 99 x 99 = 199 sq ft at the start.
  const SheetReport start = [&] {
    s.entries[4].at = GroundPoint{100.5, 100.5};
    s.entries[0].at = GroundPoint{0, 0};
    return reportSheet(layOut(s, deeds));
  }();
  ASSERT_EQ(start.gaps.size(), 1u);
  EXPECT_NEAR(start.gaps[0].piece.area, 199, 1e-6);
  // The middle square is an island in it, no part of the gap.
  EXPECT_EQ(start.gaps[0].piece.holes.size(), 1u);
  EXPECT_FALSE(pieceContains(start.gaps[0].piece, {150, 150}));
  EXPECT_TRUE(pieceContains(start.gaps[0].piece, {100.25, 150}));
  // The steps did leave gaps and make overlaps.
  EXPECT_GE(gapsSeen, 10);
  EXPECT_GT(overlapsSeen, 3);
}

}  // namespace
}  // namespace quorvel::sheet
