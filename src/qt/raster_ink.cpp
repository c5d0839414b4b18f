#include "qt/raster_ink.h"

#include <algorithm>
#include <utility>

namespace quorvel {

namespace {

// How much of a pixel whose centre lies at x a band from lo to hi covers,
// measured across the band: the overlap of the pixel's unit window with it.
inline double boxCover(double x, double lo, double hi) {
  return std::max(0.0, std::min(x + 0.5, hi) - std::max(x - 0.5, lo));
}

inline double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

// The first and last pixel index whose centre may lie within reach of [lo, hi]
// on an axis of count pixels; first > last when none does. Once clamped to
// [-1, count] a bound's floor is its truncation, but for a last index below
// 0, which only says that none is left: no conversion back to test the
// truncation, which a stroke would pay on every column.
inline std::pair<int, int> pixelRange(double lo, double hi, double reach, int count) {
  const double a = std::clamp(lo - reach, -1.0, static_cast<double>(count));
  const double b = std::clamp(hi + reach, -1.0, static_cast<double>(count));
  const int first = a > 0 ? static_cast<int>(a) : 0;
  const int last = b < 0 ? -1 : std::min(count - 1, static_cast<int>(b));
  return {first, last};
}

// Coverage 0..1 as a value out of 255.
inline uint coverage255(double cover) { return static_cast<uint>(cover * 255.0 + 0.5); }

// Positions in fixed point with 32 fraction bits, kept positive by an offset of
// 2^20 pixels so that the shifts work on non-negative numbers. Thin strokes
// step along their main axis in it: on this kind of loop, floating point with
// its conversions back to pixel indices runs several times slower.
using Fixed = long long;
constexpr double kFixedOffset = 1 << 20;

// Positions beyond half the offset are far off any picture; they are held
// there so that the conversion stays in range.
inline Fixed toFixed(double v) {
  return static_cast<Fixed>((std::clamp(v, -kFixedOffset / 2, kFixedOffset / 2) + kFixedOffset) * 4294967296.0);
}
inline Fixed toFixedStep(double v) { return static_cast<Fixed>(std::llround(v * 4294967296.0)); }
inline int fixedFloor(Fixed f) { return static_cast<int>((f >> 32) - (1 << 20)); }
// The fraction as a coverage out of 255, rounded.
inline uint fixedFraction(Fixed f) {
  return static_cast<uint>(((static_cast<unsigned long long>(f) & 0xffffffffu) * 255 + 0x80000000u) >> 32);
}

// The picture as a stroke walks it: step c along the stroke's main axis,
// pixel j across it.
class StrokeAxes {
 public:
  StrokeAxes(const Ink& ink, bool xMajor)
      : ink_(ink),
        xMajor_(xMajor),
        stepStride_(xMajor ? 4 : ink.stride()),
        acrossStride_(xMajor ? ink.stride() : 4),
        steps_(xMajor ? ink.width() : ink.height()),
        across_(xMajor ? ink.height() : ink.width()) {}

  int steps() const { return steps_; }

 protected:
  bool inside(int j) const { return static_cast<unsigned>(j) < static_cast<unsigned>(across_); }
  void blend(int c, int j, uint a) {
    if (xMajor_)
      ink_.mark(c, j);
    else
      ink_.mark(j, c);
    blendUnmarked(c, j, a);
  }
  void blendUnmarked(int c, int j, uint a) { ink_.blend(ink_.bits() + c * stepStride_ + j * acrossStride_, a); }
  void paintUnmarked(int c, int j) { ink_.paint(ink_.bits() + c * stepStride_ + j * acrossStride_); }
  // Pixels j0 to j1 of step c are about to take ink.
  void markRun(int c, int j0, int j1) {
    if (xMajor_)
      ink_.markColumn(c, j0, j1);
    else
      ink_.markRow(c, j0, j1);
  }

  // Held by value: the stores into the picture then do not make the loops
  // read it again from memory.
  Ink ink_;
  bool xMajor_;
  qsizetype stepStride_, acrossStride_;
  int steps_, across_;
};

// The pixels of a thin stroke.
class ThinStroke : public StrokeAxes {
 public:
  using StrokeAxes::StrokeAxes;

  // Step c (on the picture): the crossing at t + 0.5 (fixed point) shares the
  // step's weight, out of 255, between the two pixels whose centres lie
  // nearest to it, so the step's ink always adds up to the weight. keep(j)
  // says whether pixel j of the step is this stroke's to ink.
  template <typename Keep>
  void step(int c, Fixed t, uint weight, Keep keep) {
    const int j = fixedFloor(t);
    uint b = fixedFraction(t);
    if (weight != 255) b = (b * weight + 127) / 255;
    const uint a = weight - b;
    if (inside(j) && keep(j)) blend(c, j, a);
    if (inside(j + 1) && keep(j + 1)) blend(c, j + 1, b);
  }

  void step(int c, Fixed t, uint weight) {
    step(c, t, weight, [](int) { return true; });
  }
};

// The mean of clamp(e, 0, 1) along a stretch over which e runs straight from
// e0 to e1 (mean is 0.5 * (e0 + e1)), for an edge that crosses the row's top
// or bottom within the stretch.
inline double rampLeaving(double e0, double e1, double mean) {
  const double d = e1 - e0;
  if (std::fabs(d) < 1e-7) return clamp01(mean);
  auto integral = [](double x) { return x <= 0 ? 0.0 : (x >= 1 ? x - 0.5 : 0.5 * x * x); };
  return (integral(e1) - integral(e0)) / d;
}

// The same for an edge that does not miss the row: how much of a pixel row,
// on average, lies above an edge that crosses the stretch at depths e0 and e1
// below the row's top.
inline double rampCross(double e0, double e1) {
  // Within the row it is the mean; only an edge that crosses the row's top or
  // bottom needs the integral.
  const double mean = 0.5 * (e0 + e1);
  if (e0 >= 0 && e0 <= 1 && e1 >= 0 && e1 <= 1) return mean;
  return rampLeaving(e0, e1, mean);
}

// The same for any edge: one that misses the row leaves it wholly out (0) or
// in (1).
inline double rampMean(double e0, double e1) {
  if (e0 <= 0 && e1 <= 0) return 0.0;
  if (e0 >= 1 && e1 >= 1) return 1.0;
  return rampCross(e0, e1);
}

// rampMean(edge0 - y, edge1 - y) for row y of the picture (y >= 0), given
// least and most of edge0 and edge1. The misses are told from the edge
// itself: edge - y is exact wherever y <= edge, so both ways agree. Whether
// the edge lies within the row is told from least and most too: the depths
// edge - y keep the order of the edges, so the lesser depth is least - y and
// the greater most - y, to the last bit. The two misses exclude each other;
// the one asked first is the one most rows of a column meet (above the lower
// edge, below the upper one).
template <bool AboveFirst>
inline double rowRamp(double y, double edge0, double edge1, double least, double most) {
  if (AboveFirst && y + 1 <= least) return 1.0;
  if (y >= most) return 0.0;
  if (!AboveFirst && y + 1 <= least) return 1.0;
  const double e0 = edge0 - y, e1 = edge1 - y;
  const double mean = 0.5 * (e0 + e1);
  if (y <= least && most - y <= 1) return mean;
  return rampLeaving(e0, e1, mean);
}

// The pixels of a wide stroke, a column (one step along the main axis) at a
// time: the areas the stroke covers of the column's pixels are summed over the
// stretches the column is cut into, then blended once, so that a pixel is
// never inked twice by one stroke.
class WideStroke : public StrokeAxes {
 public:
  using StrokeAxes::StrokeAxes;

  // Starts column c, whose ink lies between minor coordinates lo and hi.
  void begin(int c, double lo, double hi) {
    c_ = c;
    const auto [j0, j1] = pixelRange(lo, hi, 0, across_);
    first_ = j0;
    count_ = std::min(j1 - j0 + 1, kRows);
    std::fill(cover_, cover_ + std::max(count_, 0), 0.0);
  }

  // The band from lo to hi over the stretch [ua, ub] of the column, its edges
  // running straight from (lo0, hi0) at ua to (lo1, hi1) at ub.
  void add(double ua, double ub, double lo0, double hi0, double lo1, double hi1) {
    const double width = ub - ua;
    if (!(width > 0)) return;
    const double inLo = std::max(lo0, lo1), inHi = std::min(hi0, hi1);
    for (int i = 0; i < count_; ++i) {
      const double j = first_ + i;
      if (j >= inLo && j + 1 <= inHi)
        cover_[i] += width;  // wholly inside
      else
        cover_[i] += width * (rampMean(hi0 - j, hi1 - j) - rampMean(lo0 - j, lo1 - j));
    }
  }

  // Column c when a single stretch [ua, ub] makes it up: begin, add and
  // finish in one pass over the rows, with the very same sums. keep must
  // allow one run of rows (the pixels on one side of straight lines do): when
  // it allows both ends of the column it is not asked in between.
  template <typename Keep, typename Factor>
  void column(int c, double ua, double ub, double lo0, double hi0, double lo1, double hi1, Keep keep, Factor factor) {
    const double width = ub - ua;
    if (!(width > 0)) return;
    const auto [j0, j1] = pixelRange(std::min(lo0, lo1), std::max(hi0, hi1), 0, across_);
    const int last = std::min(j1, j0 + kRows - 1);
    if (last < j0) return;
    markRun(c, j0, last);
    const bool keepAll = keep(j0) && keep(last);
    const double loLeast = std::min(lo0, lo1), loMost = std::max(lo0, lo1);
    const double hiLeast = std::min(hi0, hi1), hiMost = std::max(hi0, hi1);
    // The row's top as a double, counted along rather than converted on each
    // row (whole numbers: exact).
    double y = j0;
    for (int j = j0; j <= last; ++j, y += 1) {
      if (!keepAll && !keep(j)) continue;
      const double cover =
          width * (rowRamp<true>(y, hi0, hi1, hiLeast, hiMost) - rowRamp<false>(y, lo0, lo1, loLeast, loMost));
      if (cover <= 0) continue;
      const uint a = coverage255(clamp01(cover) * factor(j));
      if (a == 255)
        paintUnmarked(c, j);  // what the blend gives, without reading the pixel
      else
        blendUnmarked(c, j, a);
    }
  }

  // Blends the column's sums into its pixels.
  void finish() {
    for (int i = 0; i < count_; ++i) {
      if (cover_[i] > 0) blend(c_, first_ + i, coverage255(clamp01(cover_[i])));
    }
  }

 private:
  // Rows a column can hold: a pen up to 40 device pixels wide at any slope.
  static constexpr int kRows = 64;

  int c_ = 0, first_ = 0, count_ = 0;
  double cover_[kRows];
};

// Direction of growing angle at angle a, on screen (y down): the arc runs
// counterclockwise through (cos a, -sin a).
inline QPointF onward(double a) { return QPointF(-std::sin(a), -std::cos(a)); }

// The quarter of a circle around one axis direction (k = 0 right, 1 top, 2
// left, 3 bottom on screen) between angles s0 and s1, stepped along the
// quarter's main axis. Where the piece meets the next quarter, each pixel goes
// to the quarter on whose side of the diagonal its centre lies, so no pixel is
// inked twice or missed. Where it ends at an arc end it gets a square end as a
// line has: for a thin pen through the step weights, for a wide one by each
// pixel's distance from the radius half a pen's width beyond the end.
void inkQuarter(Ink& ink, double cx, double cy, double r, int k, double s0, double s1, bool startIsEnd, bool stopIsEnd,
                const Pen& pen) {
  const double h = pen.half;
  const bool xMajor = k == 1 || k == 3;
  const double side = (k == 0 || k == 3) ? 1.0 : -1.0;  // the minor coordinate's sign
  const double cu = xMajor ? cx : cy, cv = xMajor ? cy : cx;
  // Where the piece starts and stops along the main axis: at an arc end from
  // its angle, at a diagonal straight from the diagonal's direction.
  static constexpr int kDiagonalPoint[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  auto majorAt = [&](double a, bool isEnd, int diagonal) {
    if (isEnd) return xMajor ? cx + r * std::cos(a) : cy - r * std::sin(a);
    return (xMajor ? cx : cy) + r * M_SQRT1_2 * kDiagonalPoint[diagonal][xMajor ? 0 : 1];
  };
  double m0 = majorAt(s0, startIsEnd, k), m1 = majorAt(s1, stopIsEnd, (k + 1) % 4);
  bool lowIsEnd = startIsEnd, highIsEnd = stopIsEnd;
  if (m0 > m1) {
    std::swap(m0, m1);
    std::swap(lowIsEnd, highIsEnd);
  }
  // Onward along the diagonals where quarter k starts and stops, exactly, so
  // that two neighbouring quarters test a pixel by the very same sum.
  static constexpr int kDiagonal[4][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
  const int* t0 = kDiagonal[k];
  const int* t1 = kDiagonal[(k + 1) % 4];
  const bool seam0 = !startIsEnd, seam1 = !stopIsEnd;
  auto mine = [&](double qu, int j) {
    const double qv = j + 0.5 - cv;
    const double qx = xMajor ? qu : qv, qy = xMajor ? qv : qu;
    return (!seam0 || qx * t0[0] + qy * t0[1] >= 0) && (!seam1 || qx * t1[0] + qy * t1[1] < 0);
  };
  // Beyond a diagonal the next quarter takes over; the margin finds every
  // pixel this side of it.
  const double margin = h * M_SQRT2 + 1.5;

  if (pen.thin) {
    // At the diagonal the circle runs across it, so a step's two pixels are
    // wholly on one side once the step is a pixel or two away.
    constexpr double kSeamSteps = 1.5;
    const double from = lowIsEnd ? m0 - h : -HUGE_VAL, to = highIsEnd ? m1 + h : HUGE_VAL;
    ThinStroke stroke(ink, xMajor);
    const auto [c0, c1] = pixelRange(m0, m1, kSeamSteps, stroke.steps());
    // Between these steps the pixels lie well inside the piece: full weight,
    // and no diagonal near enough to ask.
    const double plain0 = lowIsEnd ? std::ceil(from) : m0 + kSeamSteps + 1;
    const double plain1 = highIsEnd ? std::floor(to) - 1 : m1 - kSeamSteps - 2;
    const double r2 = r * r;
    for (int c = c0; c <= c1; ++c) {
      const double uc = c + 0.5, qu = uc - cu;
      const double minor2 = r2 - qu * qu;
      if (minor2 < 0) continue;  // past the circle's side
      const Fixed t = toFixed(cv + side * std::sqrt(minor2) - 0.5);
      if (c >= plain0 && c <= plain1)
        stroke.step(c, t, 255);
      else
        stroke.step(c, t, coverage255(boxCover(uc, from, to)), [&](int j) { return mine(qu, j); });
    }
    return;
  }

  // A wide pen: the ring from r - h to r + h, its edges taken straight across
  // each column.
  const double outer2 = (r + h) * (r + h), inner2 = r > h ? (r - h) * (r - h) : 0.0;
  const QPointF tStart = onward(s0), tStop = onward(s1);
  auto endCover = [&](double qu, int j) {
    const double qv = j + 0.5 - cv;
    const double qx = xMajor ? qu : qv, qy = xMajor ? qv : qu;
    const double f0 = startIsEnd ? clamp01(qx * tStart.x() + qy * tStart.y() + h + 0.5) : 1.0;
    const double f1 = stopIsEnd ? clamp01(-(qx * tStop.x() + qy * tStop.y()) + h + 0.5) : 1.0;
    return f0 * f1;
  };
  WideStroke stroke(ink, xMajor);
  const double uFrom = m0 - (lowIsEnd ? h + 1 : margin), uTo = m1 + (highIsEnd ? h + 1 : margin);
  const auto [c0, c1] = pixelRange(uFrom, uTo, 0, stroke.steps());
  auto edges = [&](double u, double& lo, double& hi) {
    const double qu2 = (u - cu) * (u - cu);
    const double a = std::sqrt(std::max(0.0, inner2 - qu2)), b = std::sqrt(std::max(0.0, outer2 - qu2));
    lo = side > 0 ? cv + a : cv - b;
    hi = side > 0 ? cv + b : cv - a;
  };
  double lo0, hi0;
  edges(std::max<double>(c0, uFrom), lo0, hi0);
  // Column c's start as a double, counted along (whole numbers: exact), so that
  // no column converts its index.
  double u = c0;
  for (int c = c0; c <= c1; ++c, u += 1) {
    const double ua = std::max(u, uFrom), ub = std::min(u + 1, uTo);
    if (ua > u) edges(ua, lo0, hi0);
    double lo1, hi1;
    edges(ub, lo1, hi1);
    const double qu = u + 0.5 - cu;
    const bool nearEnd = (lowIsEnd && u < m0 + h + 2) || (highIsEnd && u + 1 > m1 - h - 2);
    auto keep = [&](int j) { return mine(qu, j); };
    if (nearEnd) {
      stroke.column(c, ua, ub, lo0, hi0, lo1, hi1, keep, [&](int j) { return endCover(qu, j); });
    } else {
      stroke.column(c, ua, ub, lo0, hi0, lo1, hi1, keep, [](int) { return 1.0; });
    }
    lo0 = lo1;
    hi0 = hi1;
  }
}

}  // namespace

Shades::Shades(QRgb c, QRgb g) : colour(c), ground(g), ready(true) {
  for (uint a = 0; a < 256; ++a) over[a] = blendPixel(c & 0xff00ff, (c >> 8) & 0xff00ff, g, a);
}

Pen penFor(qreal dpr) { return Pen{std::max(1.0, static_cast<double>(dpr)) / 2.0, dpr <= 1.0}; }

void Ink::put(int x, int y, double coverage) {
  mark(x, y);
  blend(at(x, y), coverage255(coverage));
}

bool clipSegment(QPointF& a, QPointF& b, const QRectF& r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const QPointF a0 = a;
  a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
  b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
  return true;
}
// A straight stroke from (x1, y1) to (x2, y2), device pixels, with square
// ends half the pen's width beyond its end points.
void inkSegment(Ink& ink, double x1, double y1, double x2, double y2, const Pen& pen) {
  const double h = pen.half;
  const bool xMajor = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
  // u runs along the main axis, v across it.
  double u1 = xMajor ? x1 : y1, v1 = xMajor ? y1 : x1;
  double u2 = xMajor ? x2 : y2, v2 = xMajor ? y2 : x2;
  if (u2 < u1) {
    std::swap(u1, u2);
    std::swap(v1, v2);
  }
  const double du = u2 - u1, dv = v2 - v1;
  const double slope = du > 0 ? dv / du : 0.0;

  if (pen.thin) {
    ThinStroke stroke(ink, xMajor);
    const auto [c0, c1] = pixelRange(u1, u2, h + 0.5, stroke.steps());
    // Steps whose whole pixel lies between the square ends weigh a full pixel.
    const double inner0 = std::ceil(u1 - h), inner1 = std::floor(u2 + h) - 1;
    Fixed t = toFixed(v1 + slope * (c0 + 0.5 - u1) - 0.5);
    const Fixed step = toFixedStep(slope);
    for (int c = c0; c <= c1; ++c, t += step) {
      const uint weight = c >= inner0 && c <= inner1 ? 255 : coverage255(boxCover(c + 0.5, u1 - h, u2 + h));
      stroke.step(c, t, weight);
    }
    return;
  }

  // A wide pen covers the rectangle around the segment, square ends included.
  // Across a column its lower edge is the higher of the long side and one
  // end's side, its upper edge the lower of the other two; they bend only at
  // the rectangle's corners, where the columns are cut into stretches.
  const double len = std::hypot(du, dv);
  const double cosA = len > 0 ? du / len : 1.0, sinA = len > 0 ? dv / len : 0.0;
  const double across = h / cosA;  // half the rectangle's height in a column
  const double su = u1 - h * cosA, sv = v1 - h * sinA, eu = u2 + h * cosA, ev = v2 + h * sinA;
  const double endSlope = sinA != 0 ? -cosA / sinA : 0.0;
  auto endSide = [&](double pu, double pv, double u) {  // an end's side, through (pu, pv)
    return pv + (u - pu) * endSlope;
  };
  auto lower = [&](double u) {
    const double side = v1 + slope * (u - u1) - across;
    if (sinA == 0) return side;
    return std::max(side, sinA > 0 ? endSide(su, sv, u) : endSide(eu, ev, u));
  };
  auto upper = [&](double u) {
    const double side = v1 + slope * (u - u1) + across;
    if (sinA == 0) return side;
    return std::min(side, sinA > 0 ? endSide(eu, ev, u) : endSide(su, sv, u));
  };
  double corner[4] = {su + h * sinA, su - h * sinA, eu + h * sinA, eu - h * sinA};
  std::sort(corner, corner + 4);
  WideStroke stroke(ink, xMajor);
  const auto [c0, c1] = pixelRange(corner[0], corner[3], 0, stroke.steps());
  // Neighbouring columns share the cut between them: its edges are worked
  // out once.
  double shared = HUGE_VAL, sharedLo = 0, sharedHi = 0;
  // Column c's start as a double, counted along (whole numbers: exact).
  double u = c0;
  for (int c = c0; c <= c1; ++c, u += 1) {
    if (u >= corner[1] && u + 1 <= corner[2]) {
      // Between the side corners a column is a single stretch, bounded by the
      // long sides: what the cuts below come to there, without looking.
      double lo0 = sharedLo, hi0 = sharedHi;
      if (u != shared) {
        lo0 = lower(u);
        hi0 = upper(u);
      }
      shared = u + 1;
      sharedLo = lower(shared);
      sharedHi = upper(shared);
      stroke.column(
          c, u, shared, lo0, hi0, sharedLo, sharedHi, [](int) { return true; }, [](int) { return 1.0; });
      continue;
    }
    double cut[4] = {std::max(u, corner[0]), 0, 0, std::min(u + 1, corner[3])};
    int n = 1;
    for (int k = 1; k <= 2; ++k) {
      if (corner[k] > cut[0] && corner[k] < cut[3]) cut[n++] = corner[k];
    }
    cut[n] = cut[3];
    double lo[4], hi[4], least = HUGE_VAL, most = -HUGE_VAL;
    for (int k = 0; k <= n; ++k) {
      if (k == 0 && cut[0] == shared) {
        lo[0] = sharedLo;
        hi[0] = sharedHi;
      } else {
        lo[k] = lower(cut[k]);
        hi[k] = upper(cut[k]);
      }
      least = std::min(least, lo[k]);
      most = std::max(most, hi[k]);
    }
    shared = cut[n];
    sharedLo = lo[n];
    sharedHi = hi[n];
    if (n == 1) {
      stroke.column(
          c, cut[0], cut[1], lo[0], hi[0], lo[1], hi[1], [](int) { return true; }, [](int) { return 1.0; });
      continue;
    }
    stroke.begin(c, least, most);
    for (int k = 0; k < n; ++k) stroke.add(cut[k], cut[k + 1], lo[k], hi[k], lo[k + 1], hi[k + 1]);
    stroke.finish();
  }
}

// Part of the circle of radius r around (cx, cy), device pixels, from angle
// a1 through span radians counterclockwise on screen; a span of 2 pi is the
// whole circle. The arc is inked a quarter at a time, one step along the
// quarter's main axis at a time, straight from the circle's equation: smooth
// at any radius and pixel ratio.
void inkArc(Ink& ink, double cx, double cy, double r, double a1, double span, const Pen& pen) {
  const bool whole = span >= kTwoPiExact;
  const double a2 = a1 + span;
  for (int k = 0; k < 4; ++k) {
    // The quarter's angles, and its copies a turn and two turns on: a1 lies
    // in [0, 2 pi] and the arc ends less than a turn after it.
    for (int turn = 0; turn < (whole ? 1 : 3); ++turn) {
      double s0 = (k - 0.5) * M_PI / 2 + turn * kTwoPiExact, s1 = s0 + M_PI / 2;
      bool startIsEnd = false, stopIsEnd = false;
      if (!whole) {
        if (s1 <= a1 || s0 > a2) continue;
        if (a1 >= s0) s0 = a1, startIsEnd = true;
        if (a2 <= s1) s1 = a2, stopIsEnd = true;
      }
      inkQuarter(ink, cx, cy, r, k, s0, s1, startIsEnd, stopIsEnd, pen);
    }
  }
}

// The inside of a solid circle, antialiased at its rim.
void inkDisk(Ink& ink, double cx, double cy, double r) {
  const auto [x0, x1] = pixelRange(cx - r, cx + r, 0.5, ink.width());
  const auto [y0, y1] = pixelRange(cy - r, cy + r, 0.5, ink.height());
  for (int y = y0; y <= y1; ++y) {
    const double qy = y + 0.5 - cy;
    for (int x = x0; x <= x1; ++x) {
      const double qx = x + 0.5 - cx;
      ink.put(x, y, clamp01(r + 0.5 - std::sqrt(qx * qx + qy * qy)));
    }
  }
}

}  // namespace quorvel
