// The geometry of label boxes on its own: turned rectangles against lines
// and arcs, by hand-worked cases and against a dense sampling of the
// strokes worked out apart from the code under test.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/units.h"
#include "render/label_geometry.h"

namespace quorvel {
namespace {

constexpr double kPi = kGroundPi;

// Whether (x, y) lies in the turned rectangle, from its corners: on the
// inner side of each of its edges.
bool holds(const LabelBox& b, double x, double y, double slack) {
  const LabelBox g = grown(b, slack);
  double xs[4], ys[4];
  g.corners(xs, ys);
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    const double t = (xs[(i + 1) % 4] - xs[i]) * (y - ys[i]) - (ys[(i + 1) % 4] - ys[i]) * (x - xs[i]);
    pos = pos || t > 0;
    neg = neg || t < 0;
  }
  return !(pos && neg);
}

TEST(LabelGeometry, SegmentsAgainstATurnedRectangle) {
  // A 400 x 100 rectangle at (1000, 1000), upright and turned 30 degrees.
  const LabelBox upright{1000, 1000, 200, 50, 0};
  const LabelBox turned{1000, 1000, 200, 50, 30};
  struct Case {
    const char* what;
    LabelBox box;
    Segment s;
    bool crosses;
  };
  const double c30 = std::cos(kPi / 6), s30 = std::sin(kPi / 6);
  const Case cases[] = {
      {"through the middle", upright, {0, 1000, 2000, 1000}, true},
      {"wholly inside", upright, {900, 990, 1100, 1010}, true},
      {"on the top edge", upright, {0, 950, 2000, 950}, true},
      {"a hair above it", upright, {0, 949.99, 2000, 949.99}, false},
      {"ending short of the left edge", upright, {0, 1000, 799.99, 1000}, false},
      {"ending on the left edge", upright, {0, 1000, 800, 1000}, true},
      {"past a corner, diagonally", upright, {1160, 900, 1260, 1000}, false},
      {"cutting a corner", upright, {1150, 930, 1230, 1000}, true},
      {"a point inside", upright, {1000, 1000, 1000, 1000}, true},
      {"a point outside", upright, {1300, 1000, 1300, 1000}, false},
      {"vertical beside it", upright, {1201, 0, 1201, 2000}, false},
      // Along the turned rectangle's own axis (up to the right as seen:
      // y falls), through its end.
      {"along the turned axis", turned, {1000 + 150 * c30, 1000 - 150 * s30, 1000 + 300 * c30, 1000 - 300 * s30}, true},
      // 60 across the turned axis, beyond the half height of 50.
      {"beside the turned one",
       turned,
       {1000 - 300 * c30 + 60 * s30, 1000 + 300 * s30 + 60 * c30, 1000 + 300 * c30 + 60 * s30,
        1000 - 300 * s30 + 60 * c30},
       false},
      // The upright rectangle's corner (1200, 950) lies outside the turned
      // one: a stub there misses it.
      {"the upright corner, off the turned one", turned, {1200, 950, 1210, 940}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(crosses(c.box, c.s), c.crosses) << c.what;
    EXPECT_EQ(crosses(c.box, Segment{c.s.x2, c.s.y2, c.s.x1, c.s.y1}), c.crosses) << c.what << ", reversed";
  }
}

TEST(LabelGeometry, ArcsAgainstATurnedRectangle) {
  const LabelBox upright{0, 0, 200, 50, 0};
  struct Case {
    const char* what;
    LabelBox box;
    ArcStroke a;
    bool crosses;
  };
  // Angles counterclockwise as seen from +x; the point at angle a is
  // (cx + r cos a, cy - r sin a): angle pi/2 is up the screen (y falls).
  const Case cases[] = {
      {"a circle around the rectangle", upright, {0, 0, 250, 0, 2 * kPi}, false},
      {"a circle inside it", upright, {0, 0, 40, 0, 2 * kPi}, true},
      {"a circle through its long sides", upright, {0, 0, 100, 0, 2 * kPi}, true},
      {"a circle just clear of its top", upright, {0, -200, 149.9, 0, 2 * kPi}, false},
      {"a circle touching its top", upright, {0, -200, 150, 0, 2 * kPi}, true},
      // Around the rectangle's right end, radius 80: its left half passes
      // through the rectangle, its right half beyond the end (x > 200).
      {"left half through the end", upright, {250, 0, 80, kPi / 2, kPi}, true},
      {"right half beyond the end", upright, {250, 0, 80, -kPi / 2, kPi}, false},
      // The arc of radius 100 from angle -pi/4 to pi/4 (through 0): its
      // points have x of 70.7 to 100 and y of -70.7 to 70.7, crossing the
      // long sides at x 86.6.
      {"a short arc through 0", upright, {0, 0, 100, -kPi / 4, kPi / 2}, true},
      // The same circle's top quarter stays above the rectangle save where
      // it ends, at angle pi/2 - 0.3 (x 29.6, y -95.5): clear.
      {"a quarter above it", upright, {0, 0, 100, kPi / 4, kPi / 2 - 0.3 - kPi / 4}, false},
      // A quarter from the top (0, -100) to the left (-100, 0): enters at
      // y = -50 on the way.
      {"a quarter from the top to the left", upright, {0, 0, 100, kPi / 2, kPi / 2}, true},
      // The rectangle turned upright-on-end (90 degrees) is 100 wide and
      // 400 tall: the circle of radius 100 crosses its short sides only.
      {"turned on end, the circle across", {0, 0, 200, 50, 90}, {0, 0, 100, 0, 2 * kPi}, true},
      {"turned on end, the right half", {0, 0, 200, 50, 90}, {0, 0, 100, -kPi / 2 + 0.6, kPi - 1.2}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(crosses(c.box, c.a), c.crosses) << c.what;
}

// Random rectangles and strokes: where a dense sampling of the stroke
// finds a point inside the rectangle, the stroke crosses it; where the
// sampling finds none even in the rectangle grown by more than the
// samples' spacing, it does not.
TEST(LabelGeometry, AgreesWithSampledStrokes) {
  std::mt19937 rng(20240707);
  std::uniform_real_distribution<double> pos(-500, 500), half(5, 300), angle(-180, 180), radius(1, 800),
      turn(0, 2 * kPi);
  int crossing = 0, clear = 0;
  for (int n = 0; n < 3000; ++n) {
    const LabelBox b{pos(rng), pos(rng), half(rng), half(rng), angle(rng)};
    const bool line = n % 2 == 0;
    const Segment s{pos(rng), pos(rng), pos(rng), pos(rng)};
    const ArcStroke a{pos(rng), pos(rng), radius(rng), turn(rng), turn(rng)};
    const int samples = 2000;
    double spacing = 0;
    bool inside = false, near = false;
    for (int k = 0; k <= samples; ++k) {
      const double t = static_cast<double>(k) / samples;
      double x, y;
      if (line) {
        x = s.x1 + (s.x2 - s.x1) * t;
        y = s.y1 + (s.y2 - s.y1) * t;
        spacing = std::hypot(s.x2 - s.x1, s.y2 - s.y1) / samples;
      } else {
        const double at = a.start + a.sweep * t;
        x = a.cx + a.r * std::cos(at);
        y = a.cy - a.r * std::sin(at);
        spacing = a.r * a.sweep / samples;
      }
      inside = inside || holds(b, x, y, 0);
      near = near || holds(b, x, y, spacing + 1e-6);
    }
    const bool exact = line ? crosses(b, s) : crosses(b, a);
    if (inside) {
      EXPECT_TRUE(exact) << n;
    }
    if (!near) {
      EXPECT_FALSE(exact) << n;
    }
    crossing += inside ? 1 : 0;
    clear += near ? 0 : 1;
  }
  // Both outcomes come up often.
  EXPECT_GT(crossing, 600);
  EXPECT_GT(clear, 600);
}

TEST(LabelGeometry, BoundsOfAnArcTakeTheExtremesItPasses) {
  // Radius 100 about (0, 0): the quarter from angle 0 to pi/2 runs from
  // (100, 0) up to (0, -100); with its ends past them it reaches the
  // circle's top and right.
  BoxRect b = boundsOf(ArcStroke{0, 0, 100, 0.1, kPi / 2 - 0.2});
  EXPECT_NEAR(b.left, 100 * std::cos(kPi / 2 - 0.1), 1e-9);
  EXPECT_NEAR(b.right, 100 * std::cos(0.1), 1e-9);
  EXPECT_NEAR(b.top, -100 * std::sin(kPi / 2 - 0.1), 1e-9);
  b = boundsOf(ArcStroke{0, 0, 100, -0.1, kPi / 2 + 0.2});
  EXPECT_NEAR(b.right, 100, 1e-9);
  EXPECT_NEAR(b.top, -100, 1e-9);
  EXPECT_NEAR(b.bottom, 100 * std::sin(0.1), 1e-9);
  // Through angle pi: the left extreme.
  b = boundsOf(ArcStroke{10, 20, 100, 3, 0.5});
  EXPECT_NEAR(b.left, -90, 1e-9);
}

}  // namespace
}  // namespace quorvel
