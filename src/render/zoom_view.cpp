#include "render/zoom_view.h"

#include <algorithm>
#include <cmath>

#include "core/calc_error.h"
#include "core/number.h"
#include "core/row_error.h"
#include "render/drawmap.h"
#include "render/map_view.h"
#include "render/rescaling.h"

namespace quorvel {

namespace {

// A scroll bar value from a length: rounded to the nearest integer, halves
// to the even one, as the window's toolkit always rounded.
int roundedValue(double v) { return static_cast<int>(std::nearbyint(v)); }

// A magnification of 0 would shrink the map to a single point.
double magnificationOr095(double m) { return m == 0 ? kActivationMagnification : m; }

}  // namespace

// For a 16000 by 12000 screen the window is 11280 square at left 2360, the map box 24000, the
// scroll maxima 16800 and the arrow steps 1680.
ZoomSetup zoomSetup(double screenWidth, double screenHeight) {
  ZoomSetup z;
  z.windowHeight = screenHeight - 720;
  z.windowWidth = z.windowHeight;
  z.windowLeft = (screenWidth - z.windowWidth) / 2;
  z.windowTop = 240;
  z.mapBoxSize = 2 * screenHeight;
  z.hScrollMax = roundedValue(z.mapBoxSize * 0.7);
  z.vScrollMax = roundedValue(z.mapBoxSize * 0.7);
  z.hSmallChange = z.hScrollMax / 10;
  z.vSmallChange = z.vScrollMax / 10;
  return z;
}

// The horizontal bar's width is 15 less than the vertical bar's left edge, so a bar starting at 0
// stops just short of the other.
ZoomLayout zoomLayout(double windowWidth, double windowHeight, double vScrollWidth) {
  ZoomLayout l;
  l.vScrollLeft = windowWidth - vScrollWidth - 105;
  l.vScrollHeight = windowHeight - 690;
  l.hScrollTop = windowHeight - 690;
  l.hScrollWidth = windowWidth - vScrollWidth - 120;
  return l;
}

// The box moves against the scroll value: at 16800 its edge is at -16740, or -16800 during a drag.
double mapBoxEdge(int scrollValue, bool dragging) { return dragging ? -scrollValue : 60.0 - scrollValue; }

int scrollValueShowing(double at, double view, int max) {
  // The box's edge at 60 - value puts `at` at 60 - value + at: the middle of
  // the view at view / 2.
  const double value = std::round(60 + at - view / 2);
  if (!(value > 0)) return 0;
  return value > max ? max : static_cast<int>(value);
}

double menuMagnification(const std::string& answer) { return magnificationOr095(readNumber(answer)); }

// The prompt's normal answer, 6, gives about 0.952, close to the activation's 0.95.
double buttonMagnification(const std::string& answer) { return magnificationOr095(readNumber(answer) / 6.3); }

float zoomRescaling(const CourseList& list, int lastEntry, TraverseState& st, DrawingSurface& box) {
  const TraverseExtent e = traverseExtent(list, lastEntry);
  st.lotsPresent = e.lotsPresent;
  const double W = box.width(), H = box.height();
  const double fit = std::min(W / e.width, H / e.height);
  st.scaleFactor = toSingle(fit * 0.95);
  const double s = st.scaleFactor;
  box.setScaleLeft(std::floor(checkedFinite(s * e.minX - (W - s * e.width) / 2)));
  box.setScaleTop(std::floor(checkedFinite(s * e.minY - (H - s * e.height) / 2)));
  setCurrent(box, 0, 0);
  return st.scaleFactor;
}

DrawFailure zoomRedraw(const CourseList& list, int lastEntry, TraverseState& st, DrawingSurface& box, double m,
                       const ZoomPlacement& placement) {
  try {
    st.pointOfOrigin = {};
    st.closingStart = {};
    st.areaRequested = false;
    st.perimeterRequested = false;
    st.printPass = false;
    const float fitted = zoomRescaling(list, lastEntry, st, box);
    // The centring was done for the fitted scale: a magnification grows the
    // map about the traverse's start point.
    st.scaleFactor = toSingle(fitted * m);
    const double s = st.scaleFactor;
    if (placement.kind == ZoomPlacement::Kind::Centred) {
      const TraverseExtent e = traverseExtent(list, lastEntry);
      box.setScaleLeft(std::floor(checkedFinite(s * e.minX - (box.width() - s * e.width) / 2)));
      box.setScaleTop(std::floor(checkedFinite(s * e.minY - (box.height() - s * e.height) / 2)));
    } else if (placement.kind == ZoomPlacement::Kind::Anchored) {
      box.setScaleLeft(std::floor(checkedFinite(placement.world.x * s - placement.at.x)));
      box.setScaleTop(std::floor(checkedFinite(placement.world.y * s - placement.at.y)));
    }
    box.cls();
    setCurrent(box, 0, 0);
    st.runningPoint = {};
    DrawTarget target{box, nullptr, PrintOptions{}, ScaleInputs{}, nullptr};
    return drawMap(list, lastEntry, st, target);
  } catch (const RowError& e) {
    return e.what();
  } catch (const CalcError&) {
    return kDrawingFailed;
  }
}

ZoomView::ZoomView(const CourseList& list, const CourseTable& table, DrawingSurface& box)
    : list_(list), table_(table), box_(box) {}

int ZoomView::lastEntry() const {
  // The entries of the main window's last redraw: rows 0 .. RowExtent + 1,
  // RowExtent at most 200.
  return std::min<int>(table_.rowExtent(), 200) + 1;
}

void ZoomView::redraw(double m, std::optional<BoxPoint> anchor) {
  ZoomPlacement placement{ZoomPlacement::Kind::Centred, {}, {}};
  const double s = state_.scaleFactor;
  if (anchor && drawn_ && s > 0 && std::isfinite(s)) {
    placement.kind = ZoomPlacement::Kind::Anchored;
    placement.at = *anchor;
    placement.world = {(anchor->x + box_.scaleLeft()) / s, (anchor->y + box_.scaleTop()) / s};
  }
  magnification_ = m;
  box_.setForeColor(kDarkBlue);
  // The zoom window shows no drawing failure.
  (void)zoomRedraw(list_, lastEntry(), state_, box_, m, placement);
  drawn_ = state_.scaleFactor > 0 && std::isfinite(state_.scaleFactor);
}

void ZoomView::onActivated() { redraw(kActivationMagnification, std::nullopt); }

BoxPoint ZoomView::viewCentre() const {
  return viewCentre_ ? *viewCentre_ : BoxPoint{box_.width() / 2, box_.height() / 2};
}

void ZoomView::mnuRedraw(const std::string& answer) { redraw(menuMagnification(answer), viewCentre()); }

void ZoomView::redraw(const std::string& answer) { redraw(buttonMagnification(answer), viewCentre()); }

void ZoomView::wheel(BoxPoint at, double notches) {
  if (!drawn_ || notches == 0) return;
  const double m =
      std::clamp(magnification_ * std::pow(MapView::kNotchFactor, notches), kMinMagnification, kMaxMagnification);
  redraw(m, at);
}

std::optional<BoxPoint> ZoomView::mapCentre() const {
  if (!drawn_) return std::nullopt;
  const TraverseExtent e = traverseExtent(list_, lastEntry());
  const double s = state_.scaleFactor;
  return BoxPoint{s * (e.minX + e.maxX) / 2 - box_.scaleLeft(), s * (e.minY + e.maxY) / 2 - box_.scaleTop()};
}

}  // namespace quorvel
