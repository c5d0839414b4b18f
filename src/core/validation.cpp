#include "core/validation.h"

#include <cmath>

#include "core/calc_error.h"
#include "core/curves.h"
#include "core/number.h"
#include "core/number_format.h"
#include "core/units.h"

namespace quorvel {

namespace {

struct Row {
  const RowTexts& fields;
  const std::string& t(int k) const { return fields[static_cast<size_t>(k - 1)]; }
  double v(int k) const { return readNumber(t(k)); }
};

RowCheck fail(const std::string& message, int focusField, Notice::Icon icon = Notice::Icon::Exclamation) {
  RowCheck c;
  c.kind = RowCheck::Kind::Fails;
  c.notice.add(message, icon);
  c.focusField = focusField;
  return c;
}

}  // namespace

RowCheck checkRow(const RowTexts& fields) {
  const Row row{fields};
  try {
    const std::string& ns = row.t(NS);
    const bool incremental = ns == "+" || ns == "-";
    const double angle = row.v(Deg) + row.v(Min) / kMinutesPerDegree + row.v(Sec) / kSecondsPerDegree;

    if (angle > 90) {
      if (!incremental) return fail("Invalid value in angle fields.", Deg);
    } else if (angle > 0) {
      if (isBlank(ns)) return fail("Please specify the North-South direction.", NS);
      if (isBlank(row.t(EW)) && !incremental) return fail("Please specify the East-West direction.", EW);
    }

    if (row.v(Min) > 59.999 || row.v(Sec) > 59.9999)
      return fail("Invalid value in angle fields.", 0, Notice::Icon::None);

    const double distance = row.v(Distance);
    const double chord = row.v(Chord);
    const double radius = row.v(Radius);
    const bool curve = !isBlank(row.t(LR)) || radius > 0 || chord > 0;
    if (curve) {
      if (radius == 0) return fail("Radius must be specified.", Radius);
      if (isBlank(row.t(LR))) return fail("Left/Right direction of curve must be specified.", LR);
      if (distance == 0 && chord == 0 && row.t(Tag) != "C")
        return fail("For curves either the distance or the chord must be specified.", Distance);
      if (chord > 0 && ns.empty()) return fail("If you use chords you must specify the angle.", NS);
    }

    if (radius > 0) {
      if (kPi * radius < distance) return fail("Distance is too long for given radius.", Radius);
      if (chord > 0 && 2 * radius < chord) return fail(" Chord is too long for given radius", Chord);
      if (chord > 0 && distance > 0) {
        const float R = toSingle(radius), L = toSingle(distance);
        double correct = 0;
        try {
          correct = chordCalc(R, L);
        } catch (const CalcError&) {
          return fail("Error in chord calc", 0);
        }
        if (std::fabs(chord - correct) > correct / 1000.0) {
          RowCheck c;
          c.kind = RowCheck::Kind::ChordDisagrees;
          c.question = "Chord is incorrect based on radius and distance given.  Correct chord is " +
                       formatNumber(correct, "Standard") +
                       ".  If you press 'Yes' then your input will be substituted with correct value, otherwise the "
                       "chord value will be deleted.";
          c.correctChord = formatNumber(correct, "#.##");
          return c;
        }
      }
    }
  } catch (const CalcError& e) {
    // Only numbers beyond single precision get here; the row is not drawn.
    return fail(e.what(), 0);
  }
  return {};
}

}  // namespace quorvel
