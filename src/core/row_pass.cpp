#include "core/row_pass.h"

#include <charconv>
#include <string_view>

#include "core/calc_error.h"
#include "core/curves.h"
#include "core/number.h"

namespace quorvel {

namespace {

// A computed chord or arc goes into the list as the shortest text that gives
// back the very same single-precision value.
std::string singleText(float v) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

void completeCurve(const CourseRow& row, double radius, CourseEntry& e, Dialogs& dialogs) {
  if (radius == 0) return;
  const double distance = readNumber(row.field(Distance));
  if (readNumber(row.field(Chord)) == 0 && distance != 0) {
    try {
      e.Chord = singleText(chordcalc(toSingle(radius), toSingle(distance)));
    } catch (const CalcError&) {
      dialogs.messageBox("Error in chord calc", Buttons::OK, Icon::Exclamation);
    }
  }
  if (distance == 0) {
    const double chord = readNumber(e.Chord);
    if (chord == 0) return;
    try {
      e.Distance = singleText(toSingle(arccalc(toSingle(radius), toSingle(chord))));
    } catch (const CalcError&) {
      dialogs.messageBox("Error in calc of gap", Buttons::OK, Icon::Exclamation);
      e.Distance.clear();
    }
  }
}

}  // namespace

CourseList rowPass(const CourseTable& table, int lastRow, Dialogs& dialogs, float* previousAngleOut) {
  CourseList list;
  if (lastRow >= 0) list.reserve(static_cast<size_t>(lastRow) + 1);
  float previous = 0;
  int counter = 0;
  for (int i = 0; i <= lastRow && i < kTableRows; ++i) {
    const CourseRow& row = table.row(i);
    CourseEntry& e = list.emplace_back();
    e.Radius = row.field(Radius);
    e.LR = row.field(LR);
    e.Distance = row.field(Distance);
    e.Chord = row.field(Chord);
    e.Tag = row.field(Tag);

    ++counter;
    // Comparisons as views: std::string == "literal" measures the literal and
    // compares out of line, and this runs for every row of every redraw.
    const std::string_view tag = e.Tag, lr = e.LR;
    if (tag == "N") --counter;
    if (tag == "B" && e.Radius.empty() && e.Distance.empty()) --counter;
    e.Number = counter;

    // A main direction of E or W is a bearing of N 90 E / N 90 W.
    std::string_view ns = row.field(NS), ew = row.field(EW);
    const bool eastWest = ns == "E" || ns == "W";
    if (eastWest) {
      ew = ns;
      ns = "N";
    }

    const double radius = readNumber(e.Radius);
    completeCurve(row, radius, e, dialogs);

    const double degrees = eastWest ? 90.0 : readNumber(row.field(Deg));
    const float a = toSingle(degrees + readNumber(row.field(Min)) / 60.0 + readNumber(row.field(Sec)) / 3600.0);

    // The direction is NS followed by EW (short: no allocation); "+" and "-"
    // count with blanks around them, the quadrant letters only as they stand.
    std::string directionText(ns);
    directionText.append(ew);
    const std::string_view dir = directionText;
    const std::string_view t = trimmedView(dir);
    if (t.empty()) {
      const double distance = readNumber(e.Distance);
      if (distance > 0 && radius > 0) {
        // A curve without bearing turns on from the tangent of the course
        // before it: the list gets its chord direction, the next row its end
        // tangent.
        const double delta = 360.0 * distance / (2.0 * kPi * radius);
        if (lr == "L") {
          e.Angle = toSingle(previous - delta / 2.0);
          previous = toSingle(previous - delta);
        } else if (lr == "R") {
          e.Angle = toSingle(previous + delta / 2.0);
          previous = toSingle(previous + delta);
        }
      } else if (distance > 0) {
        e.Angle = previous;
      }
    } else {
      double theta;
      if (t == "+")
        theta = static_cast<double>(previous) + a;
      else if (t == "-")
        theta = static_cast<double>(previous) - a;
      else if (dir == "N" || dir == "NE")
        theta = static_cast<double>(a) - 90.0;
      else if (dir == "NW")
        theta = -static_cast<double>(a) - 90.0;
      else if (dir == "S" || dir == "SE")
        theta = 90.0 - a;
      else if (dir == "SW")
        theta = static_cast<double>(a) + 90.0;
      else
        theta = a;
      e.Angle = toSingle(theta);
      previous = *e.Angle;
    }
  }
  if (previousAngleOut) *previousAngleOut = previous;
  return list;
}

}  // namespace quorvel
