#include "render/zoom_view.h"

#include <algorithm>
#include <cmath>

#include "core/calc_error.h"
#include "core/number.h"
#include "render/drawmap.h"
#include "render/rescaling.h"

namespace quorvel {

namespace {

// A scroll bar value from a length: rounded to the nearest integer, halves
// to the even one, as the window's toolkit always rounded.
int roundedValue(double v) { return static_cast<int>(std::nearbyint(v)); }

double magnificationOr095(double m) { return m == 0 ? kActivationMagnification : m; }

}  // namespace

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

ZoomLayout zoomLayout(double windowWidth, double windowHeight, double vScrollWidth) {
  ZoomLayout l;
  l.vScrollLeft = windowWidth - vScrollWidth - 105;
  l.vScrollHeight = windowHeight - 690;
  l.hScrollTop = windowHeight - 690;
  l.hScrollWidth = windowWidth - vScrollWidth - 120;
  return l;
}

double mapBoxEdge(int scrollValue, bool dragging) { return dragging ? -scrollValue : 60.0 - scrollValue; }

double menuMagnification(const std::string& answer) { return magnificationOr095(readNumber(answer)); }

double buttonMagnification(const std::string& answer) { return magnificationOr095(readNumber(answer) / 6.3); }

float zoomRescaling(const CourseList& list, int lastEntry, TraverseState& st, DrawingSurface& box) {
  const TraverseExtent e = traverseExtent(list, lastEntry);
  st.LotsPresent = e.lotsPresent;
  const double W = box.Width(), H = box.Height();
  const double fit = std::min(W / e.width, H / e.height);
  st.ScaleFactor = toSingle(fit * 0.95);
  const double s = st.ScaleFactor;
  box.setScaleLeft(std::floor(checkedFinite(s * e.minX - (W - s * e.width) / 2)));
  box.setScaleTop(std::floor(checkedFinite(s * e.minY - (H - s * e.height) / 2)));
  box.setCurrent(0, 0);
  return st.ScaleFactor;
}

DrawFailure zoomRedraw(const CourseList& list, int lastEntry, TraverseState& st, DrawingSurface& box, double m) {
  try {
    st.PointOfOrigin = {};
    st.ClosingStart = {};
    st.AreaRequested = false;
    st.PerimeterRequested = false;
    st.PrintPass = false;
    const float fitted = zoomRescaling(list, lastEntry, st, box);
    // The centring was done for the fitted scale: a magnification grows the
    // map about the traverse's start point.
    st.ScaleFactor = toSingle(fitted * m);
    box.Cls();
    box.setCurrent(0, 0);
    st.RunningPoint = {};
    DrawTarget target{box, nullptr, PrintOptions{}, ScaleInputs{}, nullptr};
    return drawmap(list, lastEntry, st, target);
  } catch (const CalcError&) {
    return "Error in drawing map (drawmap)";
  }
}

ZoomView::ZoomView(const CourseList& list, const CourseTable& table, DrawingSurface& box)
    : list_(list), table_(table), box_(box) {}

void ZoomView::redraw(double m) {
  magnification_ = m;
  // The entries of the main window's last redraw: rows 0 .. RowExtent + 1,
  // RowExtent at most 200.
  const int lastEntry = std::min<int>(table_.RowExtent(), 200) + 1;
  box_.setForeColor(kDarkBlue);
  (void)zoomRedraw(list_, lastEntry, state_, box_, m);  // the zoom window shows no drawing failure
}

void ZoomView::onActivated() { redraw(kActivationMagnification); }

void ZoomView::mnuRedraw(const std::string& answer) { redraw(menuMagnification(answer)); }

void ZoomView::Redraw(const std::string& answer) { redraw(buttonMagnification(answer)); }

}  // namespace quorvel
