#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "qt/raster_surface.h"

namespace quorvel {
namespace {

// A device pixel holds ink when it is clearly darker than the white ground.
bool inked(const QImage& img, int x, int y) {
  const QColor c = img.pixelColor(x, y);
  return c.red() < 200 || c.green() < 200 || c.blue() < 200;
}

// Pixel of a user point for a surface at ratio 1 whose corner is (left, top):
// twip t lies in pixel floor((t - left) / 15 + 0.5).
int px(double t, double origin) { return static_cast<int>(std::floor((t - origin) / 15.0 + 0.5)); }

TEST(RasterSurface, SizeInTwipsAndPixels) {
  RasterSurface s(4095, 4095);
  EXPECT_EQ(s.width(), 4095);
  EXPECT_EQ(s.height(), 4095);
  EXPECT_EQ(s.image().size(), QSize(273, 273));
  EXPECT_EQ(s.image().pixelColor(10, 10), QColor(Qt::white));
}

TEST(RasterSurface, LineLandsOnItsPixelsWithScaleLeftAndTop) {
  RasterSurface s(4095, 4095);
  s.setScaleLeft(-1500);
  s.setScaleTop(-600);
  s.setForeColor(kDarkBlue);
  s.line(0, 0, 1500, 0);  // pixels x 100..200 on row 40
  const QImage& img = s.image();
  EXPECT_EQ(img.pixelColor(150, 40), QColor(0, 0, 128));
  EXPECT_TRUE(inked(img, 101, 40));
  EXPECT_TRUE(inked(img, 199, 40));
  EXPECT_FALSE(inked(img, 150, 38));
  EXPECT_FALSE(inked(img, 150, 42));
  EXPECT_FALSE(inked(img, 96, 40));
  EXPECT_FALSE(inked(img, 204, 40));

  // A vertical line on the same surface: x 3000 -> pixel 300 is off the
  // 273-pixel image, x 1200 -> pixel 180.
  s.line(1200, -600, 1200, 0);
  const QImage& img2 = s.image();
  EXPECT_TRUE(inked(img2, 180, 20));
  EXPECT_FALSE(inked(img2, 178, 20));
  EXPECT_FALSE(inked(img2, 182, 20));
}

TEST(RasterSurface, CurrentPointRules) {
  RasterSurface s(4095, 4095);
  s.setScaleLeft(-1080);
  s.setScaleTop(-500);
  s.line(10, 20, 300.25, 400.5);
  EXPECT_FLOAT_EQ(s.currentX(), 300.25f);
  EXPECT_FLOAT_EQ(s.currentY(), 400.5f);
  s.lineStep(s.currentX(), s.currentY(), 100, -50);
  EXPECT_FLOAT_EQ(s.currentX(), 400.25f);
  EXPECT_FLOAT_EQ(s.currentY(), 350.5f);

  s.arc(0, 0, 100, 1, 2);  // an arc leaves the current point alone
  EXPECT_FLOAT_EQ(s.currentX(), 400.25f);

  s.cls();
  EXPECT_EQ(s.currentX(), 0);
  EXPECT_EQ(s.currentY(), 0);

  // Print ends the line: back to x = 0 of the user coordinates (1080 twips,
  // 72 pixels, right of the left edge), one text line down.
  const double lineHeight = s.textHeight("X");
  setCurrent(s, 500, 100);
  s.print("CANNOT CLOSE.");
  EXPECT_EQ(s.currentX(), 0);
  EXPECT_FLOAT_EQ(s.currentY(), static_cast<float>(100 + lineHeight));

  setCurrent(s, 0, 1000);
  s.print("x");
  const QImage& img = s.image();
  const int left = px(0, -1080), top = px(1000, -500);
  bool inkRight = false, inkLeft = false;
  for (int y = top - 1; y < top + lineHeight / 15; ++y) {
    for (int x = left - 12; x < left - 1; ++x) inkLeft = inkLeft || inked(img, x, y);
    for (int x = left; x < left + 10; ++x) inkRight = inkRight || inked(img, x, y);
  }
  EXPECT_TRUE(inkRight) << "the text starts at x = 0";
  EXPECT_FALSE(inkLeft) << "nothing left of x = 0";

  // Print keeping the line moves right by the text's width.
  setCurrent(s, 200, 300);
  s.printKeep("AutoScale");
  EXPECT_FLOAT_EQ(s.currentX(), static_cast<float>(200 + s.textWidth("AutoScale")));
  EXPECT_FLOAT_EQ(s.currentY(), 300);
}

TEST(RasterSurface, TextMetricsOfASmallSansFont) {
  RasterSurface s(4095, 4095);
  // 8 points at 96 dpi: about 11 pixels of em, a line of 12 to 15 pixels.
  EXPECT_GT(s.textHeight("X"), 12 * 15.0);
  EXPECT_LT(s.textHeight("X"), 16 * 15.0);
  EXPECT_GT(s.textWidth("WWWW"), s.textWidth("W"));
  EXPECT_GT(s.textWidth("10\xB0"), s.textWidth("10"));  // the degree sign has a width of its own
  EXPECT_EQ(s.textWidth(""), 0);
}

// Pixel of the point at angle a (counterclockwise on screen) on a circle.
QPoint onCircle(double cxPx, double cyPx, double rPx, double a) {
  return QPoint(static_cast<int>(std::floor(cxPx + rPx * std::cos(a))),
                static_cast<int>(std::floor(cyPx - rPx * std::sin(a))));
}

bool inkedNear(const QImage& img, QPoint p) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (inked(img, p.x() + dx, p.y() + dy)) return true;
    }
  }
  return false;
}

TEST(RasterSurface, ArcFromHighToLowAngleRunsThroughZero) {
  RasterSurface s(4095, 4095);
  s.arc(2040, 2040, 1500, 5.5, 0.5);  // centre pixel 136.5, radius 100 pixels
  const QImage& img = s.image();
  const double c = 2040 / 15.0 + 0.5, r = 100;
  EXPECT_TRUE(inkedNear(img, onCircle(c, c, r, 0.0)));
  EXPECT_TRUE(inkedNear(img, onCircle(c, c, r, 0.3)));  // above the centre line on screen
  EXPECT_TRUE(inkedNear(img, onCircle(c, c, r, 5.8)));  // below it
  EXPECT_FALSE(inkedNear(img, onCircle(c, c, r, M_PI)));
  EXPECT_FALSE(inkedNear(img, onCircle(c, c, r, M_PI / 2)));
  EXPECT_FALSE(inkedNear(img, onCircle(c, c, r, 3 * M_PI / 2)));
  EXPECT_FALSE(inkedNear(img, onCircle(c, c, r, 0.8)));  // past the end
}

TEST(RasterSurface, ArcFromLowToHighAngleIsTheLongWay) {
  RasterSurface s(4095, 4095);
  s.arc(2040, 2040, 1500, 0.5, 5.5);
  const QImage& img = s.image();
  const double c = 2040 / 15.0 + 0.5, r = 100;
  EXPECT_FALSE(inkedNear(img, onCircle(c, c, r, 0.0)));
  EXPECT_TRUE(inkedNear(img, onCircle(c, c, r, M_PI / 2)));  // top of the circle on screen
  EXPECT_TRUE(inkedNear(img, onCircle(c, c, r, M_PI)));
  EXPECT_TRUE(inkedNear(img, onCircle(c, c, r, 3 * M_PI / 2)));
}

TEST(RasterSurface, ArcOfAHugeRadiusFollowsItsCircle) {
  // Radius 2e6 pixels: only a sliver of the arc crosses the image, near the
  // point at angle pi, which lies at pixel (100, 136.5).
  RasterSurface s(4095, 4095);
  const double r = 2.0e6 * 15;
  const double cx = 1500 + r;  // the circle passes through x = 1500
  s.arc(cx, 2040, r, M_PI - 0.0001, M_PI + 0.0001);
  const QImage& img = s.image();
  EXPECT_TRUE(inked(img, 100, 136));
  EXPECT_TRUE(inked(img, 100, 60));  // 76 pixels up: the sagitta is far below a pixel
  EXPECT_FALSE(inked(img, 103, 136));
  EXPECT_FALSE(inked(img, 97, 136));
}

TEST(RasterSurface, FarOffLineIsClippedNotLost) {
  RasterSurface s(4095, 4095);
  s.line(-1e12, 300, 1e12, 300);
  const QImage& img = s.image();
  EXPECT_TRUE(inked(img, 0, 20));
  EXPECT_TRUE(inked(img, 272, 20));
  EXPECT_FALSE(inked(img, 136, 18));
  s.line(std::nan(""), 0, 100, 100);  // drawn nowhere, no failure
  EXPECT_FALSE(inked(s.image(), 3, 3));
}

TEST(RasterSurface, CirclesFilledBlackWhenSolid) {
  RasterSurface s(4095, 4095);
  s.setForeColor(kDarkRed);
  s.setFillStyle(FillStyle::Solid);
  s.circle(1500, 1500, 150);  // centre pixel 100, radius 10
  s.setFillStyle(FillStyle::Transparent);
  s.circle(3000, 1500, 150);  // centre pixel 200
  EXPECT_FLOAT_EQ(s.currentX(), 3000);
  const QImage& img = s.image();
  EXPECT_EQ(img.pixelColor(100, 100), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(200, 100), QColor(Qt::white));
  const QColor rim = img.pixelColor(210, 100);
  EXPECT_GT(rim.red(), rim.blue() + 40) << "the outline is in ForeColor";
}

TEST(RasterSurface, ClsPaintsTheBackground) {
  RasterSurface s(1500, 1500);
  s.line(0, 0, 1500, 1500);
  ASSERT_TRUE(inked(s.image(), 50, 50));
  s.cls();
  EXPECT_EQ(s.image().pixelColor(50, 50), QColor(Qt::white));
  s.setBackColor(QColor(192, 192, 192));
  s.cls();
  EXPECT_EQ(s.image().pixelColor(50, 50), QColor(192, 192, 192));
}

TEST(RasterSurface, PixelRatioTwoDoublesPixelsNotTheDrawing) {
  RasterSurface one(4095, 4095, 1.0);
  RasterSurface two(4095, 4095, 2.0);
  for (RasterSurface* s : {&one, &two}) {
    s->setScaleLeft(-1500);
    s->line(0, 300, 1500, 300);  // logical row 20, x 100..200
  }
  EXPECT_EQ(two.width(), one.width());
  EXPECT_EQ(two.height(), one.height());
  EXPECT_EQ(two.logicalSize(), QSize(273, 273));
  const QImage& img = two.image();
  EXPECT_EQ(img.size(), QSize(546, 546));
  EXPECT_EQ(img.devicePixelRatio(), 2.0);
  EXPECT_TRUE(inked(img, 300, 40));
  EXPECT_TRUE(inked(img, 300, 41));
  EXPECT_FALSE(inked(img, 300, 38));
  EXPECT_FALSE(inked(img, 300, 43));
  EXPECT_TRUE(inked(img, 398, 40));
  EXPECT_FALSE(inked(img, 406, 40));
  EXPECT_DOUBLE_EQ(two.textHeight("X"), one.textHeight("X"));
  EXPECT_DOUBLE_EQ(two.textWidth("AutoScale = 333"), one.textWidth("AutoScale = 333"));
}

TEST(RasterSurface, TextAtPixelRatioTwoCoversTwiceTheRows) {
  auto inkRows = [](const QImage& img) {
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        if (inked(img, x, y)) {
          if (first < 0) first = y;
          last = y;
          break;
        }
      }
    }
    return last - first + 1;
  };
  RasterSurface one(1500, 1500, 1.0), two(1500, 1500, 2.0);
  setCurrent(one, 150, 150);
  setCurrent(two, 150, 150);
  one.print("Hg");
  two.print("Hg");
  const int h1 = inkRows(one.image()), h2 = inkRows(two.image());
  EXPECT_GE(h1, 6);
  EXPECT_NEAR(h2, 2 * h1, 3);
}

// Ink of a device pixel of a black drawing on white: 0 for white, 1 for black.
double inkAt(const QImage& img, int x, int y) { return (255 - qRed(img.pixel(x, y))) / 255.0; }

// Device position of a user point on a surface whose corner is (0, 0).
QPointF devicePoint(double x, double y, double dpr) { return QPointF((x / 15.0 + 0.5) * dpr, (y / 15.0 + 0.5) * dpr); }

struct Segment {
  double x1, y1, x2, y2;  // twips
};

// Lines of every kind of slope, some with ends off whole pixels.
const Segment kSegments[] = {
    {300, 1000, 3600, 1530},  // gently down
    {300, 300, 3300, 3300},   // 45 degrees
    {2000, 200, 2600, 3700},  // steep: stepped along y
    {300, 3000, 3500, 1200},  // rising
    {307, 1111, 3593, 2222},  // ends between pixel centres
    {3700, 2900, 400, 2300},  // drawn right to left
};

TEST(RasterSurface, ThinLineSharesEachStepBetweenTheTwoNearestPixels) {
  for (const Segment& seg : kSegments) {
    SCOPED_TRACE(testing::Message() << seg.x1 << "," << seg.y1 << " -> " << seg.x2 << "," << seg.y2);
    RasterSurface s(4095, 4095);
    s.line(seg.x1, seg.y1, seg.x2, seg.y2);
    const QImage& img = s.image();
    const QPointF a = devicePoint(seg.x1, seg.y1, 1), b = devicePoint(seg.x2, seg.y2, 1);
    const bool alongX = std::fabs(b.x() - a.x()) >= std::fabs(b.y() - a.y());
    const double u1 = alongX ? a.x() : a.y(), u2 = alongX ? b.x() : b.y();
    const double v1 = alongX ? a.y() : a.x(), v2 = alongX ? b.y() : b.x();
    const int from = static_cast<int>(std::ceil(std::min(u1, u2))) + 2;
    const int to = static_cast<int>(std::floor(std::max(u1, u2))) - 3;
    ASSERT_GT(to - from, 100);
    for (int c = from; c <= to; ++c) {
      const double m = v1 + (v2 - v1) * (c + 0.5 - u1) / (u2 - u1);  // the line across this step
      double sum = 0, moment = 0;
      for (int j = static_cast<int>(m) - 3; j <= static_cast<int>(m) + 3; ++j) {
        const double ink = alongX ? inkAt(img, c, j) : inkAt(img, j, c);
        sum += ink;
        moment += ink * (j + 0.5);
      }
      EXPECT_NEAR(sum, 1.0, 0.012) << "step " << c;
      EXPECT_NEAR(moment / sum, m, 0.02) << "step " << c;
    }
  }
}

TEST(RasterSurface, WideLineCoversItsRectangleWithSquareEnds) {
  for (const double dpr : {1.5, 2.0, 3.0}) {
    for (const Segment& seg : kSegments) {
      SCOPED_TRACE(testing::Message() << "ratio " << dpr << ", " << seg.x1 << "," << seg.y1 << " -> " << seg.x2 << ","
                                      << seg.y2);
      RasterSurface s(4095, 4095, dpr);
      s.line(seg.x1, seg.y1, seg.x2, seg.y2);
      const QImage& img = s.image();
      const QPointF a = devicePoint(seg.x1, seg.y1, dpr), b = devicePoint(seg.x2, seg.y2, dpr);
      const QPointF d = b - a;
      const double len = std::hypot(d.x(), d.y());
      const double half = dpr / 2;  // one logical pixel wide
      double sum = 0, sx = 0, sy = 0, stray = 0;
      for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
          const double ink = inkAt(img, x, y);
          if (ink == 0) continue;
          sum += ink;
          sx += ink * (x + 0.5);
          sy += ink * (y + 0.5);
          // Distance of the pixel's centre outside the rectangle.
          const QPointF q = QPointF(x + 0.5, y + 0.5) - a;
          const double along = (q.x() * d.x() + q.y() * d.y()) / len;
          const double across = (q.y() * d.x() - q.x() * d.y()) / len;
          const double out = std::max({0.0, std::fabs(across) - half, -along - half, along - len - half});
          stray = std::max(stray, out);
        }
      }
      EXPECT_NEAR(sum, (len + 2 * half) * 2 * half, 0.01 * sum);
      EXPECT_NEAR(sx / sum, (a.x() + b.x()) / 2, 0.05);
      EXPECT_NEAR(sy / sum, (a.y() + b.y()) / 2, 0.05);
      EXPECT_LE(stray, 0.71) << "no ink on pixels wholly outside the rectangle";
    }
  }
}

struct ArcCase {
  double ratio;
  double radius;  // logical pixels
  double cx, cy;  // twips
  double a1, a2;  // radians
};

// Small, middling and large circles at both kinds of pen, over the diagonals
// where the quarters meet, and through angle 0.
const ArcCase kArcs[] = {
    {1.0, 6, 2040, 2040, 0.3, 2.9},    {1.0, 40, 2040, 2040, 0.3, 2.9},
    {1.0, 120, 2040, 2040, 5.0, 1.2},  {1.0, 3000, 2040 + 15 * 2900.0, 2040, 3.0, 3.3},
    {2.0, 6, 2040, 2040, 0.3, 2.9},    {2.0, 40, 2040, 2040, 0.3, 2.9},
    {2.0, 120, 2040, 2040, 5.0, 1.2},  {2.0, 3000, 2040 + 15 * 2900.0, 2040, 3.0, 3.3},
    {1.5, 77.7, 2011, 2100, 0.7, 5.9}, {3.0, 50, 2040, 2040, 3.5, 3.2},
};

// An arc case drawn on a surface of its own, with its geometry in device
// pixels.
struct DrawnArc {
  explicit DrawnArc(const ArcCase& arc)
      : surface(4095, 4095, arc.ratio),
        centre(devicePoint(arc.cx, arc.cy, arc.ratio)),
        r(arc.radius * arc.ratio),
        half(std::max(1.0, arc.ratio) / 2),
        span(arc.a2 >= arc.a1 ? arc.a2 - arc.a1 : arc.a2 - arc.a1 + 2 * M_PI) {
    surface.arc(arc.cx, arc.cy, arc.radius * 15, arc.a1, arc.a2);
  }
  const QImage& image() const { return surface.image(); }

  RasterSurface surface;
  QPointF centre;
  double r, half, span;
};

void PrintTo(const ArcCase& arc, std::ostream* os) {
  *os << "ratio " << arc.ratio << ", radius " << arc.radius << ", " << arc.a1 << " -> " << arc.a2;
}

class RasterArc : public testing::TestWithParam<ArcCase> {
 protected:
  RasterArc()
      : drawn(GetParam()), img(drawn.image()), c(drawn.centre), r(drawn.r), half(drawn.half), span(drawn.span) {}

  const DrawnArc drawn;
  const QImage& img;
  const QPointF c;
  const double r, half, span;
};

INSTANTIATE_TEST_SUITE_P(Cases, RasterArc, testing::ValuesIn(kArcs));

TEST_P(RasterArc, InkLiesOnItsCircle) {
  const ArcCase& arc = GetParam();
  // Per stretch of about 8 device pixels of arc: the ink's mean distance
  // from the centre.
  const int stretches = std::max(1, static_cast<int>(span * r / 8));
  std::vector<double> ink(stretches, 0.0), moment(stretches, 0.0);
  double farthest = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const double k = inkAt(img, x, y);
      if (k == 0) continue;
      const double qx = x + 0.5 - c.x(), qy = y + 0.5 - c.y();
      const double dist = std::hypot(qx, qy);
      farthest = std::max(farthest, std::fabs(dist - r));
      const double along = std::fmod(std::atan2(-qy, qx) - arc.a1 + 4 * M_PI, 2 * M_PI);
      // Only well inside the arc: its square ends add ink of their own.
      if (along * r < half + 2 || (span - along) * r < half + 2) continue;
      const int i = std::min(stretches - 1, static_cast<int>(along / span * stretches));
      ink[i] += k;
      moment[i] += k * dist;
    }
  }
  EXPECT_LE(farthest, half + 0.75) << "ink only on pixels the pen reaches";
  int checked = 0;
  for (int i = 0; i < stretches; ++i) {
    if (ink[i] < 4) continue;  // a stretch off the picture or cut by an end
    EXPECT_NEAR(moment[i] / ink[i], r, 0.15) << "stretch " << i << " of " << stretches;
    ++checked;
  }
  EXPECT_GE(checked, std::min(stretches, 3));
}

TEST_P(RasterArc, HasNoGapsAndEndsWhereItsAnglesSay) {
  const ArcCase& arc = GetParam();
  // Around each point of the circle, half a device pixel apart, from well
  // before the start to well beyond the end: the darkest pixel of the 3 x 3
  // around it. A thin pen gives at least half a pixel's ink to the nearer
  // of the two pixels of every step; a wide one covers at least one pixel
  // there by half its width, or nearly whole.
  auto darkest = [&](double x, double y) {
    double most = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int ix = static_cast<int>(std::floor(x)) + dx, iy = static_cast<int>(std::floor(y)) + dy;
        if (ix >= 0 && iy >= 0 && ix < img.width() && iy < img.height()) most = std::max(most, inkAt(img, ix, iy));
      }
    }
    return most;
  };
  const double clear = half + 3;  // beyond the square end and the 3 x 3 around
  for (double along = -clear - 3; along <= span * r + clear + 3; along += 0.5) {
    const double a = arc.a1 + along / r;
    const double x = c.x() + r * std::cos(a), y = c.y() - r * std::sin(a);
    if (x < 1 || y < 1 || x >= img.width() - 1 || y >= img.height() - 1) continue;
    if (along >= 0 && along <= span * r) {
      EXPECT_GE(darkest(x, y), arc.ratio > 1 ? std::min(0.9, half - 0.02) : 0.49)
          << "at " << along << " device pixels along";
    } else if (along < -clear || along > span * r + clear) {
      EXPECT_EQ(darkest(x, y), 0) << "at " << along << " device pixels along";
    }
  }
}

TEST(RasterSurface, WholeCircleIsInkedEvenlyAllRound) {
  // Around the circle the ink per step along the main axis of each quarter is
  // one pixel for a thin pen, so per angle it follows the larger of |cos| and
  // |sin|; a wide pen covers the ring's true area. A pixel missed or inked
  // twice where two quarters meet shows as a notch in these sums.
  for (const double dpr : {1.0, 2.0}) {
    SCOPED_TRACE(testing::Message() << "ratio " << dpr);
    RasterSurface s(4095, 4095, dpr);
    s.setFillStyle(FillStyle::Transparent);
    s.circle(2040, 2040, 100 * 15);
    const QImage& img = s.image();
    const QPointF c = devicePoint(2040, 2040, dpr);
    const double r = 100 * dpr, half = std::max(1.0, dpr) / 2;
    constexpr int kSectors = 16;  // each centred on an axis or a diagonal, or between
    std::vector<double> ink(kSectors, 0.0);
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const double k = inkAt(img, x, y);
        if (k == 0) continue;
        const double a = std::atan2(-(y + 0.5 - c.y()), x + 0.5 - c.x()) + M_PI / kSectors;
        ink[static_cast<int>(std::fmod(a + 2 * M_PI, 2 * M_PI) / (2 * M_PI) * kSectors) % kSectors] += k;
      }
    }
    for (int i = 0; i < kSectors; ++i) {
      const double lo = (i - 0.5) * 2 * M_PI / kSectors, hi = lo + 2 * M_PI / kSectors;
      double expected = 0;
      const int n = 1000;
      for (int j = 0; j < n; ++j) {
        const double a = lo + (j + 0.5) * (hi - lo) / n;
        expected += (dpr > 1 ? 2 * half : std::max(std::fabs(std::cos(a)), std::fabs(std::sin(a)))) * r * (hi - lo) / n;
      }
      EXPECT_NEAR(ink[i], expected, 0.01 * expected) << "sector " << i;
    }
  }
}

TEST(RasterSurface, PictureHandedOutKeepsItsInkWhenDrawingGoesOn) {
  RasterSurface s(4095, 4095);
  s.line(0, 600, 4095, 600);  // row 40
  const QImage before = s.image();
  s.line(0, 1500, 4095, 1500);  // row 100
  s.arc(2040, 2040, 600, 0, 2 * M_PI);
  setCurrent(s, 300, 3000);
  s.print("x");
  EXPECT_TRUE(inked(before, 50, 40));
  EXPECT_FALSE(inked(before, 50, 100)) << "the copy taken before is not drawn on";
  EXPECT_FALSE(inked(before, 136, 96));
  EXPECT_TRUE(inked(s.image(), 50, 100));
  EXPECT_TRUE(inked(s.image(), 50, 40));
}

// A seeded stream of strokes and texts, some far off or across the edges.
void drawRandom(RasterSurface& s, unsigned seed, int count, bool handOutAfterEach = false) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> pos(-600, 4700), size(0.2, 900), angle(0, 2 * M_PI);
  const Rgb colours[] = {kBlack, kDarkBlue, kDarkRed};
  for (int i = 0; i < count; ++i) {
    s.setForeColor(colours[rng() % 3]);
    switch (rng() % 4) {
      case 0:
        s.line(pos(rng), pos(rng), pos(rng), pos(rng));
        break;
      case 1:
        s.arc(pos(rng), pos(rng), size(rng), angle(rng), angle(rng));
        break;
      case 2:
        s.setFillStyle(rng() % 2 ? FillStyle::Solid : FillStyle::Transparent);
        s.circle(pos(rng), pos(rng), size(rng) / 10);
        break;
      default:
        setCurrent(s, pos(rng), pos(rng));
        s.print(i % 2 ? "x" : "CANNOT CLOSE.");
        break;
    }
    if (handOutAfterEach) (void)s.image();
  }
}

// Erasing paints only where ink went, and that must be all of it: after
// Cls a picture drawn on is the same as one drawn on a new surface.
TEST(RasterSurface, ClsLeavesNoTraceOfWhatWasDrawn) {
  for (double dpr : {1.0, 1.5, 2.0}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      RasterSurface used(4095, 3000, dpr), fresh(4095, 3000, dpr);
      drawRandom(used, seed, 60);
      used.cls();
      drawRandom(used, seed + 100, 10);
      drawRandom(fresh, seed + 100, 10);
      EXPECT_EQ(used.image(), fresh.image()) << "ratio " << dpr << " seed " << seed;
    }
  }
  // A pen wider than a tile (24 device pixels): a column of its strokes
  // reaches into three tiles, and the middle one is erased too, across and
  // along the picture's rows alike.
  {
    RasterSurface used(900, 900, 24.0), fresh(900, 900, 24.0);
    used.setForeColor(kDarkBlue);
    used.line(100, 150, 800, 700);
    used.line(150, 100, 700, 800);
    used.arc(450, 450, 300, 0.3, 4.0);
    used.cls();
    EXPECT_EQ(used.image(), fresh.image());
  }
  // A new background colour reaches every pixel at the next Cls.
  RasterSurface s(1500, 1500);
  s.line(0, 0, 1500, 1500);
  s.setBackColor(QColor(255, 255, 224));
  s.cls();
  const QImage& img = s.image();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.pixel(x, y), qRgb(255, 255, 224)) << x << "," << y;
}

// Texts are painted when the picture is handed out or more ink goes on it;
// the picture is the same as when each one is painted at once, strokes over
// texts and texts over strokes alike, and Print still goes one line down.
TEST(RasterSurface, TextsKeepTheirPlaceAmongTheStrokes) {
  for (double dpr : {1.0, 2.0}) {
    RasterSurface eager(4095, 4095, dpr), lazy(4095, 4095, dpr);
    drawRandom(eager, 7, 80, true);
    drawRandom(lazy, 7, 80);
    EXPECT_EQ(eager.image(), lazy.image()) << "ratio " << dpr;
  }
  RasterSurface s(4095, 4095);
  setCurrent(s, 120, 300);
  s.print("x");
  EXPECT_EQ(s.currentX(), 0);
  EXPECT_FLOAT_EQ(s.currentY(), static_cast<float>(300 + s.textHeight("X")));
  setCurrent(s, 120, 300);
  s.print("x");
  s.setCurrentY(50);  // a point set anew leaves the line step behind
  EXPECT_EQ(s.currentY(), 50);
}

// A table painted whole: its ink inside its bounds, as its rules and texts
// drawn one by one would put it; moved by whole pixels, the same pixels
// moved; erased by Cls.
TEST(RasterSurface, TableIsPaintedWholeWhereItsPiecesWouldGo) {
  SurfaceTable t;
  t.left = 300;
  t.top = 450;
  t.right = 1800;
  t.bottom = 1050;
  t.rules = {{300, 450, 1800, 450},
             {1800, 450, 1800, 1050},
             {1800, 1050, 300, 1050},
             {300, 1050, 300, 450},
             {300, 750, 1800, 750}};
  t.texts = {{1050, 600, "Line Table", 1}, {1050, 900, "L12", 0.8}};
  for (qreal dpr : {1.0, 2.0}) {
    RasterSurface whole(3000, 3000, dpr), pieces(3000, 3000, dpr);
    whole.setForeColor(kBlack);
    pieces.setForeColor(kBlack);
    setCurrent(whole, 10, 20);
    drawTable(whole, t);
    EXPECT_EQ(whole.currentX(), 10);
    EXPECT_EQ(whole.currentY(), 20);
    for (const auto& r : t.rules) pieces.line(r.x1, r.y1, r.x2, r.y2);
    for (const auto& x : t.texts) pieces.label(x.cx, x.cy, std::string(x.text), 0, x.scale);
    const QImage& a = whole.image();
    const QImage& b = pieces.image();
    // Ink only within the bounds (and a pixel of antialiasing), and on the
    // same rows and columns as the pieces': the frame's corners, the rule
    // between the rows, the texts' middles.
    int inkA = 0, inkB = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        const double tx = x / dpr * 15, ty = y / dpr * 15;
        const bool inside = tx >= 300 - 30 && tx <= 1800 + 30 && ty >= 450 - 30 && ty <= 1050 + 30;
        if (inked(a, x, y)) {
          ++inkA;
          EXPECT_TRUE(inside) << dpr << ": " << x << ", " << y;
        }
        if (inked(b, x, y)) ++inkB;
      }
    }
    EXPECT_GT(inkA, 0);
    // The same ink, to a tenth: the rules are one pixel either way.
    EXPECT_NEAR(inkA, inkB, inkB / 10.0) << dpr;
    for (const auto& [x, y] : {std::pair{300.0, 450.0}, {1800.0, 1050.0}, {1050.0, 750.0}}) {
      const QPointF p = whole.toPixels(x, y) * dpr;
      EXPECT_TRUE(inked(a, static_cast<int>(p.x()), static_cast<int>(p.y()))) << dpr << ": " << x << ", " << y;
    }
    // Moved by 10 pixels right and 4 down (the view panned the other way):
    // every pixel of it 10 and 4 further on.
    const QImage before = a.copy();
    whole.cls();
    whole.setScaleLeft(-150);
    whole.setScaleTop(-60);
    drawTable(whole, t);
    const int dx = static_cast<int>(10 * dpr), dy = static_cast<int>(4 * dpr);
    const QImage& after = whole.image();
    for (int y = 0; y + dy < after.height(); y += 3)
      for (int x = 0; x + dx < after.width(); x += 3)
        ASSERT_EQ(after.pixel(x + dx, y + dy), before.pixel(x, y)) << dpr << ": " << x << ", " << y;
    const QPointF corner = whole.toPixels(300, 450) * dpr;
    ASSERT_TRUE(inked(whole.image(), static_cast<int>(corner.x()), static_cast<int>(corner.y())));
    whole.cls();
    EXPECT_EQ(whole.image().pixelColor(static_cast<int>(corner.x()), static_cast<int>(corner.y())), QColor(Qt::white));
  }
}

// A repaint after an erase: whatever was drawn before it (a table, then
// strokes, labels, a text and a table elsewhere or none over where that
// table stood) gives the very pixels a fresh surface gives.
TEST(RasterSurface, RepaintOverAnEarlierTableMatchesAFreshSurface) {
  SurfaceTable t;
  t.left = 300;
  t.top = 450;
  t.right = 1800;
  t.bottom = 1350;
  t.rules = {{300, 450, 1800, 450}, {1800, 450, 1800, 1350}, {1800, 1350, 300, 1350}, {300, 1350, 300, 450}};
  t.texts = {{1050, 600, "Curve Table", 1}, {1050, 900, "C12", 0.8}, {1050, 1200, "150.00'", 0.8}};
  struct Case {
    const char* name;
    double panX, panY;  // the second view's corner
    bool table, crossing;
  };
  const Case cases[] = {
      {"panned a pixel", 15, 0, true, false},
      {"panned a pixel, a stroke across the old place", -15, 0, true, true},
      {"panned both ways, a stroke across", 45, -105, true, true},
      {"the table far off", 2400, 0, true, true},
      {"no table drawn again", 15, 0, false, false},
      {"no table, a stroke across", 15, 0, false, true},
  };
  for (qreal dpr : {1.0, 1.5, 2.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpr));
      RasterSurface reused(3000, 3000, dpr), fresh(3000, 3000, dpr);
      drawTable(reused, t);
      reused.line(0, 1500, 3000, 1500);
      (void)reused.image();
      auto draw = [&](RasterSurface& s) {
        s.cls();
        s.setScaleLeft(c.panX);
        s.setScaleTop(c.panY);
        if (c.crossing) {
          s.line(0, 0, 2400, 1500);
          s.arc(900, 900, 400, 0, 3);
          s.label(1000, 1000, "N 45 E 100.00'", 30, 0.85);
          setCurrent(s, 800, 700);
          s.print("x");
        }
        if (c.table) drawTable(s, t);
        s.line(0, 2000, 3000, 2000);
      };
      draw(reused);
      draw(fresh);
      const QImage& a = reused.image();
      const QImage& b = fresh.image();
      ASSERT_EQ(a.size(), b.size());
      int differing = 0;
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
      EXPECT_EQ(differing, 0);
      // Erased again with nothing drawn: white all over, where the table
      // was too.
      reused.cls();
      const QImage& blank = reused.image();
      int inkLeft = 0;
      for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x) inkLeft += blank.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
      EXPECT_EQ(inkLeft, 0);
    }
  }
}

TEST(RasterSurface, ResizeChangesSizeAndErases) {
  RasterSurface s(4095, 4095);
  s.line(0, 0, 4095, 4095);
  s.resize(8190, 8190);
  EXPECT_EQ(s.width(), 8190);
  EXPECT_EQ(s.image().size(), QSize(546, 546));
  EXPECT_FALSE(inked(s.image(), 100, 100));
  s.setDevicePixelRatio(3);
  EXPECT_EQ(s.image().size(), QSize(1638, 1638));
  EXPECT_EQ(s.width(), 8190);
}

}  // namespace
}  // namespace quorvel
