// The collision rule of the labelled map: every label is a rectangle of text
// (turned along its course), placed at the first of its candidate positions
// where it stays inside the box and clear of every label placed before it,
// at full size if it can, else smaller; a label that fits nowhere is dropped
// and shown as a tooltip instead. No two placed rectangles ever intersect and
// none runs off the box.
//
// Coordinates are the user coordinates of the surface (twips, y down);
// angles in degrees, counterclockwise as seen on the surface, as the text's
// baseline runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvel {

// A rectangle turned about its centre.
struct LabelBox {
  double cx = 0, cy = 0;        // centre
  double halfW = 0, halfH = 0;  // half its width along the text, half its height
  double angle = 0;             // degrees, counterclockwise as seen

  // The four corners, in order around the rectangle.
  void corners(double xs[4], double ys[4]) const;
};

struct BoxRect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// True when the two rectangles share any point (touching counts).
bool overlaps(const LabelBox& a, const LabelBox& b);
// True when the rectangle lies wholly inside the box.
bool insideBox(const LabelBox& a, const BoxRect& box);

// One place a label may go: its anchor, the direction of its text, and the
// direction (a unit vector, or none) in which it stands off the anchor: the
// rectangle's edge facing the anchor lies `gap` off it.
struct LabelSpot {
  double x = 0, y = 0;
  double angle = 0;
  double awayX = 0, awayY = 0;
};

// What the tooltip of a dropped label answers to: the stretch of the map
// (a course from a to b, or a point when a and b coincide) it belongs to.
struct LabelTarget {
  double ax = 0, ay = 0, bx = 0, by = 0;
};

struct LabelRequest {
  std::string text;
  std::vector<LabelSpot> spots;  // in the order they are tried
  LabelTarget target;
  double size = 1;  // the label's own size, relative to the surface's font
};

struct PlacedLabel {
  std::string text;
  LabelBox box;
  double scale = 1;  // of the surface's font: request size times the shrink step
  // The anchor of the spot it stands at (its centre for a label of a place
  // of its own, such as the north arrow's letter).
  double anchorX = 0, anchorY = 0;
};

struct DroppedLabel {
  std::string text;
  LabelTarget target;
};

struct LabelLayout {
  std::vector<PlacedLabel> placed;
  std::vector<DroppedLabel> dropped;
};

// Width and height of a text at a scale of the surface's font, in twips; the
// box grows in proportion to the scale.
using TextMeasure = std::function<void(const std::string& text, double scale, double& width, double& height)>;

// The shrink steps: full size, then smaller.
inline constexpr double kLabelSteps[] = {1.0, 0.85, 0.7};

// Places the requests in order. `reserved` are rectangles already taken (the
// north arrow, the scale bar); `gap` the stand-off from a spot's anchor.
LabelLayout layoutLabels(const std::vector<LabelRequest>& requests, const BoxRect& box, const TextMeasure& measure,
                         double gap, const std::vector<LabelBox>& reserved = {});

// A layout made at one scale of the map stands for a larger one: its labels
// spread with the map (every position scaled by the factor about the
// origin of the user coordinates), keeping their sizes. Spreading keeps them
// clear of each other and inside a box that grows with the map, but moves
// each off its spot by (factor - 1) times its distance from it: the layout
// holds while that stays within kLabelDrift twips. The factor by which the
// map may grow so, at least 1.
inline constexpr double kLabelDrift = 15;  // one logical pixel
double spreadLimit(const LabelLayout& layout);
// The layout spread by `factor`.
LabelLayout spread(const LabelLayout& layout, double factor);

// The dropped label whose target passes within `reach` of (x, y), the
// nearest; null when none does.
const DroppedLabel* droppedLabelAt(const LabelLayout& layout, double x, double y, double reach);

}  // namespace quorvel
