/*
 * Checks one visible entry row in a fixed order: angle, minutes and seconds, curve fields, then
 * arc and chord against the radius. The first failure shows a message and ends the check with
 * false. Field texts are read through the row access, and the one write, a replaced or emptied
 * chord, goes to both the entry box and the table before the redraw runs.
 */
#include "core/validation.h"

#include <cmath>

#include "core/calc_error.h"
#include "core/curves.h"
#include "core/number.h"
#include "core/number_format.h"
#include "core/units.h"

namespace quorvel {

namespace {

struct RowCheck {
  int r;
  EntryRowAccess& rows;
  Dialogs& dialogs;

  std::string T(int k) const { return rows.fieldText(r, k); }
  double V(int k) const { return readNumber(T(k)); }

  // Shows the message, moves the focus (0: leaves it where it is), fails.
  bool fail(const std::string& message, int focusField, Icon icon = Icon::Exclamation) {
    dialogs.messageBox(message, Buttons::OK, icon);
    if (focusField != 0) rows.focusField(r, focusField);
    return false;
  }
};

}  // namespace

bool test_all(int r, EntryRowAccess& rows, CourseTable& table, Dialogs& dialogs, const std::function<void()>& redraw) {
  RowCheck row{r, rows, dialogs};
  try {
    const std::string ns = row.T(NS);
    // An incremental turn may exceed 90 degrees and needs no east or west letter.
    const bool incremental = ns == "+" || ns == "-";
    const double angle = row.V(Deg) + row.V(Min) / kMinutesPerDegree + row.V(Sec) / kSecondsPerDegree;

    if (angle > 90) {
      if (!incremental) return row.fail("Invalid value in angle fields.", Deg);
    } else if (angle > 0) {
      if (isBlank(ns)) return row.fail("Please specify the North-South direction.", NS);
      if (isBlank(row.T(EW)) && !incremental) return row.fail("Please specify the East-West direction.", EW);
    }

    if (row.V(Min) > 59.999 || row.V(Sec) > 59.9999) return row.fail("Invalid value in angle fields.", 0, Icon::None);

    const double distance = row.V(Distance);
    const double chord = row.V(Chord);
    const double radius = row.V(Radius);
    const bool curve = !isBlank(row.T(LR)) || radius > 0 || chord > 0;
    if (curve) {
      if (radius == 0) return row.fail("Radius must be specified.", Radius);
      if (isBlank(row.T(LR))) return row.fail("Left/Right direction of curve must be specified.", LR);
      if (distance == 0 && chord == 0 && row.T(Tag) != "C")
        return row.fail("For curves either the distance or the chord must be specified.", Distance);
      if (chord > 0 && ns.empty()) return row.fail("If you use chords you must specify the angle.", NS);
    }

    if (radius > 0) {
      // The arc may be at most half a circle and the chord at most the diameter: radius 100 allows
      // about 314.16 and 200.
      if (kPi * radius < distance) return row.fail("Distance is too long for given radius.", Radius);
      if (chord > 0 && 2 * radius < chord) return row.fail(" Chord is too long for given radius", Chord);
      if (chord > 0 && distance > 0) {
        // These conversions stand outside the inner try, so an overflow here goes to the outer
        // handler and its message.
        const float R = toSingle(radius), L = toSingle(distance);
        double correct = 0;
        try {
          correct = chordcalc(R, L);
        } catch (const CalcError&) {
          dialogs.messageBox("Error in chord calc", Buttons::OK, Icon::Exclamation);
          return false;
        }
        // The tolerance is a thousandth of the computed chord, about 0.1 either way for 100.
        if (std::fabs(chord - correct) > correct / 1000.0) {
          const bool substitute = dialogs.askYesNo(
              "Chord is incorrect based on radius and distance given.  Correct chord is " +
              formatNumber(correct, "Standard") +
              ".  If you press 'Yes' then your input will be substituted with correct value, otherwise the "
              "chord value will be deleted.");
          // This pattern has no thousands separators, because readNumber stops at a comma and
          // would read 1,234.5 back as 1. An answer of No empties the chord, and the row still
          // passes.
          const std::string text = substitute ? formatNumber(correct, "#.##") : std::string();
          rows.setFieldText(r, Chord, text);
          table.setCell(rows.scrollValue() + r, Chord, text);
        }
      }
    }
  } catch (const CalcError& e) {
    // Only numbers beyond single precision get here; the row is not drawn.
    dialogs.messageBox(e.what(), Buttons::OK, Icon::Exclamation);
    return false;
  }

  // The caller may pass an empty function, so redraw is tested before the call.
  if (rows.lasttext() != rows.focustext() && redraw) redraw();
  return true;
}

}  // namespace quorvel
