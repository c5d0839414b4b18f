// The labelled map: what "Show &Labels" adds to the drawing, from the ground
// traverse. Every course's call along its line (bearing and length; a
// curve's radius, arc length and central angle) outside its lot, its course
// number on the other side, "POB" at every point of beginning, the
// misclosure of every lot as a thin red line from its open end to its point
// of beginning, a north arrow and a scale bar; the courses before the point
// of beginning (the ties) are drawn dashed by drawmap itself. Labels follow
// the collision rule of render/label_layout.h.
//
// The overlay is drawn after the map and the red "x", and leaves the
// surface's current point, colour and draw style as it found them. Ground
// points land where the drawing put them: x = east * ScaleFactor, y =
// -north * ScaleFactor.
#pragma once

#include <vector>

#include "core/ground_traverse.h"
#include "core/traverse.h"
#include "core/units.h"
#include "render/drawing_surface.h"
#include "render/label_layout.h"

namespace quorvel {

inline constexpr Rgb kRed{255, 0, 0};  // the misclosure: palette index 12

struct OverlayInput {
  const GroundTraverse& ground;
  const CourseList& list;  // the course numbers, by row
  Unit unit = Unit::Feet;
  double scale = 1;  // ScaleFactor: twips per ground unit
  BoxRect box;       // where labels may go, in user coordinates
  bool arrowAndScaleBar = true;
  // Course numbers beside the calls; the printout prints its own reference
  // points instead.
  bool courseNumbers = true;
  // The red misclosure lines; a printout that balances the gap draws none,
  // its map closing on the point of origin.
  bool misclosures = true;
};

// A straight stroke of the overlay, in user coordinates.
struct OverlayLine {
  double x1, y1, x2, y2;
};

struct OverlayPlan {
  std::vector<OverlayLine> misclosures;  // red
  std::vector<OverlayLine> arrow;        // north arrow and scale bar strokes
  LabelLayout labels;
};

// The twips between a label and its course, and kept clear inside the map
// box's edge.
inline constexpr double kGap = 45;
inline constexpr double kLabelBorder = 30;

// The north arrow and the scale bar in the corners of a box: their
// strokes, their texts (placed where they go), and the rectangles they
// take from the labels. Nothing for a box too small for them.
struct ArrowAndBar {
  std::vector<OverlayLine> lines;
  std::vector<PlacedLabel> labels;
  std::vector<LabelBox> reserved;
};
ArrowAndBar arrowAndBar(const BoxRect& box, double scale, Unit unit, const TextMeasure& measure);

// The red line of every lot that misses its point of beginning.
std::vector<OverlayLine> misclosureLines(const GroundTraverse& ground, double scale);

// The labels of the map ("POB" at every point of beginning, the calls, the
// course numbers) laid out in in.box clear of `reserved`.
LabelLayout layoutMapLabels(const OverlayInput& in, const TextMeasure& measure, const std::vector<LabelBox>& reserved);

// What the surface measures its texts by.
TextMeasure measureOn(const DrawingSurface& surface);

// Draws a plan: the misclosures red, the arrow and the bar, the labels.
void drawPlan(DrawingSurface& surface, const OverlayPlan& plan);

// The entries of the list whose course is a tie, as drawmap draws them
// dashed: one flag per entry.
std::vector<char> tieEntries(const GroundTraverse& ground, size_t entries);

// Where everything goes, measured by `measure` (the surface's font).
OverlayPlan planOverlay(const OverlayInput& in, const TextMeasure& measure);

// Plans and draws the overlay on `surface`; returns what it placed and what
// it dropped (the tooltips).
LabelLayout drawOverlay(DrawingSurface& surface, const OverlayInput& in);

// The box of a screen surface: its visible area less a margin for the map
// box's border.
BoxRect screenLabelBox(const DrawingSurface& surface);
// The map's part of a printer page (below the description, above the north
// arrow and the reference list).
BoxRect printLabelBox(const DrawingSurface& printer);

// The length of the scale bar for a map at `scale` twips per ground unit
// whose box is `width` twips wide: 1, 2 or 5 times a power of ten, at most a
// quarter of the width.
double scaleBarLength(double scale, double width);

}  // namespace quorvel
