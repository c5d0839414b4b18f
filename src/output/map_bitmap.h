// "Copy Map to Clipboard (bmp)": a picture of the map for a word processor or
// a drawing program. The map is drawn for it on a map box twice as wide and
// twice as high, on white, so the picture holds more detail than the screen;
// then the box gets its size back and the map is drawn again.
#pragma once

#include "platform/clipboard.h"
#include "render/drawing_surface.h"
#include "render/redraw_driver.h"

namespace quorvel {

inline constexpr Rgb kBitmapBackColor{255, 255, 255};
inline constexpr Rgb kMapBackColorAfterCopy{192, 192, 192};

// The main window's map box as the copy needs it (its drawing surface is the
// redraw driver's minmap).
class MapBox {
 public:
  virtual ~MapBox() = default;
  // A new size in twips; the box keeps its top-left corner. The picture is
  // blank until the next drawing.
  virtual void setSize(double widthTwips, double heightTwips) = 0;
  // The colour of the box's picture where nothing is drawn.
  virtual void setBackColor(Rgb colour) = 0;
  // Places what the box shows on the clipboard as a picture; false when the
  // clipboard refused it.
  virtual bool placePictureOnClipboard() = 0;
};

// fileMakeBmp. A failing step is skipped, and the box always gets its size
// back and is drawn again. Returns the messages of both redraws, in order.
Notices fileMakeBmp(RedrawDriver& driver, MapBox& box, Clipboard& clipboard);

}  // namespace quorvel
