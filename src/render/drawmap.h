// drawMap, the drawing pass, with the straight-course, curve and closing steps
// it is made of.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/map_options.h"
#include "core/traverse.h"
#include "render/drawing_surface.h"
#include "render/map_labels.h"
#include "render/rescaling.h"

namespace quorvel {

// What one drawing pass draws on. The printer is set only in a print pass.
struct DrawTarget {
  DrawingSurface& screen;
  PrinterSurface* printer = nullptr;
  PrintOptions options;
  ScaleInputs scale;            // for the AutoScale text of a screen drawing
  MapLabels* labels = nullptr;  // AutoScale label (screen) / result line (print pass)
  int entry = 0;                // index of the entry being drawn (course-number labels)
  // When drawMap returns a failure text: the description of the failure
  // behind it, the row's message when a row caused it ("Row 3, Distance:
  // "abc" is not a number.") or the arithmetic failure's ("Division by
  // zero").
  std::string failureCause{};
  // The labelled map: one flag per entry, set for the courses drawn dashed
  // (the ties). Null for the plain map, every stroke solid.
  const std::vector<char>* dashed = nullptr;
  // The scale factor the AutoScale text tells of when the screen's view is
  // zoomed (render/map_view.h): the fitted one. 0 takes the drawing's own.
  float autoScaleFactor = 0;
  // When set, every course number a print pass prints on the map (the
  // reference points) is added to it, for the labels to keep clear of.
  struct PrintedNumber {
    int entry;
    double x, y;  // the text's top-left corner, printer coordinates
    std::string text;
    double cornerX = 0, cornerY = 0;  // the start of its course
  };
  std::vector<PrintedNumber>* printedNumbers = nullptr;
  // The course numbers the pass printed so far, for the next to stand clear
  // of.
  std::vector<PrintedNumber> numbersPrinted{};
  // When set, every straight course a print pass moved by the misclosure
  // share (BalanceGap) is added to it as the printer drew it, for the
  // labels to keep clear of where the course stands on paper.
  struct PrintedLine {
    double x1, y1, x2, y2;
  };
  std::vector<PrintedLine>* balancedLines = nullptr;
};

// What a drawing step reports: nothing when it succeeded, else the failure
// text to show.
using DrawFailure = std::optional<std::string>;

// The failure of a drawing that no row caused (a scale that cannot be
// worked with). It says what failed, without the name of the routine that
// the message once carried in brackets.
inline constexpr const char* kDrawingFailed = "Error in drawing map";

// The curve steps. theta: the chord's direction in radians; R and C scaled to
// drawing units. They draw the arc from the running point to the chord's end
// and move the running point there. Fail with "Error in curve.".
[[nodiscard]] DrawFailure leftCurve(double theta, float R, float C, TraverseState& st, DrawTarget& t);
[[nodiscard]] DrawFailure rightCurve(double theta, float R, float C, TraverseState& st, DrawTarget& t);

// The closing course of a "C" row back to the point of beginning: straight
// when st.ClosingRadius is 0, else a curve of that radius; a curve that cannot
// be formed shows "CANNOT CLOSE." on the screen.
void closing(TraverseState& st, DrawTarget& t);
// The closing curve; fails with "Error in curve", "Error int curve" or
// "Error in closing leg.  Review radius, etc.".
[[nodiscard]] DrawFailure closingCurve(TraverseState& st, DrawTarget& t);

// Draws entries 0..lastEntry; afterwards a screen drawing shows the AutoScale
// text and a print pass empties the result line. A row that cannot be drawn
// (a length that is no number or too large, a curve whose chord is longer
// than its diameter) fails it with the message naming the row and the field
// ("Row 3, Distance: "abc" is not a number."); any other failure with
// kDrawingFailed.
[[nodiscard]] DrawFailure drawMap(const CourseList& list, int lastEntry, TraverseState& st, DrawTarget& t);

// Hands the drawing's decision on every closing curve it tried to the
// entries of `list` (CourseEntry::ClosingFormed), so that the figures follow
// what the map shows.
void recordClosingCurves(CourseList& list, const TraverseState& st);

// The red "x" at the end of the traverse.
void drawEndMarker(TraverseState& st, DrawTarget& t);

}  // namespace quorvel
