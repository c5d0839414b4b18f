// The placement rule of the labelled map. Every label is a rectangle of text
// (turned along its course) at one size, placed at the first of its
// candidate spots where it stays inside the box and keeps a clearance from
// every stroke of the map (lines and arcs), every rectangle reserved before
// the layout (the north arrow, the scale bar) and every label placed before
// it; a label that fits nowhere is dropped. Nothing placed ever crosses a
// stroke, another label or the box's edge. Tables of texts (the line and
// curve tables) are placed the same way as one block, in free space.
//
// Coordinates are the user coordinates of the surface (twips, y down);
// angles in degrees, counterclockwise as seen on the surface, as the text's
// baseline runs (render/label_geometry.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "render/label_geometry.h"

namespace quorvel {

// One place a label may go: its anchor, the direction of its text, and the
// direction (a unit vector, or none) in which it stands off the anchor: the
// rectangle's edge facing the anchor lies `gap` off it.
struct LabelSpot {
  double x = 0, y = 0;
  double angle = 0;
  double awayX = 0, awayY = 0;
};

// What the tooltip of a label not written on the map answers to: the
// stretch of the map (a course from a to b, or a point when a and b
// coincide) it belongs to.
struct LabelTarget {
  double ax = 0, ay = 0, bx = 0, by = 0;
};

struct LabelRequest {
  std::string text;
  std::vector<LabelSpot> spots;  // in the order they are tried
  LabelTarget target;
  double size = 1;  // the label's size, relative to the surface's font
};

struct PlacedLabel {
  std::string text;
  LabelBox box;
  double scale = 1;  // of the surface's font
  // The anchor of the spot it stands at (its centre for a label of a place
  // of its own, such as the north arrow's letter or a table's cell).
  double anchorX = 0, anchorY = 0;
};

struct DroppedLabel {
  std::string text;
  LabelTarget target;
};

// A table of texts: a title over a heading row and rows of cells, as many
// as the heading has.
struct TextTable {
  std::string title;
  std::vector<std::string> heading;
  std::vector<std::vector<std::string>> rows;
};

// A table laid out: its texts (upright, each centred in its cell) and its
// rules (the frame, the rules under the title and the heading, the rules
// between the columns), all within `bounds`.
struct PlacedTable {
  BoxRect bounds;
  std::vector<PlacedLabel> texts;
  std::vector<Segment> rules;
};

struct LabelLayout {
  std::vector<PlacedLabel> placed;
  std::vector<DroppedLabel> dropped;
  // The tables the placed labels refer to (the tags' rows), and those of
  // them drawn in the box.
  std::vector<TextTable> tables;
  std::vector<PlacedTable> tablesOnMap;
  // The size of the course labels, of the surface's font: the tables'
  // size wherever they are printed.
  double labelSize = 1;
};

// Width and height of a text at a scale of the surface's font, in twips; the
// box grows in proportion to the scale.
using TextMeasure = std::function<void(const std::string& text, double scale, double& width, double& height)>;

// What a layout keeps clear of, besides its own labels.
struct LabelObstacles {
  std::vector<LabelBox> boxes;  // reserved rectangles
  std::vector<Segment> lines;
  std::vector<ArcStroke> arcs;
};

// The labels placed so far and the obstacles, by the cells of a grid over
// the box: a candidate is held against what shares a cell with it instead
// of against everything. A candidate lies inside the box, so anything that
// meets it does so at a point inside the box, in a cell both reach: the
// answer is the same as against everything.
class LabelPlacer {
 public:
  // `clearance`: twips kept between a label and anything else; `spacing`:
  // as many more between two labels placed, so that texts side by side
  // read apart.
  LabelPlacer(const BoxRect& box, const LabelObstacles& obstacles, double clearance, size_t expectedLabels,
              double spacing = 0);
  LabelPlacer(const LabelPlacer&) = delete;
  LabelPlacer& operator=(const LabelPlacer&) = delete;

  const BoxRect& box() const { return box_; }

  // Whether the rectangle lies inside the box, clear of every obstacle and
  // label by the clearance.
  bool isFree(const LabelBox& b) const;
  // Takes the rectangle: later labels keep clear of it.
  void take(const LabelBox& b);

  // The first spot where a label of w x h is free, stood off its anchor by
  // `gap`; taken. None when no spot is.
  std::optional<PlacedLabel> place(const std::string& text, double w, double h, double scale,
                                   const std::vector<LabelSpot>& spots, double gap);

  // An upright free rectangle of w x h, as near a corner of the box as the
  // map leaves room for (of places as near, the top left corner's first,
  // then the bottom left, top right and bottom right ones'); taken. None
  // when the box has no such room.
  std::optional<BoxRect> freeRect(double w, double h);

 private:
  struct Cell {
    std::vector<int> boxes, lines, arcs;
  };
  void cellRange(const BoxRect& r, int& c0, int& c1, int& r0, int& r1) const;
  void addBox(const OrientedBox& o);
  bool clear(const OrientedBox& o) const;

  BoxRect box_;
  BoxRect grid_;
  double clearance_, spacing_;
  int columns_ = 0, rows_ = 0;
  double cellW_ = 1, cellH_ = 1;
  std::vector<OrientedBox> boxes_;
  std::vector<Segment> lines_;
  std::vector<ArcStroke> arcs_;
  std::vector<Cell> cells_;
  // A stamp per obstacle, so that one met in several cells is tested once.
  mutable std::vector<unsigned> boxSeen_, lineSeen_, arcSeen_;
  mutable unsigned stamp_ = 0;
};

// Places the requests in order, each at its own size; `gap` is the stand-off
// from a spot's anchor.
LabelLayout layoutLabels(const std::vector<LabelRequest>& requests, const BoxRect& box, const TextMeasure& measure,
                         double gap, const LabelObstacles& obstacles = {}, double clearance = 0);

// The table's texts and rules with its top-left corner at (left, top), its
// texts at `scale` of the surface's font.
PlacedTable arrangeTable(const TextTable& table, const TextMeasure& measure, double scale, double left, double top);

// A layout made at one scale of the map stands for a larger one: its labels
// spread with the map (every position scaled by the factor about the
// origin of the user coordinates), keeping their sizes; a table moves as a
// whole with its centre. Spreading keeps them clear of each other and
// inside a box that grows with the map, but moves each off its spot by
// (factor - 1) times its distance from it: the layout holds while that
// stays within kLabelDrift twips for a label. A table's place is no spot of
// a course, only free space: it is laid out kTableDrift clear of the map
// beyond the labels' clearance, and holds while the map under its edges
// moves less than that. The factor by which the map may grow so, at least 1.
inline constexpr double kLabelDrift = 15;  // one logical pixel
inline constexpr double kTableDrift = 90;
double spreadLimit(const LabelLayout& layout);
// The layout spread by `factor`.
LabelLayout spread(const LabelLayout& layout, double factor);

// The dropped label whose target passes within `reach` of (x, y), the
// nearest; null when none does.
const DroppedLabel* droppedLabelAt(const LabelLayout& layout, double x, double y, double reach);

}  // namespace quorvel
