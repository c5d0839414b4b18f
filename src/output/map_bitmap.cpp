#include "output/map_bitmap.h"

namespace quorvel {

Notices fileMakeBmp(RedrawDriver& driver, MapBox& box, Clipboard& clipboard) {
  DrawingSurface& minmap = driver.minmap();
  // The size to come back to, kept rather than halved again, so the box
  // returns to exactly what it was.
  const double width = minmap.width(), height = minmap.height();

  clipboard.clear();
  box.setSize(2 * width, 2 * height);
  box.setBackColor(kBitmapBackColor);
  Notices notices = driver.redrawMap();
  box.placePictureOnClipboard();
  box.setSize(width, height);
  box.setBackColor(kMapBackColorAfterCopy);
  notices.append(driver.redrawMap());
  return notices;
}

}  // namespace quorvel
