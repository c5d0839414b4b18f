#include "render/drawmap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/calc_error.h"
#include "core/closure.h"
#include "core/number.h"
#include "core/row_error.h"
#include "core/units.h"

namespace quorvel {

namespace {

constexpr double kLabelThreshold = 240;  // twips; shorter courses get no number
constexpr double kMarkerRadius = 30;
// Twips an arc may stray from its chord and still be drawn as the chord.
constexpr double kFlatArcTwips = 0.01;
constexpr double kNumberGap = 15;  // twips between two course numbers side by side

int digitCount(int i) { return static_cast<int>(std::to_string(i < 0 ? -i : i).size()); }

// Twips left of the screen's current point where a course number is printed.
double labelOffset(const DrawTarget& t) { return kLabelGap + kLabelDigitWidth * digitCount(t.entry); }

void printLabel(const TraverseState& st, DrawTarget& t) {
  setCurrent(*t.printer, t.screen.currentX() - labelOffset(t), t.screen.currentY());
  if (t.options.referencePoints == 0) return;
  const std::string text = std::to_string(st.courseLabel) + " ";
  // Two courses that leave one corner (a lot started again from the point
  // of origin) would print their numbers one over the other: a number goes
  // left of those the pass printed for its corner.
  const double cornerX = t.screen.currentX(), cornerY = t.screen.currentY();
  double x = t.printer->currentX();
  const double y = t.printer->currentY();
  for (const DrawTarget::PrintedNumber& n : t.numbersPrinted) {
    if (std::fabs(n.cornerX - cornerX) <= 1 && std::fabs(n.cornerY - cornerY) <= 1)
      x = std::min(x, n.x - t.printer->textWidth(text) - kNumberGap);
  }
  setCurrent(*t.printer, x, y);
  t.numbersPrinted.push_back({t.entry, x, y, text, cornerX, cornerY});
  if (t.printedNumbers) t.printedNumbers->push_back({t.entry, x, y, text});
  t.printer->print(text);
}

void accumulateArea(TraverseState& st, double dx, double dy) {
  const PointF p0 = st.areaPoint;
  const PointF p1{toSingle(p0.x + dx), toSingle(p0.y + dy)};
  st.areaSum = toSingle(st.areaSum + (static_cast<double>(p0.x) * p1.y - static_cast<double>(p1.x) * p0.y) / 2.0);
  st.areaPoint = p1;
}

// Shared body of the two curve steps; `left` picks the side of the centre.
DrawFailure curve(bool left, double theta, float R, float C, TraverseState& st, DrawTarget& t) {
  try {
    const PointF p0 = st.runningPoint;
    if (st.printPass && t.printer) {
      t.printer->setFillStyle(FillStyle::Solid);
      t.printer->circle(p0.x, p0.y, kMarkerRadius);
    }
    const double phi = kPi - theta;
    const PointF p1{toSingle(p0.x + C * std::cos(theta)), toSingle(p0.y + C * std::sin(theta))};
    const double h = checkedSqrt(static_cast<double>(R) * R - static_cast<double>(C) * C / 4.0);
    if (C == 0) return std::nullopt;
    const double alpha = std::atan(checkedDiv(h, C / 2.0));
    const double delta = 2.0 * (90.0 / 180.0 * kPi - alpha);
    double cx, cy, a1;
    if (left) {
      cx = p0.x + R * std::cos(theta - alpha);
      cy = p0.y + R * std::sin(theta - alpha);
      a1 = phi + alpha;
    } else {
      cx = p0.x + R * std::cos(theta + alpha);
      cy = p0.y + R * std::sin(theta + alpha);
      a1 = phi + alpha + kPi;
    }
    double a2 = a1 + delta;
    if (a1 > kTwoPi)
      a1 -= kTwoPi;
    else if (a1 < 0)
      a1 += kTwoPi;
    if (a2 > kTwoPi)
      a2 -= kTwoPi;
    else if (a2 < 0)
      a2 += kTwoPi;
    checkedFinite(cx);
    checkedFinite(cy);

    // The closing curve gets no label of its own, nor does a curve whose
    // chord is too short for the number to stand clear of it.
    if (st.printPass && t.printer && !st.closingPending &&
        (std::fabs(C * std::cos(theta)) > kLabelThreshold || std::fabs(C * std::sin(theta)) > kLabelThreshold))
      printLabel(st, t);
    // An arc that strays less than a hundredth of a twip from its chord
    // looks like the chord on every device, and is drawn as the chord: with
    // the program's pi the central angle of a very flat arc comes out at or
    // below 0, which would stroke the rest of a circle of its enormous
    // radius instead.
    const double bulge = 2.0 * std::fabs(R) * std::sin(delta / 4.0) * std::sin(delta / 4.0);
    const bool flat = !(delta > 0) || bulge < kFlatArcTwips;
    if (flat)
      t.screen.line(p0.x, p0.y, p1.x, p1.y);
    else
      t.screen.arc(cx, cy, std::fabs(R), a1, a2);
    setCurrent(t.screen, p1.x, p1.y);
    st.runningPoint = p1;
    if (st.printPass && t.printer) {
      if (flat)
        t.printer->line(p0.x, p0.y, p1.x, p1.y);
      else
        t.printer->arc(cx, cy, std::fabs(R), a1, a2);
      setCurrent(*t.printer, p1.x, p1.y);
      t.printer->circle(p1.x, p1.y, kMarkerRadius);
    }

    if (st.areaRequested) {
      double f = (a2 - a1) / kTwoPi;
      if (std::fabs(f) > 0.5) f = 1.0 - std::fabs(f);
      const double sector = std::fabs(f) * kPi * R * R;
      const double triangle = h * C / 2.0;
      const double segment = sector - triangle;
      st.areaSum = toSingle(left ? st.areaSum - segment : st.areaSum + segment);
    }
    if (st.perimeterRequested) {
      double hh = checkedSqrt(static_cast<double>(R) * R - (C / 2.0) * (C / 2.0));
      if (hh == 0) hh = 0.000001;
      const double half = std::atan((C / 2.0) / hh);
      st.perimeterSum = checkedFinite(st.perimeterSum + 2.0 * (half * 180.0 / kPi) * (2.0 * kPi * R / 360.0));
    }
    return std::nullopt;
  } catch (const CalcError& e) {
    t.failureCause = e.what();
    return "Error in curve.";
  }
}

// Why the curve of entry i could not be drawn, by the row and the field to
// mend: a chord longer than the curve's diameter, else a radius too large
// to draw with. The curve step's own "Error in curve." tells neither.
RowError curveFault(const CourseEntry& e, int i, float R, float C) {
  if (std::fabs(static_cast<double>(C)) > 2.0 * std::fabs(static_cast<double>(R)))
    return RowError(i, Chord, chordTooLong(e.chord, e.radius));
  return RowError(i, Radius, tooLarge(e.radius));
}

void straightCourse(const CourseEntry& e, float D, TraverseState& st, DrawTarget& t, int& balanced) {
  double c, sn;
  directionCosSin(e.angle.value_or(0.0f), c, sn);
  double dx = c * D;
  double dy = sn * D;
  if (st.areaRequested) accumulateArea(st, dx, dy);
  if (st.perimeterRequested) st.perimeterSum = checkedFinite(st.perimeterSum + D);
  if (st.printPass && t.printer) {
    if (std::fabs(dx) > kLabelThreshold || std::fabs(dy) > kLabelThreshold) printLabel(st, t);
    if (t.options.balanceGap != 0 && (dx != 0 || dy != 0)) {
      ++balanced;
      if (balanced <= st.balanceCount) {
        dx -= st.balanceCorrection.x;
        dy -= st.balanceCorrection.y;
      }
    }
  }
  // The end must fit single precision before the course is drawn anywhere:
  // a course that overflows fails the drawing without a line to infinity on
  // the printer.
  const PointF end{rowSingle(st.runningPoint.x + dx, e.distance, t.entry, Distance),
                   rowSingle(st.runningPoint.y + dy, e.distance, t.entry, Distance)};
  // The surfaces step from their own current point, which "CANNOT CLOSE."
  // leaves at its text: the end they reach must fit single precision too.
  rowSingle(t.screen.currentX() + dx, e.distance, t.entry, Distance);
  rowSingle(t.screen.currentY() + dy, e.distance, t.entry, Distance);
  if (st.printPass && t.printer) {
    const double x = t.screen.currentX(), y = t.screen.currentY();
    if (t.balancedLines && t.options.balanceGap != 0) t.balancedLines->push_back({x, y, x + dx, y + dy});
    t.printer->lineStep(x, y, dx, dy);
  }
  st.runningPoint = end;
  t.screen.lineStep(t.screen.currentX(), t.screen.currentY(), dx, dy);
}

}  // namespace

DrawFailure leftCurve(double theta, float R, float C, TraverseState& st, DrawTarget& t) {
  return curve(true, theta, R, C, st, t);
}

DrawFailure rightCurve(double theta, float R, float C, TraverseState& st, DrawTarget& t) {
  return curve(false, theta, R, C, st, t);
}

DrawFailure closingCurve(TraverseState& st, DrawTarget& t) {
  try {
    const double dx = static_cast<double>(st.pointOfBeginning.x) - st.runningPoint.x;
    const double dy = static_cast<double>(st.pointOfBeginning.y) - st.runningPoint.y;
    const float dist = toSingle(std::sqrt(dx * dx + dy * dy));
    const double theta = closingChordAngle(dx, dy) * kPi / 180.0;
    if (st.areaRequested) accumulateArea(st, dist * std::cos(theta), dist * std::sin(theta));
    if (std::string_view(st.closingSide) == "R") {
      if (rightCurve(theta, st.closingRadius, dist, st, t)) return "Error int curve";
    } else {
      if (leftCurve(theta, st.closingRadius, dist, st, t)) return "Error in curve";
    }
    return std::nullopt;
  } catch (const CalcError&) {
    return "Error in closing leg.  Review radius, etc.";
  }
}

void closing(TraverseState& st, DrawTarget& t) {
  st.closingStart = st.runningPoint;
  if (st.closingRadius == 0) {
    const PointF pob = st.pointOfBeginning;
    if (st.areaRequested) {
      accumulateArea(st, static_cast<double>(pob.x) - st.areaPoint.x, static_cast<double>(pob.y) - st.areaPoint.y);
      st.areaPoint = pob;
    }
    if (st.perimeterRequested) {
      const double dx = static_cast<double>(pob.x) - st.closingStart.x;
      const double dy = static_cast<double>(pob.y) - st.closingStart.y;
      st.perimeterSum = checkedFinite(st.perimeterSum + std::sqrt(dx * dx + dy * dy));
    }
    if (st.printPass && t.printer) {
      const double lx = t.screen.currentX() - labelOffset(t);
      const double ly = t.screen.currentY();
      if (std::fabs(pob.x - lx) > kLabelThreshold || std::fabs(pob.y - ly) > kLabelThreshold) printLabel(st, t);
      t.printer->line(t.screen.currentX(), t.screen.currentY(), pob.x, pob.y);
    }
    t.screen.line(t.screen.currentX(), t.screen.currentY(), pob.x, pob.y);
    st.runningPoint = pob;
    return;
  }
  const DrawFailure failure = closingCurve(st, t);
  st.closingCurves.emplace_back(t.entry, !failure);
  if (failure) {
    t.screen.setForeColor(kDarkRed);
    t.screen.print("x");
    t.screen.setScaleLeft(-kCannotCloseLeft);
    setCurrent(t.screen, 0, kCannotCloseDown);
    t.screen.print("CANNOT CLOSE.");
    t.screen.print(*failure);
  }
}

DrawFailure drawMap(const CourseList& list, int lastEntry, TraverseState& st, DrawTarget& t) {
  // The ties of a labelled map are dashed; whatever way the pass ends, the
  // surfaces are left solid again.
  struct Solid {
    DrawTarget& t;
    ~Solid() {
      if (!t.dashed) return;
      t.screen.setDrawStyle(DrawStyle::Solid);
      if (t.printer) t.printer->setDrawStyle(DrawStyle::Solid);
    }
  } solid{t};
  try {
    st.closingPending = false;
    st.areaPoint = {};
    st.areaSum = 0;
    st.pointOfBeginning = {};
    st.closingCurves.clear();
    int balanced = 0;
    const float s = st.scaleFactor;
    for (int i = 0; i <= lastEntry && i < static_cast<int>(list.size()); ++i) {
      const CourseEntry& e = list[static_cast<size_t>(i)];
      t.entry = i;
      st.courseLabel = e.number;
      // Read for every entry, so that a distance that is no number fails
      // the drawing on a curve or closing row too. Distance and chord first,
      // in the order the scale pass reads them: a row that fails both names
      // the same field in both, and the user gets one message.
      const float D = rowSingle(listNumber(e.distance, i, Distance) * s, e.distance, i, Distance);
      const float C = rowSingle(listNumber(e.chord, i, Chord) * s, e.chord, i, Chord);
      const float R = rowSingle(listNumber(e.radius, i, Radius) * s, e.radius, i, Radius);
      const std::string_view tag = trimmedView(e.tag);
      if (t.dashed) {
        const bool dash = static_cast<size_t>(i) < t.dashed->size() && (*t.dashed)[static_cast<size_t>(i)];
        t.screen.setDrawStyle(dash ? DrawStyle::Dash : DrawStyle::Solid);
        if (st.printPass && t.printer) t.printer->setDrawStyle(dash ? DrawStyle::Dash : DrawStyle::Solid);
      }

      if (tag == "C") {
        st.closingPending = true;
        st.closingRadius = R;
        st.closingSide = e.lr;
        closing(st, t);
        st.closingPending = false;
        continue;
      }

      if (R == 0) {
        straightCourse(e, D, st, t, balanced);
      } else {
        const double theta = static_cast<double>(e.angle.value_or(0.0f)) * kPi / 180.0;
        if (st.areaRequested) accumulateArea(st, C * std::cos(theta), C * std::sin(theta));
        const DrawFailure failure =
            std::string_view(e.lr) == "R" ? rightCurve(theta, R, C, st, t) : leftCurve(theta, R, C, st, t);
        if (failure) throw curveFault(e, i, R, C);
      }

      if (tag == "N") {
        setCurrent(t.screen, st.pointOfOrigin.x, st.pointOfOrigin.y);
        st.runningPoint = st.pointOfOrigin;
        st.closingStart = {};
      } else if (tag == "B") {
        st.pointOfBeginning = st.runningPoint;
        st.areaPoint = st.runningPoint;
        st.areaSum = 0;
        st.perimeterSum = 0;
        t.screen.setFillStyle(FillStyle::Transparent);
        t.screen.circle(t.screen.currentX(), t.screen.currentY(), kMarkerRadius);
        if (st.printPass && t.printer) {
          setCurrent(*t.printer, st.runningPoint.x, st.runningPoint.y);
          t.printer->setFillStyle(FillStyle::Transparent);
          t.printer->circle(st.runningPoint.x, st.runningPoint.y, kMarkerRadius);
        }
      } else if (tag == "O") {
        st.pointOfOrigin = st.runningPoint;
      }
    }
    if (t.labels) {
      if (!st.printPass)
        t.labels->setAutoscalebox(autoScaleText(t.autoScaleFactor > 0 ? t.autoScaleFactor : s, t.scale));
      else
        t.labels->setAcresbox("");
    }
    return std::nullopt;
  } catch (const RowError& e) {
    t.failureCause = e.what();
    return e.what();
  } catch (const CalcError& e) {
    t.failureCause = e.what();
    return kDrawingFailed;
  }
}

void recordClosingCurves(CourseList& list, const TraverseState& st) {
  for (const auto& [entry, formed] : st.closingCurves) {
    if (entry >= 0 && static_cast<size_t>(entry) < list.size()) list[static_cast<size_t>(entry)].closingFormed = formed;
  }
}

void drawEndMarker(TraverseState& st, DrawTarget& t) {
  const float px = t.screen.currentX(), py = t.screen.currentY();
  t.screen.setForeColor(kDarkRed);
  setCurrent(t.screen, px - kEndMarkerOffsetX, py - kEndMarkerOffsetY);
  t.screen.print("x");
  t.screen.setForeColor(kDarkBlue);
  setCurrent(t.screen, px, py);
  if (st.printPass && t.printer) setCurrent(*t.printer, px, py);
}

}  // namespace quorvel
