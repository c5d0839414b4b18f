#include "render/unpainted_surface.h"

#include <algorithm>
#include <cmath>

#include "core/units.h"

namespace quorvel {

namespace {

// As a raster map box: whole pixels, at least one.
double wholePixels(double twips) {
  const double px = std::round(twips / kTwipsPerPixel);
  if (!(px >= 1)) return kTwipsPerPixel;  // also catches NaN
  return std::min(px, 32767.0) * kTwipsPerPixel;
}

}  // namespace

UnpaintedSurface::UnpaintedSurface(double widthTwips, double heightTwips)
    : width_(wholePixels(widthTwips)), height_(wholePixels(heightTwips)) {}

}  // namespace quorvel
