// The vector picture port: a drawing surface whose drawing becomes a file's
// bytes (the SVG picture of the export; QSvgGenerator behind it in src/qt).
// Interface only: the SVG adapter and the tests implement it.
#pragma once

#include <string>

#include "render/drawing_surface.h"

namespace quorvel {

class PictureWriter {
 public:
  virtual ~PictureWriter() = default;
  // A fresh, blank surface of the given size in twips. It stays valid until
  // the next begin() or the writer goes.
  virtual DrawingSurface& begin(double widthTwips, double heightTwips) = 0;
  // The picture drawn on that surface since begin(), as the bytes of its
  // file; "" when it cannot be made.
  virtual std::string finish() = 0;
};

}  // namespace quorvel
