/*
 * Drawing operations are turned here into calls of the paint hooks, with the current point kept
 * alongside. Line and LineStep share stroke, which, like Arc, picks plain or dashed painting from
 * the draw style; dashes reach the hooks as separate pieces. Print steps one text line down at
 * once or, on a fixed font, leaves that step pending until CurrentY is read.
 */
#include "render/drawing_surface.h"

#include <algorithm>
#include <cmath>

#include "core/units.h"

namespace quorvel {

void DrawingSurface::dashedLine(double x1, double y1, double x2, double y2) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  // An infinite length would keep the loop below running for ever.
  if (!std::isfinite(length)) return;
  const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
  for (double at = 0; at < length; at += kDashOn + kDashOff) {
    // The last dash is cut at the end: a length of 200 gives 0 to 90 and 150 to 200.
    const double to = std::min(at + kDashOn, length);
    paintLine(x1 + ux * at, y1 + uy * at, x1 + ux * to, y1 + uy * to);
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
  for (double at = 0; at < span; at += period) {
    double from = a1 + at, to = a1 + std::min(at + on, span);
    // The ends are wrapped one by one, so a dash across angle 0 gets to < from, the form Arc uses
    // for a piece through 0.
    if (from > 2 * kGroundPi) from -= 2 * kGroundPi;
    if (to > 2 * kGroundPi) to -= 2 * kGroundPi;
    paintArc(cx, cy, r, from, to);
  }
}

void DrawingSurface::Cls() {
  paintClear();
  setCurrent(0, 0);
}

void DrawingSurface::stroke(double x1, double y1, double x2, double y2) {
  // A course of no length (an empty row, a bearing-only row) leaves no dot.
  if (x1 != x2 || y1 != y2) {
    if (drawStyle_ == DrawStyle::Dash)
      dashedLine(x1, y1, x2, y2);
    else
      paintLine(x1, y1, x2, y2);
  }
  setCurrent(x2, y2);
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2) { stroke(x1, y1, x2, y2); }

void DrawingSurface::LineStep(double x1, double y1, double dx, double dy) {
  // The end point is kept as the single-precision sum, exactly as the traverse
  // keeps its running point.
  const float x2 = static_cast<float>(x1 + dx);
  const float y2 = static_cast<float>(y1 + dy);
  stroke(x1, y1, x2, y2);
}

void DrawingSurface::Circle(double cx, double cy, double r) {
  paintCircle(cx, cy, r);
  setCurrent(cx, cy);
}

void DrawingSurface::CircleStep(double dx, double dy, double r) { Circle(CurrentX() + dx, CurrentY() + dy, r); }

void DrawingSurface::Arc(double cx, double cy, double r, double a1, double a2) {
  if (drawStyle_ == DrawStyle::Dash)
    dashedArc(cx, cy, r, a1, a2);
  else
    paintArc(cx, cy, r, a1, a2);
}

void DrawingSurface::Label(double cx, double cy, const std::string& text, double angle, double scale) {
  if (!text.empty()) paintLabel(cx, cy, text, angle, scale);
}

void DrawingSurface::Print(const std::string& text) {
  // Reading CurrentY settles a step still pending, so two Prints in a row fall on two lines.
  double y = CurrentY();
  paintText(CurrentX(), y, text);
  if (!fixedFont()) {
    setCurrent(0, y + TextHeight("X"));
    return;
  }
  setCurrent(0, y);
  // Set after setCurrent, whose setCurrentY clears the flag.
  lineDownPending_ = true;
  lineDownFrom_ = y;
}

void DrawingSurface::settleLineDown() const {
  lineDownPending_ = false;
  currentY_ = static_cast<float>(lineDownFrom_ + TextHeight("X"));
}

void DrawingSurface::PrintKeep(const std::string& text) {
  paintText(CurrentX(), CurrentY(), text);
  setCurrentX(CurrentX() + TextWidth(text));
}

void PrinterSurface::TabTo(int column) {
  if (column < 1) column = 1;
  // With "0" 120 twips wide, column 5 is x = 480; from x = 600 the empty Print first moves one
  // line down.
  double x = (column - 1) * TextWidth("0");
  if (CurrentX() > x) Print("");
  setCurrentX(x);
}

}  // namespace quorvel
