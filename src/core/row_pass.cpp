#include "core/row_pass.h"

#include <cstdio>

#include "core/calc_error.h"
#include "core/curves.h"
#include "core/number.h"

namespace quorvel {

namespace {

// A computed chord or arc goes into the list as text that gives back the very
// same single-precision value.
std::string singleText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

void completeCurve(const CourseRow& row, CourseEntry& e, Dialogs& dialogs) {
  const double radius = readNumber(row.field(Radius));
  if (radius == 0) return;
  if (readNumber(row.field(Chord)) == 0 && readNumber(row.field(Distance)) != 0) {
    try {
      e.Chord = singleText(chordcalc(toSingle(radius), toSingle(readNumber(row.field(Distance)))));
    } catch (const CalcError&) {
      dialogs.messageBox("Error in chord calc", Buttons::OK, Icon::Exclamation);
    }
  }
  if (readNumber(row.field(Distance)) == 0 && readNumber(e.Chord) != 0) {
    try {
      e.Distance = singleText(toSingle(arccalc(toSingle(radius), toSingle(readNumber(e.Chord)))));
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
    CourseRow row = table.row(i);
    CourseEntry e;
    e.Radius = row.field(Radius);
    e.LR = row.field(LR);
    e.Distance = row.field(Distance);
    e.Chord = row.field(Chord);
    e.Tag = row.field(Tag);

    ++counter;
    if (e.Tag == "N") --counter;
    if (e.Tag == "B" && e.Radius.empty() && e.Distance.empty()) --counter;
    e.Number = counter;

    // A main direction of E or W is a bearing of N 90 E / N 90 W.
    if (row.field(NS) == "E" || row.field(NS) == "W") {
      row.setField(EW, row.field(NS));
      row.setField(NS, "N");
      row.setField(Deg, "90");
    }

    completeCurve(row, e, dialogs);

    const float a = toSingle(readNumber(row.field(Deg)) + readNumber(row.field(Min)) / 60.0 +
                             readNumber(row.field(Sec)) / 3600.0);
    const std::string dir = row.field(NS) + row.field(EW);
    const std::string t = trimmed(dir);

    if (t.empty()) {
      const double distance = readNumber(e.Distance);
      const double radius = readNumber(e.Radius);
      if (distance > 0 && radius > 0) {
        // A curve without bearing turns on from the tangent of the course
        // before it: the list gets its chord direction, the next row its end
        // tangent.
        const double delta = 360.0 * distance / (2.0 * kPi * radius);
        if (e.LR == "L") {
          e.Angle = toSingle(previous - delta / 2.0);
          previous = toSingle(previous - delta);
        } else if (e.LR == "R") {
          e.Angle = toSingle(previous + delta / 2.0);
          previous = toSingle(previous + delta);
        }
      } else if (distance > 0) {
        e.Angle = previous;
      }
    } else {
      double theta;
      if (t == "+") theta = static_cast<double>(previous) + a;
      else if (t == "-") theta = static_cast<double>(previous) - a;
      else if (dir == "N" || dir == "NE") theta = static_cast<double>(a) - 90.0;
      else if (dir == "NW") theta = -static_cast<double>(a) - 90.0;
      else if (dir == "S" || dir == "SE") theta = 90.0 - a;
      else if (dir == "SW") theta = static_cast<double>(a) + 90.0;
      else theta = a;
      e.Angle = toSingle(theta);
      previous = *e.Angle;
    }
    list.push_back(std::move(e));
  }
  if (previousAngleOut) *previousAngleOut = previous;
  return list;
}

}  // namespace quorvel
