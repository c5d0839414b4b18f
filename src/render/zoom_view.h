// The zoom window "Zoom": the map of the last redraw on a map box twice the
// screen's height, at a magnification the user picks, with scroll bars to move
// over it. It draws the main window's CourseList with a TraverseState of its
// own, so the main window's scale, points and accumulators stay as they were;
// it draws no area, perimeter, labels or printer output.
//
// The window opens with the map centred on the box and scrolled into the
// middle of the view; a magnification asked for keeps what is in the middle
// of the view there, and the wheel zooms about the pointer.
//
// Lengths are twips. The window's set-up, layout and scroll arithmetic are
// plain functions here; the Qt window only places its controls by them.
#pragma once

#include <optional>
#include <string>

#include "core/course_table.h"
#include "core/traverse.h"
#include "render/drawing_surface.h"
#include "render/drawmap.h"

namespace quorvel {

inline constexpr const char* kZoomCaption = "Zoom";
inline constexpr const char* kZoomRedrawCaption = "&Redraw";
// The magnification every activation of the window draws at.
inline constexpr double kActivationMagnification = 0.95;
inline constexpr const char* kZoomMenuPrompt =
    "Please enter magnification rate.  1 = normal.  If map is not correctly displayed, use a smaller number, for "
    "example 0.6.";
inline constexpr const char* kZoomButtonPrompt =
    "Please enter the magnification rate.\r\n6 = normal.  If map is not correctly displayed, use a smaller number, "
    "for example 5.  Use the scroll bars to locate the map.";

// The window as it is set up once, from the screen's size.
struct ZoomSetup {
  double windowLeft = 0, windowTop = 0, windowWidth = 0, windowHeight = 0;
  double mapBoxSize = 0;  // width and height of the map box
  // Scroll bar maxima and arrow steps. Plain ints: a tall screen (beyond
  // 23405 twips, some 1560 pixels) makes them pass 32767, which is fine here.
  int hScrollMax = 0, vScrollMax = 0;
  int hSmallChange = 0, vSmallChange = 0;
};

// Window height screen height - 720, as wide as high, centred across the
// screen, 240 from its top; map box twice the screen's height, square; each
// scroll maximum 0.7 of the map box (rounded), its small change a tenth of it.
ZoomSetup zoomSetup(double screenWidth, double screenHeight);

// Where the scroll bars go in a window of that size.
struct ZoomLayout {
  double vScrollLeft = 0, vScrollHeight = 0;
  double hScrollTop = 0, hScrollWidth = 0;
};
ZoomLayout zoomLayout(double windowWidth, double windowHeight, double vScrollWidth);

// The map box's left (or top) edge for a scroll value: 60 - value once the
// value has changed, -value while the thumb is being dragged.
double mapBoxEdge(int scrollValue, bool dragging);

// A point of the zoom window's map box, in twips from its top-left corner.
struct BoxPoint {
  double x = 0, y = 0;
};

// The scroll value (0..max) that shows box position `at` (twips from the
// map box's left or top edge) in the middle of a view `view` twips across,
// the box's edge at 60 - value.
int scrollValueShowing(double at, double view, int max);

// The magnification of an answer to the menu's input box (its number, 0.95
// for 0, a cancelled box or no number), and of the button's (its number
// divided by 6.3, 0.95 for 0).
double menuMagnification(const std::string& answer);
double buttonMagnification(const std::string& answer);

// The zoom form of rescaling: the extent pass over entries 0..lastEntry, the
// fit to the map box times 0.95, the map centred on the box by the screen's
// rule, the box's current point at (0,0). Returns ScaleFactor (kept in `st`).
float zoomRescaling(const CourseList& list, int lastEntry, TraverseState& st, DrawingSurface& box);

// Where a zoom redraw places the map once its scale is multiplied: about the
// traverse's start point (as the centring for the fitted scale left it),
// centred on the box, or with the drawing's point `world` (twips at scale 1)
// at box point `at`.
struct ZoomPlacement {
  enum class Kind { AboutStart, Centred, Anchored };
  Kind kind = Kind::AboutStart;
  BoxPoint at;
  BoxPoint world;
};

// A zoom redraw at magnification m: PointOfOrigin (0,0), zoomRescaling, the
// scale times m, the map placed as `placement` says, the box cleared, and
// drawMap over entries 0..lastEntry with no labels and no printer. Returns
// drawMap's failure text (nothing when all was drawn).
DrawFailure zoomRedraw(const CourseList& list, int lastEntry, TraverseState& st, DrawingSurface& box, double m,
                       const ZoomPlacement& placement = {});

// The zoom window's commands, for the window to forward to.
class ZoomView {
 public:
  // `list` and `table` are the main window's: the CourseList and RowExtent of
  // its last redraw.
  ZoomView(const CourseList& list, const CourseTable& table, DrawingSurface& box);

  // The window became active (also on every return to it): a redraw at 0.95,
  // the map centred on the box.
  void onActivated();
  // Menu entry mnuRedraw "&Redraw" and the button Redraw "&Redraw": a redraw
  // at the magnification read from the answer to kZoomMenuPrompt or
  // kZoomButtonPrompt (the window asks), about the middle of the view.
  // Neither shows a drawing failure.
  void mnuRedraw(const std::string& answer);
  void redraw(const std::string& answer);
  // The wheel turned by `notches` (positive away from the user: in) over box
  // point `at`: the magnification times 1.25 a notch, the point under the
  // pointer staying there.
  void wheel(BoxPoint at, double notches);
  // The picture again at the magnification it had (a new pixel ratio).
  void refresh() { redraw(magnification_, viewCentre()); }

  // The middle of what the window shows of the box; the window tells it
  // after every scroll and resize (until then, the box's middle).
  void setViewCentre(BoxPoint centre) { viewCentre_ = centre; }
  BoxPoint viewCentre() const;
  // The middle of the drawn map on the box; nothing before a drawing.
  std::optional<BoxPoint> mapCentre() const;

  const TraverseState& state() const { return state_; }
  double magnification() const { return magnification_; }

  // The magnifications the wheel stays within.
  static constexpr double kMinMagnification = 0.05;
  static constexpr double kMaxMagnification = 100;

 private:
  // Redrawn at m: centred on the box without `anchor`, else with the point
  // of the drawing at `anchor` kept there.
  void redraw(double m, std::optional<BoxPoint> anchor);
  int lastEntry() const;

  const CourseList& list_;
  const CourseTable& table_;
  DrawingSurface& box_;
  TraverseState state_;
  double magnification_ = kActivationMagnification;
  std::optional<BoxPoint> viewCentre_;
  bool drawn_ = false;  // the state holds a drawing's scale and placement
};

}  // namespace quorvel
