#include "render/map_view.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace quorvel {

void MapView::fit() {
  zoom_ = 1;
  shiftX_ = shiftY_ = 0;
}

void MapView::zoomAbout(double x, double y, double factor) {
  if (!(factor > 0) || !std::isfinite(factor) || !std::isfinite(x) || !std::isfinite(y)) return;
  const double zoom = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
  const double k = zoom / zoom_;
  // The point (x, y) of the box shows the same map point before and after:
  // k * (b - c) + c about it.
  shiftX_ = k * shiftX_ + x * (1 - k);
  shiftY_ = k * shiftY_ + y * (1 - k);
  zoom_ = zoom;
  // Back at the fitted zoom, rounding leaves no stray shift of a twip's
  // fraction.
  if (std::fabs(zoom_ - 1) < 1e-12) zoom_ = 1;
}

void MapView::wheel(double x, double y, double notches) {
  if (!std::isfinite(notches) || notches == 0) return;
  zoomAbout(x, y, std::pow(kNotchFactor, notches));
}

void MapView::pan(double dx, double dy) {
  if (!std::isfinite(dx) || !std::isfinite(dy)) return;
  shiftX_ += dx;
  shiftY_ += dy;
}

bool MapView::apply(double& scaleFactor, double& left, double& top) const {
  if (fitted()) return true;
  const double s = scaleFactor * zoom_;
  const double l = left * zoom_ - shiftX_, t = top * zoom_ - shiftY_;
  if (!std::isfinite(s) || std::fabs(s) > FLT_MAX || !std::isfinite(l) || !std::isfinite(t)) return false;
  scaleFactor = s;
  left = l;
  top = t;
  return true;
}

}  // namespace quorvel
