#include "render/drawing_surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/units.h"

namespace quorvel {

namespace {

// A stroke of more dashes than this is dashed only where the surface can
// show it, and what the surface can show of one stroke gets at most
// kDashBudget dashes, the rest solid. Ordinary maps have a few hundred in
// all.
constexpr double kMostDashes = 20000;
constexpr double kDashBudget = 4 * kMostDashes;
// A piece of a huge arc that strays less than this from its chord (twips)
// is dashed along the chord.
constexpr double kFlatPieceTwips = 0.01;

// The surface's user rectangle, grown on every side by the surface's own
// size: a dash outside it leaves no ink however wide the pen.
struct Box {
  double left, top, right, bottom;
  bool meets(double x0, double y0, double x1, double y1) const {
    return std::max(x0, x1) >= left && std::min(x0, x1) <= right && std::max(y0, y1) >= top &&
           std::min(y0, y1) <= bottom;
  }
};

Box reach(const DrawingSurface& s) {
  const double margin = kDashOn + s.width() + s.height();
  return {s.scaleLeft() - margin, s.scaleTop() - margin, s.scaleLeft() + s.width() + margin,
          s.scaleTop() + s.height() + margin};
}

// Dash k of a stroke starts k periods from its start: counted whole, so that
// a loop over them ends even where adding a period no longer moves a huge
// offset.
struct DashRange {
  double first = 0;  // index of the first dash
  long long count = 0;
};

DashRange dashesBetween(double from, double to, double period) {
  const double first = std::max(0.0, std::ceil(from / period));
  const double end = std::ceil(to / period);
  return {first, end > first ? static_cast<long long>(std::min(end - first, kDashBudget + 1)) : 0};
}

}  // namespace

void DrawingSurface::dashedLine(double x1, double y1, double x2, double y2) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (!std::isfinite(length)) return;
  const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
  constexpr double kPeriod = kDashOn + kDashOff;
  if (length / kPeriod <= kMostDashes) {
    for (double at = 0; at < length; at += kPeriod) {
      const double to = std::min(at + kDashOn, length);
      paintLine(x1 + ux * at, y1 + uy * at, x1 + ux * to, y1 + uy * to);
    }
    return;
  }
  // A line far longer than the surface: the part inside the surface's reach
  // (Liang-Barsky), dashed in the phase the whole line has there. The ends
  // of that part are found on the reach's sides from the line's slope, not
  // by walking from the line's start, which lies too far off for twips to
  // count there.
  const Box box = reach(*this);
  double t0 = 0, t1 = length;
  int side0 = -1, side1 = -1;  // the side an end was cut at: 0 left, 1 right, 2 top, 3 bottom
  auto clip = [&](double p, double q, int side) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r, side0 = side;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r, side1 = side;
    }
    return true;
  };
  if (!clip(-ux, x1 - box.left, 0) || !clip(ux, box.right - x1, 1) || !clip(-uy, y1 - box.top, 2) ||
      !clip(uy, box.bottom - y1, 3))
    return;
  auto cut = [&](double t, int side, double& x, double& y) {
    if (side < 0) {
      x = t < length / 2 ? x1 + ux * t : x2 - ux * (length - t);
      y = t < length / 2 ? y1 + uy * t : y2 - uy * (length - t);
    } else if (side < 2) {
      x = side == 0 ? box.left : box.right;
      y = y1 + (x - x1) * ((y2 - y1) / (x2 - x1));
    } else {
      y = side == 2 ? box.top : box.bottom;
      x = x1 + (y - y1) * ((x2 - x1) / (y2 - y1));
    }
  };
  double ex0, ey0, ex1, ey1;
  cut(t0, side0, ex0, ey0);
  cut(t1, side1, ex1, ey1);
  const double part = std::hypot(ex1 - ex0, ey1 - ey0);
  if (!(part > 0) || part / kPeriod > kDashBudget) {
    paintLine(ex0, ey0, ex1, ey1);
    return;
  }
  // Where the part starts within a dash period of the whole line.
  const double phase = std::fmod(t0, kPeriod);
  const long long count = static_cast<long long>(std::ceil((part + phase) / kPeriod));
  for (long long k = 0; k < count; ++k) {
    const double at = std::max(0.0, static_cast<double>(k) * kPeriod - phase);
    const double to = std::min(static_cast<double>(k) * kPeriod - phase + kDashOn, part);
    if (to > at) paintLine(ex0 + ux * at, ey0 + uy * at, ex0 + ux * to, ey0 + uy * to);
  }
}

void DrawingSurface::dashedArc(double cx, double cy, double r, double a1, double a2) {
  double span = a2 - a1;
  if (span < 0) span += 2 * kGroundPi;
  const double radius = std::fabs(r);
  if (!(radius > 0) || !std::isfinite(span * radius) || span * radius <= kDashOn) {
    paintArc(cx, cy, r, a1, a2);
    return;
  }
  const double on = kDashOn / radius, period = (kDashOn + kDashOff) / radius;
  auto dash = [&](double at) {
    double from = a1 + at, to = a1 + std::min(at + on, span);
    if (from > 2 * kGroundPi) from -= 2 * kGroundPi;
    if (to > 2 * kGroundPi) to -= 2 * kGroundPi;
    paintArc(cx, cy, r, from, to);
  };
  if (span / period <= kMostDashes) {
    for (double at = 0; at < span; at += period) dash(at);
    return;
  }
  // A circle far larger than the surface (a huge radius, a true scale far
  // beyond the page): the arc is halved until each piece misses the
  // surface's reach or has few dashes, and only the pieces it can show are
  // dashed, each dash where it lies on the whole arc, within one budget of
  // dashes; what is past the budget is drawn solid.
  const Box box = reach(*this);
  // Surface angles run counterclockwise as seen, with y down.
  auto point = [&](double a, double& x, double& y) {
    x = cx + radius * std::cos(a);
    y = cy - radius * std::sin(a);
  };
  struct Piece {
    double from, to;  // offsets from a1
  };
  std::vector<Piece> todo{{0, span}};
  double budget = kDashBudget;
  while (!todo.empty()) {
    const Piece p = todo.back();
    todo.pop_back();
    const double s = p.to - p.from;
    if (!(s > 0)) continue;
    const double mid = p.from + s / 2;
    if (s <= kGroundPi) {
      const double sagitta = 2 * radius * std::sin(s / 4) * std::sin(s / 4);
      double x0, y0, x1, y1;
      point(a1 + p.from, x0, y0);
      point(a1 + p.to, x1, y1);
      if (!box.meets(std::min(x0, x1) - sagitta, std::min(y0, y1) - sagitta, std::max(x0, x1) + sagitta,
                     std::max(y0, y1) + sagitta))
        continue;
      // Too flat to tell from its chord, or a piece whose angles can no
      // longer be told apart: the chord it is.
      if (sagitta < kFlatPieceTwips || !(mid > p.from && mid < p.to)) {
        dashedLine(x0, y0, x1, y1);
        continue;
      }
    }
    const DashRange dashes = dashesBetween(p.from, p.to, period);
    if (static_cast<double>(dashes.count) > kMostDashes / 16 && budget > 0) {
      todo.push_back({mid, p.to});
      todo.push_back({p.from, mid});
      continue;
    }
    if (static_cast<double>(dashes.count) > budget) {
      paintArc(cx, cy, r, a1 + p.from, a1 + p.to);
      continue;
    }
    budget -= static_cast<double>(dashes.count);
    for (long long k = 0; k < dashes.count; ++k) dash((dashes.first + static_cast<double>(k)) * period);
  }
}

void DrawingSurface::cls() {
  paintClear();
  setCurrent(*this, 0, 0);
}

void DrawingSurface::stroke(double x1, double y1, double x2, double y2) {
  // A course of no length (an empty row, a bearing-only row) leaves no dot.
  if (x1 != x2 || y1 != y2) {
    if (drawStyle_ == DrawStyle::Dash)
      dashedLine(x1, y1, x2, y2);
    else
      paintLine(x1, y1, x2, y2);
  }
  setCurrent(*this, x2, y2);
}

void DrawingSurface::line(double x1, double y1, double x2, double y2) { stroke(x1, y1, x2, y2); }

void DrawingSurface::lineStep(double x1, double y1, double dx, double dy) {
  // The end point is kept as the single-precision sum, exactly as the traverse
  // keeps its running point.
  const float x2 = static_cast<float>(x1 + dx);
  const float y2 = static_cast<float>(y1 + dy);
  stroke(x1, y1, x2, y2);
}

void DrawingSurface::circle(double cx, double cy, double r) {
  paintCircle(cx, cy, r);
  setCurrent(*this, cx, cy);
}

void DrawingSurface::arc(double cx, double cy, double r, double a1, double a2) {
  if (drawStyle_ == DrawStyle::Dash)
    dashedArc(cx, cy, r, a1, a2);
  else
    paintArc(cx, cy, r, a1, a2);
}

void DrawingSurface::label(double cx, double cy, const std::string& text, double angle, double scale) {
  if (!text.empty()) paintLabel(cx, cy, text, angle, scale);
}

void drawTable(DrawingSurface& s, const SurfaceTable& table) {
  if (s.paintTable(table)) return;
  const float x = s.currentX(), y = s.currentY();
  for (const SurfaceTable::Rule& r : table.rules) s.line(r.x1, r.y1, r.x2, r.y2);
  for (const SurfaceTable::Text& t : table.texts) s.label(t.cx, t.cy, std::string(t.text), 0, t.scale);
  setCurrent(s, x, y);
}

void DrawingSurface::print(const std::string& text) {
  double y = currentY();
  paintText(currentX(), y, text);
  if (!fixedFont()) {
    setCurrent(*this, 0, y + textHeight("X"));
    return;
  }
  setCurrent(*this, 0, y);
  lineDownPending_ = true;
  lineDownFrom_ = y;
}

void DrawingSurface::settleLineDown() const {
  lineDownPending_ = false;
  currentY_ = static_cast<float>(lineDownFrom_ + textHeight("X"));
}

void DrawingSurface::printKeep(const std::string& text) {
  paintText(currentX(), currentY(), text);
  setCurrentX(currentX() + textWidth(text));
}

void PrinterSurface::tabTo(int column) {
  if (column < 1) column = 1;
  double x = (column - 1) * textWidth("0");
  if (currentX() > x) print("");
  setCurrentX(x);
}

}  // namespace quorvel
