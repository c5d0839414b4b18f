#include "core/row_pass.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/calc_error.h"
#include "core/curves.h"
#include "core/ground_traverse.h"
#include "core/number.h"
#include "core/row_error.h"
#include "core/units.h"

namespace quorvel {

namespace {

// A computed chord or arc goes into the list as the shortest text that gives
// back the very same single-precision value.
std::string singleText(float v) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

bool fitsSingle(double v) { return std::fabs(v) <= static_cast<double>(FLT_MAX); }

// Completes the chord or the arc of curve row i. `groundDistance` is the arc
// length in double precision: the typed distance, or the arc computed from
// the chord by the rule of arcCalc (the radius raised by 0.01 when the chord
// is exactly the diameter) without the single-precision stores.
//
// A completion that fails names the row and the field that makes it fail,
// where the curve step alone would only say "Error in chord calc" or "Error
// in calc of gap": the row is drawn without it and the drawing then stops at
// the same row.
void completeCurve(int i, const CourseRow& row, double radius, CourseEntry& e, Notices& notices,
                   double& groundDistance) {
  if (radius == 0) return;
  const double distance = readNumber(row.field(Distance));
  if (readNumber(row.field(Chord)) == 0 && distance != 0) {
    try {
      e.chord = singleText(chordCalc(toSingle(radius), toSingle(distance)));
      const double chord = std::fabs(2.0 * radius * std::sin(distance / (2.0 * radius)));
      if (std::isfinite(chord)) e.groundChord = chord;
    } catch (const CalcError&) {
      // Only a number beyond single precision fails here: the distance when
      // it is the one, else the radius (whose chord can reach twice it).
      const int field = fitsSingle(radius) && !fitsSingle(distance) ? Distance : Radius;
      notices.add(RowError(i, field, tooLarge(row.field(field))).what());
    }
  }
  if (distance == 0) {
    const double chord = readNumber(e.chord);
    if (chord == 0) return;
    try {
      e.distance = singleText(toSingle(arcCalc(toSingle(radius), toSingle(chord))));
      const double r = 2.0 * radius == chord ? radius + 0.01 : radius;
      const double h = std::sqrt(r * r - (chord / 2.0) * (chord / 2.0));
      groundDistance = 2.0 * r * std::atan((chord / 2.0) / h);
      if (!std::isfinite(groundDistance)) groundDistance = readNumber(e.distance);
    } catch (const CalcError&) {
      if (!fitsSingle(radius))
        notices.add(RowError(i, Radius, tooLarge(row.field(Radius))).what());
      else if (std::fabs(chord) > 2.0 * std::fabs(radius))
        notices.add(RowError(i, Chord, chordTooLong(row.field(Chord), row.field(Radius))).what());
      else
        notices.add(RowError(i, Chord, tooLarge(row.field(Chord))).what());
      e.distance.clear();
      groundDistance = 0;
    }
  }
}

// The first of the row's Deg, Min and Sec whose number is beyond single
// precision; 0 when none is.
int angleField(const CourseRow& row) {
  for (int k : {Deg, Min, Sec}) {
    if (!fitsSingle(readNumber(row.field(k)))) return k;
  }
  return 0;
}

AngleSource entryOf(int i, const CourseRow& row, RowPassState& state, Notices& notices, CourseEntry& e);

}  // namespace

AngleSource rowPassEntry(const CourseRow& row, RowPassState& state, Notices& notices, CourseEntry& e) {
  const int i = state.row++;
  try {
    return entryOf(i, row, state, notices, e);
  } catch (const CalcError&) {
    // A direction beyond single precision stops the redraw at this row,
    // named by the number that is too large: an angle field, else for a
    // curve without bearing its radius (its turn grows as the radius
    // shrinks), else Deg (the turns of the rows before it added up).
    int field = angleField(row);
    if (field == 0) field = isBlank(row.field(NS) + row.field(EW)) ? Radius : Deg;
    throw RowError(i, field, tooLarge(row.field(field)));
  }
}

namespace {

AngleSource entryOf(int i, const CourseRow& row, RowPassState& state, Notices& notices, CourseEntry& e) {
  e.radius = row.field(Radius);
  e.lr = row.field(LR);
  e.distance = row.field(Distance);
  e.chord = row.field(Chord);
  e.tag = row.field(Tag);

  ++state.counter;
  // Comparisons as views: std::string == "literal" measures the literal and
  // compares out of line, and this runs for every row of every redraw.
  const std::string_view tag = e.tag, lr = e.lr;
  if (tag == "N") --state.counter;
  if (tag == "B" && e.radius.empty() && e.distance.empty()) --state.counter;
  e.number = state.counter;

  // A main direction of E or W is a bearing of N 90 E / N 90 W.
  std::string_view ns = row.field(NS), ew = row.field(EW);
  const bool eastWest = ns == "E" || ns == "W";
  if (eastWest) {
    ew = ns;
    ns = "N";
  }

  const double radius = readNumber(e.radius);
  double groundDistance = readNumber(row.field(Distance));
  completeCurve(i, row, radius, e, notices, groundDistance);

  const double degrees = eastWest ? 90.0 : readNumber(row.field(Deg));
  const double aGround =
      degrees + readNumber(row.field(Min)) / kMinutesPerDegree + readNumber(row.field(Sec)) / kSecondsPerDegree;
  const float a = toSingle(aGround);

  float& previous = state.previous;
  double& previousGround = state.previousGround;
  // The direction is NS followed by EW (short: no allocation); "+" and "-"
  // count with blanks around them, the quadrant letters only as they stand.
  std::string directionText(ns);
  directionText.append(ew);
  const std::string_view dir = directionText;
  const std::string_view t = trimmedView(dir);
  if (t.empty()) {
    const double distance = readNumber(e.distance);
    if (distance > 0 && radius > 0) {
      // A curve without bearing turns on from the tangent of the course
      // before it: the list gets its chord direction, the next row its end
      // tangent.
      const double delta = 360.0 * distance / (2.0 * kPi * radius);
      const double deltaGround = 360.0 * groundDistance / (2.0 * kGroundPi * radius);
      if (lr == "L") {
        e.angle = toSingle(previous - delta / 2.0);
        previous = toSingle(previous - delta);
        e.groundAngle = previousGround - deltaGround / 2.0;
        previousGround -= deltaGround;
        return AngleSource::Previous;
      }
      if (lr == "R") {
        e.angle = toSingle(previous + delta / 2.0);
        previous = toSingle(previous + delta);
        e.groundAngle = previousGround + deltaGround / 2.0;
        previousGround += deltaGround;
        return AngleSource::Previous;
      }
    } else if (distance > 0) {
      e.angle = previous;
      e.groundAngle = previousGround;
      return AngleSource::Previous;
    }
    return AngleSource::None;
  }
  // The same table twice: on the single-precision values for the drawing
  // and on the double-precision ones for the figures.
  const bool relative = t == "+" || t == "-";
  const auto direction = [&](double prev, double angle) {
    if (t == "+") return prev + angle;
    if (t == "-") return prev - angle;
    if (dir == "N" || dir == "NE") return angle - 90.0;
    if (dir == "NW") return -angle - 90.0;
    if (dir == "S" || dir == "SE") return 90.0 - angle;
    if (dir == "SW") return angle + 90.0;
    return angle;
  };
  e.angle = toSingle(direction(previous, a));
  previous = *e.angle;
  e.groundAngle = direction(previousGround, aGround);
  previousGround = *e.groundAngle;
  return relative ? AngleSource::Previous : AngleSource::Own;
}

}  // namespace

CourseList rowPass(const CourseTable& table, int lastRow, Notices& notices, float* previousAngleOut) {
  CourseList list;
  if (lastRow >= 0) list.reserve(static_cast<size_t>(lastRow) + 1);
  RowPassState state;
  for (int i = 0; i <= lastRow && i < kTableRows; ++i) rowPassEntry(table.row(i), state, notices, list.emplace_back());
  if (previousAngleOut) *previousAngleOut = state.previous;
  return list;
}

}  // namespace quorvel
