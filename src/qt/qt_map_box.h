// The map box as the bitmap copy uses it: the window's raster surface, its
// picture put on the system clipboard as an image.
#pragma once

#include "output/map_bitmap.h"

namespace quorvel {

class RasterSurface;

class QtMapBox : public MapBox {
 public:
  explicit QtMapBox(RasterSurface& surface) : surface_(surface) {}
  void setSize(double widthTwips, double heightTwips) override;
  void setBackColor(Rgb colour) override;
  bool placePictureOnClipboard() override;

 private:
  RasterSurface& surface_;
};

}  // namespace quorvel
