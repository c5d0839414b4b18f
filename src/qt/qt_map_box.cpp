#include "qt/qt_map_box.h"

#include <QClipboard>
#include <QGuiApplication>

#include "qt/raster_surface.h"

namespace quorvel {

// The box is made larger off the screen: the widget keeps its size and shows
// the picture again once the surface is back to it.
void QtMapBox::setSize(double widthTwips, double heightTwips) { surface_.resize(widthTwips, heightTwips); }

// Takes effect at the next drawing, which clears the box first.
void QtMapBox::setBackColor(Rgb colour) { surface_.setBackColor(QColor(colour.r, colour.g, colour.b)); }

bool QtMapBox::placePictureOnClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  QImage picture = surface_.image();
  // The picture at its own pixel size, whatever the screen's pixel ratio.
  picture.setDevicePixelRatio(1.0);
  clipboard->setImage(picture);
  return true;
}

}  // namespace quorvel
