#include "qt/raster_surface.h"

#include <gtest/gtest.h>

#include <cmath>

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
  EXPECT_EQ(s.Width(), 4095);
  EXPECT_EQ(s.Height(), 4095);
  EXPECT_EQ(s.image().size(), QSize(273, 273));
  EXPECT_EQ(s.image().pixelColor(10, 10), QColor(Qt::white));
}

TEST(RasterSurface, LineLandsOnItsPixelsWithScaleLeftAndTop) {
  RasterSurface s(4095, 4095);
  s.setScaleLeft(-1500);
  s.setScaleTop(-600);
  s.setForeColor(kDarkBlue);
  s.Line(0, 0, 1500, 0);  // pixels x 100..200 on row 40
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
  s.Line(1200, -600, 1200, 0);
  const QImage& img2 = s.image();
  EXPECT_TRUE(inked(img2, 180, 20));
  EXPECT_FALSE(inked(img2, 178, 20));
  EXPECT_FALSE(inked(img2, 182, 20));
}

TEST(RasterSurface, CurrentPointRules) {
  RasterSurface s(4095, 4095);
  s.setScaleLeft(-1080);
  s.setScaleTop(-500);
  s.Line(10, 20, 300.25, 400.5);
  EXPECT_FLOAT_EQ(s.CurrentX(), 300.25f);
  EXPECT_FLOAT_EQ(s.CurrentY(), 400.5f);
  s.LineStep(s.CurrentX(), s.CurrentY(), 100, -50);
  EXPECT_FLOAT_EQ(s.CurrentX(), 400.25f);
  EXPECT_FLOAT_EQ(s.CurrentY(), 350.5f);

  s.Arc(0, 0, 100, 1, 2);  // an arc leaves the current point alone
  EXPECT_FLOAT_EQ(s.CurrentX(), 400.25f);

  s.Cls();
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_EQ(s.CurrentY(), 0);

  // Print ends the line: back to x = 0 of the user coordinates (1080 twips,
  // 72 pixels, right of the left edge), one text line down.
  const double lineHeight = s.TextHeight("X");
  s.setCurrent(500, 100);
  s.Print("CANNOT CLOSE.");
  EXPECT_EQ(s.CurrentX(), 0);
  EXPECT_FLOAT_EQ(s.CurrentY(), static_cast<float>(100 + lineHeight));

  s.setCurrent(0, 1000);
  s.Print("x");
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
  s.setCurrent(200, 300);
  s.PrintKeep("AutoScale");
  EXPECT_FLOAT_EQ(s.CurrentX(), static_cast<float>(200 + s.TextWidth("AutoScale")));
  EXPECT_FLOAT_EQ(s.CurrentY(), 300);
}

TEST(RasterSurface, TextMetricsOfASmallSansFont) {
  RasterSurface s(4095, 4095);
  // 8 points at 96 dpi: about 11 pixels of em, a line of 12 to 15 pixels.
  EXPECT_GT(s.TextHeight("X"), 12 * 15.0);
  EXPECT_LT(s.TextHeight("X"), 16 * 15.0);
  EXPECT_GT(s.TextWidth("WWWW"), s.TextWidth("W"));
  EXPECT_GT(s.TextWidth("10\xB0"), s.TextWidth("10"));  // the degree sign has a width of its own
  EXPECT_EQ(s.TextWidth(""), 0);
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
  s.Arc(2040, 2040, 1500, 5.5, 0.5);  // centre pixel 136.5, radius 100 pixels
  const QImage& img = s.image();
  const double c = 2040 / 15.0 + 0.5, r = 100;
  EXPECT_TRUE(inkedNear(img, onCircle(c, c, r, 0.0)));
  EXPECT_TRUE(inkedNear(img, onCircle(c, c, r, 0.3)));    // above the centre line on screen
  EXPECT_TRUE(inkedNear(img, onCircle(c, c, r, 5.8)));    // below it
  EXPECT_FALSE(inkedNear(img, onCircle(c, c, r, M_PI)));
  EXPECT_FALSE(inkedNear(img, onCircle(c, c, r, M_PI / 2)));
  EXPECT_FALSE(inkedNear(img, onCircle(c, c, r, 3 * M_PI / 2)));
  EXPECT_FALSE(inkedNear(img, onCircle(c, c, r, 0.8)));   // past the end
}

TEST(RasterSurface, ArcFromLowToHighAngleIsTheLongWay) {
  RasterSurface s(4095, 4095);
  s.Arc(2040, 2040, 1500, 0.5, 5.5);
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
  s.Arc(cx, 2040, r, M_PI - 0.0001, M_PI + 0.0001);
  const QImage& img = s.image();
  EXPECT_TRUE(inked(img, 100, 136));
  EXPECT_TRUE(inked(img, 100, 60));  // 76 pixels up: the sagitta is far below a pixel
  EXPECT_FALSE(inked(img, 103, 136));
  EXPECT_FALSE(inked(img, 97, 136));
}

TEST(RasterSurface, FarOffLineIsClippedNotLost) {
  RasterSurface s(4095, 4095);
  s.Line(-1e12, 300, 1e12, 300);
  const QImage& img = s.image();
  EXPECT_TRUE(inked(img, 0, 20));
  EXPECT_TRUE(inked(img, 272, 20));
  EXPECT_FALSE(inked(img, 136, 18));
  s.Line(std::nan(""), 0, 100, 100);  // drawn nowhere, no failure
  EXPECT_FALSE(inked(s.image(), 3, 3));
}

TEST(RasterSurface, CirclesFilledBlackWhenSolid) {
  RasterSurface s(4095, 4095);
  s.setForeColor(kDarkRed);
  s.setFillStyle(FillStyle::Solid);
  s.Circle(1500, 1500, 150);  // centre pixel 100, radius 10
  s.setFillStyle(FillStyle::Transparent);
  s.Circle(3000, 1500, 150);  // centre pixel 200
  EXPECT_FLOAT_EQ(s.CurrentX(), 3000);
  const QImage& img = s.image();
  EXPECT_EQ(img.pixelColor(100, 100), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(200, 100), QColor(Qt::white));
  const QColor rim = img.pixelColor(210, 100);
  EXPECT_GT(rim.red(), rim.blue() + 40) << "the outline is in ForeColor";
}

TEST(RasterSurface, ClsPaintsTheBackground) {
  RasterSurface s(1500, 1500);
  s.Line(0, 0, 1500, 1500);
  ASSERT_TRUE(inked(s.image(), 50, 50));
  s.Cls();
  EXPECT_EQ(s.image().pixelColor(50, 50), QColor(Qt::white));
  s.setBackColor(QColor(192, 192, 192));
  s.Cls();
  EXPECT_EQ(s.image().pixelColor(50, 50), QColor(192, 192, 192));
}

TEST(RasterSurface, PixelRatioTwoDoublesPixelsNotTheDrawing) {
  RasterSurface one(4095, 4095, 1.0);
  RasterSurface two(4095, 4095, 2.0);
  for (RasterSurface* s : {&one, &two}) {
    s->setScaleLeft(-1500);
    s->Line(0, 300, 1500, 300);  // logical row 20, x 100..200
  }
  EXPECT_EQ(two.Width(), one.Width());
  EXPECT_EQ(two.Height(), one.Height());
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
  EXPECT_DOUBLE_EQ(two.TextHeight("X"), one.TextHeight("X"));
  EXPECT_DOUBLE_EQ(two.TextWidth("AutoScale = 333"), one.TextWidth("AutoScale = 333"));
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
  one.setCurrent(150, 150);
  two.setCurrent(150, 150);
  one.Print("Hg");
  two.Print("Hg");
  const int h1 = inkRows(one.image()), h2 = inkRows(two.image());
  EXPECT_GE(h1, 6);
  EXPECT_NEAR(h2, 2 * h1, 3);
}

TEST(RasterSurface, ResizeChangesSizeAndErases) {
  RasterSurface s(4095, 4095);
  s.Line(0, 0, 4095, 4095);
  s.resize(8190, 8190);
  EXPECT_EQ(s.Width(), 8190);
  EXPECT_EQ(s.image().size(), QSize(546, 546));
  EXPECT_FALSE(inked(s.image(), 100, 100));
  s.setDevicePixelRatio(3);
  EXPECT_EQ(s.image().size(), QSize(1638, 1638));
  EXPECT_EQ(s.Width(), 8190);
}

}  // namespace
}  // namespace quorvel
