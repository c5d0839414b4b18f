#include <gtest/gtest.h>

#include <cmath>

#include "core/lot_figure.h"
#include "export/export_fixture.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::Redrawn;
using test::tableOf;

void expectAt(GroundPoint p, double east, double north) {
  EXPECT_NEAR(p.east, east, 1e-4);
  EXPECT_NEAR(p.north, north, 1e-4);
}

// The shoelace area of a ring of straight chords (counterclockwise positive).
double shoelace(const std::vector<GroundPoint>& ring) {
  double sum = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i)
    sum += ring[i].east * ring[i + 1].north - ring[i + 1].east * ring[i].north;
  return sum / 2.0;
}

TEST(LotFigure, SampleTwoRingStartsAtTheBeginningAndDropsTheClosingEnd) {
  // S 1000 to the point of beginning, then N 45 E 1000, S 45 E 400, S 25 E
  // 400, S 45 W 1000, two curves on chord N 45 W 300 (radius 500, left then
  // right) and a "C" row back: the figures by hand from latitudes and
  // departures.
  Redrawn r(2);
  const auto figures = lotFigures(r.ground());
  ASSERT_EQ(figures.size(), 1u);
  const auto& ring = figures[0].ring;
  ASSERT_EQ(ring.size(), 7u);
  const double expected[7][2] = {{0, -1000},
                                 {707.1068, -292.8932},
                                 {989.9495, -575.7359},
                                 {1158.9968, -938.2590},
                                 {451.8900, -1645.3658},
                                 {239.7580, -1433.2338},
                                 {27.6259, -1221.1018}};
  for (size_t i = 0; i < 7; ++i) expectAt(ring[i].at, expected[i][0], expected[i][1]);
  // delta = 2 asin(150 / 500) = 34.9152 degrees; tan(delta / 4) = 0.153536.
  // The bulge sits on the vertex the curve leaves; the closing course is
  // straight.
  EXPECT_NEAR(ring[4].bulge, 0.153536, 1e-6);   // turning left: counterclockwise
  EXPECT_NEAR(ring[5].bulge, -0.153536, 1e-6);  // turning right
  for (size_t i : {0, 1, 2, 3, 6}) EXPECT_EQ(ring[i].bulge, 0);
}

TEST(LotFigure, OpenLotKeepsItsLastVertexSoTheClosingSegmentIsTheMisclosure) {
  const auto t = tableOf({{"N", "", "", "", "", "1000", "", "", "", ""},
                          {"E", "", "", "", "", "1000", "", "", "", ""},
                          {"S", "", "", "", "", "990", "", "", "", ""}});
  Redrawn r(t);
  const auto figures = lotFigures(r.ground());
  ASSERT_EQ(figures.size(), 1u);
  ASSERT_EQ(figures[0].ring.size(), 4u);
  expectAt(figures[0].ring[3].at, 1000, 10);
}

TEST(LotFigure, ClosedSquareHasFourVertices) {
  const auto t = tableOf({{"N", "", "", "", "", "1000", "", "", "", ""},
                          {"E", "", "", "", "", "1000", "", "", "", ""},
                          {"S", "", "", "", "", "1000", "", "", "", ""},
                          {"W", "", "", "", "", "1000", "", "", "", ""}});
  Redrawn r(t);
  const auto ring = lotFigures(r.ground())[0].ring;
  ASSERT_EQ(ring.size(), 4u);
  expectAt(ring[0].at, 0, 0);
  expectAt(ring[3].at, 1000, 0);
}

TEST(LotFigure, LaterLotAwayFromItsBeginningRunsThroughIt) {
  // Sample 4: the ties E 1000 (origin) and N 500 (beginning) stay out of the
  // first lot; the second lot starts at the origin and closes to the first
  // lot's point of beginning (1000, 500), which it keeps as a vertex.
  Redrawn r(4);
  const auto figures = lotFigures(r.ground());
  ASSERT_EQ(figures.size(), 2u);
  const auto& a = figures[0].ring;
  ASSERT_EQ(a.size(), 4u);
  expectAt(a[0].at, 1000, 500);
  expectAt(a[1].at, 1000, 1500);
  expectAt(a[2].at, 2000, 1500);
  expectAt(a[3].at, 2000, 500);
  const auto& b = figures[1].ring;
  ASSERT_EQ(b.size(), 4u);
  expectAt(b[0].at, 1000, 0);
  expectAt(b[1].at, 1500, 0);
  expectAt(b[2].at, 1500, 400);
  expectAt(b[3].at, 1000, 500);
}

TEST(LotFigure, LotOfTiesAloneHasNoFigure) {
  // Sample 6: the first lot is only the way to its point of beginning.
  Redrawn r(6);
  const auto figures = lotFigures(r.ground());
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_TRUE(figures[0].ring.empty());
  EXPECT_EQ(figures[1].ring.size(), 3u);
}

TEST(LotFigure, DensifiedArcsStayWithinTheToleranceAndKeepTheArea) {
  for (int k = 1; k <= kSampleCount; ++k) {
    Redrawn r(k);
    for (const LotFigure& f : lotFigures(r.ground())) {
      if (f.ring.size() < 3) continue;
      const auto ring = densifiedRing(f.ring, 0.01);
      ASSERT_EQ(ring.front(), ring.back());
      // The area of the chords falls short of the true area by at most the
      // slivers under them: well within 0.01 % here.
      EXPECT_NEAR(std::fabs(shoelace(ring)), f.source->area(), f.source->area() * 1e-4) << "sample " << k;
    }
  }
  // A quarter circle of radius 500 from (500, 0) to (0, 500), counterclockwise:
  // every chord's middle lies within 0.01 ft of the circle, in feet and in
  // metres alike (0.003048 m), and no closer than half of that.
  for (const bool metres : {false, true}) {
    const double allowed = metres ? 0.01 * 0.3048 : 0.01;
    std::vector<GroundPoint> pts;
    appendDensified({500, 0}, {0, 500}, std::tan(kGroundPi / 8), densifyTolerance(metres), pts);
    pts.push_back({0, 500});
    ASSERT_GT(pts.size(), 20u);
    double widest = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      EXPECT_NEAR(std::hypot(pts[i].east, pts[i].north), 500, 1e-9);
      const double me = (pts[i].east + pts[i + 1].east) / 2, mn = (pts[i].north + pts[i + 1].north) / 2;
      widest = std::max(widest, 500 - std::hypot(me, mn));
      EXPECT_GT(pts[i + 1].north, pts[i].north);  // counterclockwise
    }
    EXPECT_LE(widest, allowed) << (metres ? "metres" : "feet");
    EXPECT_GT(widest, allowed / 2) << (metres ? "metres" : "feet");
  }
}

// A tolerance far below what the radius's digits hold: the most chords, each
// point on the circle, no step of zero.
TEST(LotFigure, ATooFineToleranceGivesTheMostChordsNotNone) {
  const double r = 1e9;
  std::vector<GroundPoint> pts;
  appendDensified({r, 0}, {0, r}, std::tan(kGroundPi / 8), 1e-9, pts);
  ASSERT_GT(pts.size(), 1000u);
  EXPECT_LE(pts.size(), 100000u);
  for (const GroundPoint& p : pts) {
    EXPECT_NEAR(std::hypot(p.east, p.north), r, 1e-3 * r / 1e6);
  }
}

TEST(LotFigure, ArcOfASegmentGivesItsCircle) {
  struct Case {
    GroundPoint from, to;
    double bulge;
    GroundPoint centre;
    double radius, deltaDegrees, turn;
  };
  const Case cases[] = {
      // A quarter circle about the origin, counterclockwise, and the same
      // walked back clockwise.
      {{500, 0}, {0, 500}, std::tan(kGroundPi / 8), {0, 0}, 500, 90, 1},
      {{0, 500}, {500, 0}, -std::tan(kGroundPi / 8), {0, 0}, 500, 90, -1},
      // A half circle (bulge 1): the centre is the chord's middle.
      {{0, 0}, {200, 0}, 1, {100, 0}, 100, 180, 1},
      // Three quarters of a circle clockwise: the centre on the chord's left.
      {{100, 0}, {0, 100}, -std::tan(3 * kGroundPi / 8), {0, 0}, 100, 270, -1},
  };
  for (const Case& c : cases) {
    const auto arc = arcOfSegment(c.from, c.to, c.bulge);
    ASSERT_TRUE(arc.has_value());
    expectAt(arc->centre, c.centre.east, c.centre.north);
    EXPECT_NEAR(arc->radius, c.radius, 1e-9);
    EXPECT_NEAR(arc->delta * 180 / kGroundPi, c.deltaDegrees, 1e-9);
    EXPECT_EQ(arc->turn, c.turn);
  }
  EXPECT_FALSE(arcOfSegment({0, 0}, {100, 0}, 0).has_value());  // straight
  EXPECT_FALSE(arcOfSegment({5, 5}, {5, 5}, 0.5).has_value());  // no length
}

// A radius far beyond the tolerance: the chords are bounded in number, and
// below the bound as few as keep within the tolerance (a flat arc is its one
// chord), every point on the circle.
TEST(LotFigure, AHugeRadiusGivesABoundedNumberOfChords) {
  const struct {
    double radius, delta;  // central angle, radians
    bool bounded;          // more chords than the bound would be needed
  } cases[] = {
      {1e15, 1.0, true}, {1e300, 1.0, true}, {1e15, 1e-12, false}, {1e15, 2e-8, false}, {500, kGroundPi / 2, false},
  };
  const double tolerance = 0.01;
  for (const auto& c : cases) {
    const double chord = 2 * c.radius * std::sin(c.delta / 2);
    std::vector<GroundPoint> pts;
    appendDensified({0, 0}, {chord, 0}, std::tan(c.delta / 4), tolerance, pts);
    const double n = static_cast<double>(pts.size());
    // How far n chords stray from the arc.
    auto stray = [&](double chords) { return 2 * c.radius * std::pow(std::sin(c.delta / (4 * chords)), 2); };
    if (c.bounded) {
      EXPECT_EQ(pts.size(), 100000u) << c.radius << " " << c.delta;
    } else {
      EXPECT_LE(stray(n), tolerance * (1 + 1e-9)) << c.radius << " " << c.delta;
      if (n > 1) {
        EXPECT_GT(stray(n - 1), tolerance) << c.radius << " " << c.delta;
      }
    }
    // The centre lies above the chord's middle for a counterclockwise arc.
    const double ce = chord / 2, cn = c.radius * std::cos(c.delta / 2);
    for (const GroundPoint& p : pts)
      EXPECT_NEAR(std::hypot(p.east - ce, p.north - cn), c.radius, c.radius * 1e-9) << c.radius << " " << c.delta;
  }
}

}  // namespace
}  // namespace quorvel
