#include "render/drawing_surface.h"

namespace quorvel {

void DrawingSurface::Cls() {
  paintClear();
  setCurrent(0, 0);
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2) {
  // A course of no length (an empty row, a bearing-only row) leaves no dot.
  if (x1 != x2 || y1 != y2) paintLine(x1, y1, x2, y2);
  setCurrent(x2, y2);
}

void DrawingSurface::LineStep(double x1, double y1, double dx, double dy) {
  // The end point is kept as the single-precision sum, exactly as the traverse
  // keeps its running point.
  float x2 = static_cast<float>(x1 + dx);
  float y2 = static_cast<float>(y1 + dy);
  if (x1 != x2 || y1 != y2) paintLine(x1, y1, x2, y2);
  setCurrent(x2, y2);
}

void DrawingSurface::Circle(double cx, double cy, double r) {
  paintCircle(cx, cy, r);
  setCurrent(cx, cy);
}

void DrawingSurface::CircleStep(double dx, double dy, double r) { Circle(CurrentX() + dx, CurrentY() + dy, r); }

void DrawingSurface::Arc(double cx, double cy, double r, double a1, double a2) { paintArc(cx, cy, r, a1, a2); }

void DrawingSurface::Print(const std::string& text) {
  double y = CurrentY();
  paintText(CurrentX(), y, text);
  if (!fixedFont()) {
    setCurrent(0, y + TextHeight("X"));
    return;
  }
  setCurrent(0, y);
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
  double x = (column - 1) * TextWidth("0");
  if (CurrentX() > x) Print("");
  setCurrentX(x);
}

}  // namespace quorvel
