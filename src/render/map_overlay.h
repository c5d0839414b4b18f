// The labelled map: what "Show &Labels" adds to the drawing, from the ground
// traverse. Every course's call along its line (bearing and length; a
// curve's radius, arc length and central angle), outside its lot where there
// is room and else inside it, its course number on the other side, "POB" at
// every point of beginning, the misclosure of every lot that misses its
// point of beginning as a thin red line from its end to that point (a lot
// brought back by its computed closing course has none: that course is
// drawn and numbered as any other), a north arrow and a scale bar; the
// courses before the point of beginning (the ties) are drawn dashed by
// drawMap itself. The labels follow the placement rule of
// render/label_layout.h, clear of every line and arc of the map, and all
// course labels of a map share one text size. A course whose call has no
// room gets its tag ("L3", "C2", render/label_text.h) instead, and a row in
// the line or curve table, drawn in free space in the box (the printout
// prints its tables below the map instead).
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
  // Course numbers beside the calls. `numberedRows`: the rows the drawing
  // has numbered itself (the printout's reference points), which get none.
  bool courseNumbers = true;
  std::vector<int> numberedRows = {};
  // The red misclosure lines; a printout that balances the gap draws none,
  // its map closing on the point of origin.
  bool misclosures = true;
  // The line and curve tables drawn in free space in the box; without, the
  // layout only lists them (LabelLayout::tables) for the caller to show.
  bool tablesOnMap = true;
  // The red "x" the screen's drawing puts at the end of the traverse, for
  // the labels to keep clear of; a printout has none.
  bool endMarker = true;
  // Lines the drawing put where the ground traverse has none (a balanced
  // printout's courses, moved by their share of the misclosure), for the
  // labels to keep clear of too.
  std::vector<Segment> moreLines = {};
  // The stand-offs and clearances of the labels (kGap, kLabelClearance and
  // the marks) times this: 1 on a surface in twips, another factor for a
  // drawing in ground units.
  double lengths = 1;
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

// The twips between a label and its course, kept clear inside the map
// box's edge, kept between a label and any other stroke or text, and kept
// more between two labels.
inline constexpr double kGap = 45;
inline constexpr double kLabelBorder = 30;
inline constexpr double kLabelClearance = 15;
inline constexpr double kLabelSpacing = 30;  // more between two labels

// The sizes the course labels of a map may take, of the surface's font,
// largest first; a map takes one of them for all its course labels.
inline constexpr double kCourseLabelSizes[] = {0.85, 0.75, 0.65};
// The sizes of a table drawn in the box, of the labels' size: smaller only
// where the box has no room for it.
inline constexpr double kTableSteps[] = {1.0, 0.85, 0.7};

// The north arrow and the scale bar in the corners of a box: their
// strokes, their texts (placed where they go), and the rectangles they
// take from the labels. Nothing for a box too small for them.
struct ArrowAndBar {
  std::vector<OverlayLine> lines;
  std::vector<PlacedLabel> labels;
  std::vector<LabelBox> reserved;
};
ArrowAndBar arrowAndBar(const BoxRect& box, double scale, Unit unit, const TextMeasure& measure);

// Whether the lot's computed closing course brought it back to its point of
// beginning: its last course, a closing course, ends there.
bool closedByCourse(const GroundLot& lot);

// The red line of every lot that misses its point of beginning and that no
// closing course closes.
std::vector<OverlayLine> misclosureLines(const GroundTraverse& ground, double scale);

// The strokes of the map as the drawing puts them on the surface: every
// course's line or arc, and the misclosures' red lines.
void mapStrokes(const GroundTraverse& ground, double scale, LabelObstacles& out);

// The labels of the map ("POB" at every point of beginning, the calls or
// the tags, the course numbers) and its line and curve tables, laid out in
// in.box clear of the map's strokes and of `reserved`.
LabelLayout layoutMapLabels(const OverlayInput& in, const TextMeasure& measure, const std::vector<LabelBox>& reserved);

// Draws a table's rules and texts in the surface's colour.
void drawTable(DrawingSurface& surface, const PlacedTable& table);

// What the surface measures its texts by.
TextMeasure measureOn(const DrawingSurface& surface);

// Draws a plan: the misclosures red, the arrow and the bar, the labels.
void drawPlan(DrawingSurface& surface, const OverlayPlan& plan);

// The entries of the list whose course is a tie, as drawMap draws them
// dashed: one flag per entry.
std::vector<char> tieEntries(const GroundTraverse& ground, size_t entries);

// Where everything goes, measured by `measure` (the surface's font), clear
// of `reserved` as well.
OverlayPlan planOverlay(const OverlayInput& in, const TextMeasure& measure, const std::vector<LabelBox>& reserved = {});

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
