#include <gtest/gtest.h>

#include <cmath>

#include "core/units.h"
#include "support/recording_surface.h"

namespace quorvel {
namespace {

TEST(DrawingSurface, CurrentPointRules) {
  test::RecordingSurface s;
  s.setScaleLeft(-1080);
  s.setScaleTop(-360);
  s.lineStep(10, 20, 5.5, -2.25);
  EXPECT_FLOAT_EQ(s.currentX(), 15.5f);
  EXPECT_FLOAT_EQ(s.currentY(), 17.75f);
  s.arc(0, 0, 100, 5.5, 0.5);  // an arc leaves the current point to the caller
  EXPECT_FLOAT_EQ(s.currentX(), 15.5f);
  setCurrent(s, 500, 700);
  s.print("N 45 E");  // ends the line: back to x = 0 of the user coordinates
  EXPECT_FLOAT_EQ(s.currentX(), 0);
  EXPECT_FLOAT_EQ(s.currentY(), 700 + 195);
  s.printKeep("abc");
  EXPECT_FLOAT_EQ(s.currentX(), 300);
  EXPECT_FLOAT_EQ(s.currentY(), 895);
  s.cls();
  EXPECT_FLOAT_EQ(s.currentX(), 0);
  EXPECT_FLOAT_EQ(s.currentY(), 0);
  EXPECT_FLOAT_EQ(s.scaleLeft(), -1080);  // the origin stays until set again
}

TEST(DrawingSurface, TabColumnsWrapToTheNextLine) {
  test::RecordingSurface s;
  s.tabTo(5);
  EXPECT_FLOAT_EQ(s.currentX(), 400);
  s.printKeep("123456");
  s.tabTo(7);  // already past column 7: next line
  EXPECT_FLOAT_EQ(s.currentX(), 600);
  EXPECT_FLOAT_EQ(s.currentY(), 195);
}

// The painting a stroke becomes: every piece of line and arc the dash makes.
class PieceCounter : public test::RecordingSurface {
 public:
  using RecordingSurface::RecordingSurface;
  long lines = 0, arcs = 0;
  double inkedOnSurface = 0;  // length of the line pieces that fall on the surface

 protected:
  void paintLine(double x1, double y1, double x2, double y2) override {
    ++lines;
    if (onSurface(x1, y1) && onSurface(x2, y2)) inkedOnSurface += std::hypot(x2 - x1, y2 - y1);
  }
  void paintArc(double, double, double, double, double) override { ++arcs; }

 private:
  bool onSurface(double x, double y) const {
    return x >= scaleLeft() && x <= scaleLeft() + width() && y >= scaleTop() && y <= scaleTop() + height();
  }
};

// However long the stroke or large the circle, its dashes are bounded: the
// parts the surface cannot show get none, the parts it can show keep their
// dashes where the whole stroke has them.
TEST(DrawingSurface, DashesAreBoundedWhateverTheLengthOrRadius) {
  const struct {
    const char* label;
    bool arc;
    double a, b, c, d, e;  // a line's two ends, or an arc's centre, radius and angles
    bool seen;             // some of it crosses the surface
    double across;         // a line's length on the surface
  } cases[] = {
      {"a line 1e30 twips long across the box", false, -1e30, 2000, 1e30, 2000, 0, true, 4095},
      {"a line 1e15 twips long ending in the box", false, -1e15, -1e15, 2000, 2000, 0, true, 2000 * std::sqrt(2.0)},
      {"a line 1e12 twips long that passes the box by", false, -1e12, 1e9, 1e12, 1e9, 0, false, 0},
      {"a circle of radius 1e30 through the box", true, 2000, 2000 + 1e30, 1e30, 0, 2 * kGroundPi - 1e-9, true, 0},
      {"the rest of a circle of radius 4e12 (a flat arc's angle below 0)", true, 2000 + 4e12, 2000, 4e12,
       kGroundPi - 1e-12, kGroundPi - 2e-12, true, 0},
      {"a circle of radius 1e9 around the box", true, 2000, 2000, 1e9, 0.5, 0.25, false, 0},
  };
  for (const auto& c : cases) {
    PieceCounter s(4095, 4095);
    s.setDrawStyle(DrawStyle::Dash);
    if (c.arc)
      s.arc(c.a, c.b, c.c, c.d, c.e);
    else
      s.line(c.a, c.b, c.c, c.d);
    EXPECT_LE(s.lines + s.arcs, 100000) << c.label;
    if (c.seen) {
      EXPECT_GT(s.lines + s.arcs, 10) << c.label;
    } else {
      EXPECT_EQ(s.lines + s.arcs, 0) << c.label;
    }
    // A dash is kDashOn of every kDashOn + kDashOff: across the box the ink
    // covers three fifths of the way.
    if (c.seen && !c.arc) {
      EXPECT_NEAR(s.inkedOnSurface / c.across, 0.6, 0.1) << c.label;
    }
  }
}

TEST(DrawingSurface, AnOrdinaryDashedLineKeepsEveryDash) {
  PieceCounter s(4095, 4095);
  s.setDrawStyle(DrawStyle::Dash);
  s.line(-3000, 100, 6000, 100);  // 9000 twips, partly off the box: 60 dashes
  EXPECT_EQ(s.lines, 60);
}

}  // namespace
}  // namespace quorvel
