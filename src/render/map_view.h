// The map box's view: the wheel zooms about the pointer, a drag pans, and a
// double-click or a Redraw fits the whole map again. A view is a zoom and a
// shift applied to the map as rescaling fits it: a point the fitted map
// shows at box position b (twips from the box's top-left corner) is shown at
// zoom * b + shift. Only the screen's drawing takes it; the printout, the
// zoom window and the figures never do.
#pragma once

namespace quorvel {

class MapView {
 public:
  // How far the view zooms out and in, against the fitted map.
  static constexpr double kMinZoom = 0.1;
  static constexpr double kMaxZoom = 500;
  // One notch of the wheel zooms by this much.
  static constexpr double kNotchFactor = 1.25;

  bool fitted() const { return zoom_ == 1 && shiftX_ == 0 && shiftY_ == 0; }
  double zoom() const { return zoom_; }
  double shiftX() const { return shiftX_; }
  double shiftY() const { return shiftY_; }

  // The whole map, as rescaling fits it.
  void fit();
  // Zooms by `factor` (more than 1 zooms in) about the box point (x, y), in
  // twips from the box's top-left corner: the point there stays there. The
  // zoom stays within kMinZoom and kMaxZoom.
  void zoomAbout(double x, double y, double factor);
  // The wheel turned by `notches` (positive away from the user: in).
  void wheel(double x, double y, double notches);
  // Moves the map by (dx, dy) twips.
  void pan(double dx, double dy);

  // The view on a fitted drawing: its scale factor and the box's top-left
  // user coordinates as rescaling set them become those of the view. False,
  // and nothing changed, when the view's scale would not be finite.
  bool apply(double& scaleFactor, double& left, double& top) const;

 private:
  double zoom_ = 1;
  double shiftX_ = 0, shiftY_ = 0;
};

}  // namespace quorvel
