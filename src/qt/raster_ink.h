// The map's hand-written rasterizer: antialiased lines, arcs, circle outlines
// and solid disks inked straight into the RGB32 picture of RasterSurface.
//
// Why not QPainter for these: the map is nothing but thin antialiased
// strokes, thousands of short ones redrawn on every edit, and the painter's
// antialiased path filling costs a few hundred instructions a pixel for them.
// Stepping along a stroke's main axis and sharing each step's ink between the
// two nearest pixels is several times faster, puts the same amount of ink in
// every step whatever the slope, and lets the quarters of a circle meet
// without a pixel inked twice or missed. Texts still go through the painter.
//
// Coordinates are device pixels of the picture, pixel centres at .5.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quorvel {

inline constexpr double kTwoPiExact = 2.0 * M_PI;

// The pen of the map: one logical pixel wide. At a ratio up to 1 it is the
// classic one-device-pixel antialiased line whose ink, step by step along its
// main axis, shares one pixel between the two pixels nearest to it; wider pens
// cover their true area, whatever the slope.
struct Pen {
  double half;  // half the width, device pixels
  bool thin;
};

Pen penFor(qreal dpr);

// Which tiles of 16 x 16 device pixels of the picture took ink since it was
// last cleared. Erasing the picture paints only those: a map is a few thin
// strokes on a large white box, and filling every pixel of a maximised
// HiDPI box costs more than drawing the strokes.
class DirtyTiles {
 public:
  static constexpr int kShift = 4;

  // A picture of width x height device pixels, wholly clean.
  void reset(int width, int height);
  // Pixel (x, y), which must lie on the picture.
  void mark(int x, int y) { tiles_[static_cast<size_t>((y >> kShift) * columns_ + (x >> kShift))] = 1; }
  // Pixels (x, y0) to (x, y1) and (x0, y) to (x1, y), which lie on the
  // picture: a stroke's column of ink. It lies within one or two tiles: both
  // ends are marked straight away, and only a longer one loops over what lies
  // between.
  void markColumn(int x, int y0, int y1) {
    uint8_t* column = tiles_.data() + (x >> kShift);
    const int r0 = y0 >> kShift, r1 = y1 >> kShift;
    column[static_cast<size_t>(r0 * columns_)] = 1;
    column[static_cast<size_t>(r1 * columns_)] = 1;
    for (int r = r0 + 1; r < r1; ++r) column[static_cast<size_t>(r * columns_)] = 1;
  }
  void markRow(int y, int x0, int x1) {
    uint8_t* row = tiles_.data() + static_cast<size_t>((y >> kShift) * columns_);
    const int c0 = x0 >> kShift, c1 = x1 >> kShift;
    row[c0] = 1;
    row[c1] = 1;
    for (int c = c0 + 1; c < c1; ++c) row[c] = 1;
  }
  // Every pixel of the rectangle from (x0, y0) to (x1, y1), both included;
  // the parts off the picture are left out.
  void markRect(int x0, int y0, int x1, int y1);
  // The whole picture (a new background colour).
  void markAll() { all_ = true; }
  // Paints every marked tile in colour; then all are clean.
  void clear(QImage& image, QRgb colour);
  // The same, but leaves the tiles wholly inside a rectangle of `keep`
  // (device pixels) as they are, unless the whole picture is to be
  // painted; says whether it left them.
  bool clearAround(QImage& image, QRgb colour, const std::vector<QRect>& keep);

 private:
  std::vector<uint8_t> tiles_;
  int columns_ = 0, rows_ = 0;
  bool all_ = false;
};

// Coverage a out of 255 of an opaque colour over pixel old: colour * a + old *
// (255 - a) per channel, divided by 255 with rounding, two channels at a
// time, as the painter blends a solid pen. Coverage 0 leaves the pixel as it
// was and 255 gives the pure colour, so no branch is needed. The colour comes
// spread for mixing: red and blue in low, alpha and green in high.
inline QRgb blendPixel(uint colourLow, uint colourHigh, QRgb old, uint a) {
  const uint b = 255 - a;
  uint t = colourLow * a + (old & 0xff00ff) * b;
  t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  uint u = colourHigh * a + ((old >> 8) & 0xff00ff) * b;
  u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
  return u | t;
}

// One colour's blends over the ground colour, at every coverage: most of a
// map's ink falls on bare ground, where a look-up is all a pixel needs.
struct Shades {
  Shades() = default;
  Shades(QRgb colour, QRgb ground);
  bool fits(QRgb c, QRgb g) const { return ready && c == colour && g == ground; }

  QRgb colour = 0, ground = 0;
  bool ready = false;
  QRgb over[256] = {};
};

// Antialiased ink of one opaque colour, blended straight into the rows of the
// RGB32 picture. Going through the painter costs a few hundred instructions a
// pixel for thin antialiased strokes, and the map is nothing but such strokes.
class Ink {
 public:
  Ink(QImage& image, const Shades& shades, DirtyTiles& dirty)
      : dirty_(&dirty),
        shades_(&shades),
        bits_(image.bits()),
        stride_(image.bytesPerLine()),
        width_(image.width()),
        height_(image.height()),
        colourLow_(shades.colour & 0xff00ff),
        colourHigh_((shades.colour >> 8) & 0xff00ff) {}

  int width() const { return width_; }
  int height() const { return height_; }

  // Coverage 0..1 of pixel (x, y), which must lie on the picture.
  void put(int x, int y, double coverage);

  // Pixel (x, y) is about to take ink.
  void mark(int x, int y) const { dirty_->mark(x, y); }
  // So are pixels (x, y0) to (x, y1), and (x0, y) to (x1, y).
  void markColumn(int x, int y0, int y1) const { dirty_->markColumn(x, y0, y1); }
  void markRow(int y, int x0, int x1) const { dirty_->markRow(y, x0, x1); }

  uchar* bits() const { return bits_; }
  qsizetype stride() const { return stride_; }

  // Coverage a out of 255 of the colour over the pixel.
  void blend(uchar* pixel, uint a) const {
    QRgb* p = reinterpret_cast<QRgb*>(pixel);
    const QRgb old = *p;
    if (__builtin_expect(old == shades_->ground, 1)) {
      *p = shades_->over[a];
      return;
    }
    // The colour over itself is the colour at any coverage (each channel's
    // v * 255 divides back to v): where strokes retrace one another, a pixel
    // another stroke inked in full is left as it is.
    if (old == (colourLow_ | colourHigh_ << 8)) return;
    *p = blendPixel(colourLow_, colourHigh_, old, a);
  }
  // The pure colour: what blend gives at coverage 255.
  void paint(uchar* pixel) const { *reinterpret_cast<QRgb*>(pixel) = colourLow_ | colourHigh_ << 8; }

 private:
  uchar* at(int x, int y) const { return bits_ + static_cast<qsizetype>(y) * stride_ + static_cast<qsizetype>(x) * 4; }

  DirtyTiles* dirty_;
  const Shades* shades_;
  uchar* bits_;
  qsizetype stride_;
  int width_, height_;
  uint colourLow_, colourHigh_;  // red and blue, alpha and green, spread for mixing
};

// Liang-Barsky: clips the segment a-b to the rectangle; false when nothing of
// it is inside. Keeps far-off coordinates (a map scrolled far away, a huge
// course) out of the pixel loops.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r);

// A straight stroke from (x1, y1) to (x2, y2), with square ends half the
// pen's width beyond its end points.
void inkSegment(Ink& ink, double x1, double y1, double x2, double y2, const Pen& pen);

// Part of the circle of radius r around (cx, cy), from angle a1 through span
// radians counterclockwise on screen; a span of 2 pi is the whole circle.
void inkArc(Ink& ink, double cx, double cy, double r, double a1, double span, const Pen& pen);

// The inside of a solid circle, antialiased at its rim.
void inkDisk(Ink& ink, double cx, double cy, double r);

}  // namespace quorvel
