#include "support/recording_surface.h"

namespace quorvel::test {

void RecordingSurface::record(const std::string& name, std::vector<double> args, const std::string& text) {
  ops.push_back(SurfaceOp{name, std::move(args), text, foreColor(), fillStyle(), scaleLeft(), scaleTop(), fontName_,
                          fontSize_, bold_, drawStyle()});
}

void RecordingSurface::cls() {
  record("Cls", {});
  DrawingSurface::cls();
}
void RecordingSurface::line(double x1, double y1, double x2, double y2) {
  record("Line", {x1, y1, x2, y2});
  DrawingSurface::line(x1, y1, x2, y2);
}
void RecordingSurface::lineStep(double x1, double y1, double dx, double dy) {
  record("LineStep", {x1, y1, dx, dy});
  DrawingSurface::lineStep(x1, y1, dx, dy);
}
void RecordingSurface::circle(double cx, double cy, double r) {
  record("Circle", {cx, cy, r});
  DrawingSurface::circle(cx, cy, r);
}
void RecordingSurface::arc(double cx, double cy, double r, double a1, double a2) {
  record("Arc", {cx, cy, r, a1, a2});
  DrawingSurface::arc(cx, cy, r, a1, a2);
}
void RecordingSurface::print(const std::string& text) {
  record("Print", {currentX(), currentY()}, text);
  DrawingSurface::print(text);
}
void RecordingSurface::printKeep(const std::string& text) {
  record("PrintKeep", {currentX(), currentY()}, text);
  DrawingSurface::printKeep(text);
}
void RecordingSurface::label(double cx, double cy, const std::string& text, double angle, double scale) {
  record("Label", {cx, cy, angle, scale}, text);
  DrawingSurface::label(cx, cy, text, angle, scale);
}
void RecordingSurface::setScaleLeft(double v) { DrawingSurface::setScaleLeft(v); }
void RecordingSurface::setScaleTop(double v) { DrawingSurface::setScaleTop(v); }
void RecordingSurface::newPage() {
  record("NewPage", {});
  setCurrent(*this, 0, 0);
}
void RecordingSurface::endDoc() { record("EndDoc", {}); }

std::vector<SurfaceOp> RecordingSurface::opsNamed(const std::string& name) const {
  std::vector<SurfaceOp> out;
  for (const auto& op : ops) {
    if (op.name == name) out.push_back(op);
  }
  return out;
}

// Cuts the log after each "EndDoc", which stays as the last entry of its job. Operations after the
// final one are left out: Line, EndDoc, Print gives one job of two operations.
std::vector<std::vector<SurfaceOp>> RecordingSurface::jobs() const {
  std::vector<std::vector<SurfaceOp>> out;
  std::vector<SurfaceOp> current;
  for (const auto& op : ops) {
    current.push_back(op);
    if (op.name == "EndDoc") {
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

std::vector<std::string> RecordingSurface::printedTexts() const {
  std::vector<std::string> out;
  for (const auto& op : ops) {
    if (op.name == "Print" || op.name == "PrintKeep") out.push_back(op.text);
  }
  return out;
}

}  // namespace quorvel::test
