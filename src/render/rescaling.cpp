#include "render/rescaling.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/calc_error.h"
#include "core/number.h"
#include "core/number_format.h"
#include "core/row_error.h"
#include "core/units.h"

namespace quorvel {

double fillFraction(const std::string& scaleText) {
  std::string t = trimmed(scaleText);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (t == "MINIMUM") return 0.36;
  if (t == "SMALL") return 0.48;
  if (t == "MAXIMUM") return 0.96;
  return 0.72;
}

TraverseExtent traverseExtent(const CourseList& list, int lastEntry) {
  TraverseExtent ex;
  float x = 0, y = 0;
  PointF pob, poo;
  for (int i = 0; i <= lastEntry && i < static_cast<int>(list.size()); ++i) {
    const CourseEntry& e = list[static_cast<size_t>(i)];
    const bool curve = !e.radius.empty();
    const float D = rowSingle(listNumber(e.distance, i, Distance), e.distance, i, Distance);
    const float C = rowSingle(listNumber(e.chord, i, Chord), e.chord, i, Chord);
    const std::string_view tag = trimmedView(e.tag);
    if (tag == "O" || tag == "N") ex.lotsPresent = true;
    if (tag == "N") {
      x = poo.x;
      y = poo.y;
    }
    const double theta = static_cast<double>(e.angle.value_or(0.0f)) * kPi / 180.0;
    double dx, dy;
    if (curve) {
      dx = C * std::cos(theta);
      dy = C * std::sin(theta);
    } else {
      double c, sn;
      directionCosSin(e.angle.value_or(0.0f), c, sn);
      dx = c * D;
      dy = sn * D;
      if (dx != 0 || dy != 0) ++ex.straightCourses;
    }
    // The walk leaving single precision is the fault of this row's length.
    const std::string& length = curve ? e.chord : e.distance;
    x = rowSingle(x + dx, length, i, curve ? Chord : Distance);
    y = rowSingle(y + dy, length, i, curve ? Chord : Distance);
    ex.minX = std::min<double>(ex.minX, x);
    ex.maxX = std::max<double>(ex.maxX, x);
    ex.minY = std::min<double>(ex.minY, y);
    ex.maxY = std::max<double>(ex.maxY, y);
    if (tag == "B") {
      pob = {x, y};
    } else if (tag == "O") {
      poo = {x, y};
      pob = {x, y};
    } else if (tag == "C") {
      x = pob.x;
      y = pob.y;
    }
  }
  ex.end = {x, y};
  ex.origin = poo;
  ex.width = ex.maxX - ex.minX;
  ex.height = ex.maxY - ex.minY;
  if (ex.width == 0) ex.width = 1;
  if (ex.height == 0) ex.height = 1;
  return ex;
}

float rescaling(const CourseList& list, int lastEntry, TraverseState& st, const ScaleInputs& in, DrawingSurface& minmap,
                PrinterSurface* printer, Notices& notices) {
  try {
    st.lotsPresent = false;
    const TraverseExtent ex = traverseExtent(list, lastEntry);
    st.lotsPresent = ex.lotsPresent;
    const double minX = ex.minX, minY = ex.minY, w = ex.width, h = ex.height;
    const float x = ex.end.x, y = ex.end.y;
    const PointF poo = ex.origin;
    const int k = ex.straightCourses;

    const double W = minmap.width(), H = minmap.height();
    const double fit = std::min(W / w, H / h);
    st.scaleFactor = toSingle(fit);

    st.scaleFactor = toSingle(fit * fillFraction(in.scaleText));
    if (st.printPass) {
      const double v = readNumber(in.scaleText);
      // A number is the scale the plat is printed at, and the scale line
      // says it: an engineer's scale with feet, a true ratio with metres and
      // the unnamed unit.
      if (v != 0 && in.unit == Unit::Feet)
        st.scaleFactor = toSingle(in.settings.scaleEnglish / v);
      else if (v != 0)
        st.scaleFactor = toSingle(in.settings.scaleMetric / v);
      else
        st.scaleFactor = toSingle(2.0 * st.scaleFactor);
    }

    const double s = st.scaleFactor;
    if (!st.printPass) {
      minmap.setScaleLeft(std::floor(checkedFinite(s * minX - (W - s * w) / 2)));
      minmap.setScaleTop(std::floor(checkedFinite(s * minY - (H - s * h) / 2)));
    } else {
      minmap.setScaleLeft(checkedFinite(s * minX - (2 * W - s * w) / 2));
      minmap.setScaleTop(checkedFinite(s * minY - (2 * H - s * h) / 2));
      if (printer) {
        const double PW = printer->width(), PH = printer->height();
        printer->setScaleTop(
            checkedFinite(s * minY - (kPrintMapBandTop + ((PH - kPrintBandReserved) - s * h) / 2) + kPrintMapRaise));
        double left = checkedFinite(s * minX - (PW - s * w) / 2 + kPrintMapShiftLeft);
        printer->setScaleLeft(left > 0 ? 0 : left);
      }
    }
    setCurrent(minmap, 0, 0);

    // The share of the misclosure each straight course gives up on a
    // balanced printout.
    if (k == 0) {
      st.balanceCount = 0;
      st.balanceCorrection = {};
    } else {
      st.balanceCorrection = {toSingle((x - poo.x) * s / k), toSingle((y - poo.y) * s / k)};
      st.balanceCount = k;
    }
  } catch (const RowError& e) {
    // A row that cannot be walked is named instead of the bare "Error in
    // rescaling"; the drawing pass usually fails on the same row and says
    // the same, which the redraw driver then shows once.
    notices.add(e.what());
  } catch (const CalcError&) {
    notices.add(kRescalingFailed);
  }
  return st.scaleFactor;
}

std::string autoScaleText(float s, const ScaleInputs& in) {
  const double base = in.unit == Unit::Feet ? in.settings.scaleEnglish : in.settings.scaleMetric;
  // A scale factor of 0 (or one that makes n overflow) is a failure of the
  // drawing pass, like any other arithmetic failure there.
  const double n = checkedFinite(checkedDiv(base, 2.0 * s));
  const std::string t = formatNumber(n, "##0");
  return readNumber(t) > 1 ? "AutoScale = " + t : "";
}

}  // namespace quorvel
