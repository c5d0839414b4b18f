// The map box of the commands that need a redraw's figures but no picture
// (quorvel-cli's report, courses, analyze, text and the DXF, GeoJSON and KML
// exports): the size of a raster map box in twips, rounded to whole pixels as
// one is, and the state every surface keeps (current point, colours, origin),
// without a pixel. It needs no toolkit, so those commands never load one.
//
// Texts have no extent here. A redraw without labels never measures one: the
// end marker's step one line down is settled only when the current point is
// read, and the redraw sets the point anew straight after. The labelled map
// lays its labels out by their extent, so it is drawn on a raster surface.
#pragma once

#include "render/drawing_surface.h"

namespace quorvel {

class UnpaintedSurface : public DrawingSurface {
 public:
  UnpaintedSurface(double widthTwips, double heightTwips);

  double width() const override { return width_; }
  double height() const override { return height_; }
  double textWidth(const std::string&) const override { return 0; }
  double textHeight(const std::string&) const override { return 0; }

 protected:
  bool fixedFont() const override { return true; }

 private:
  double width_, height_;
};

}  // namespace quorvel
