// The labels of the DXF plat: the labelled map's placement rule
// (render/map_overlay.h) worked in ground units, so that the drawing's
// calls keep clear of its lines, arcs and each other as the map's do, its
// courses carry the same tags ("L3", "C2") where a call has no room, and
// the line and curve table of those stands beside the drawing.
//
// DXF has no font of its own: a text's width is taken as kDxfCharWidth of
// its height a character, about what a CAD reader's fonts give or wider.
// Coordinates are ground units, x east and y NORTH; angles radians,
// counterclockwise from east.
#pragma once

#include <string>
#include <vector>

#include "core/ground_traverse.h"
#include "core/traverse.h"
#include "core/units.h"

namespace quorvel {

inline constexpr double kDxfCharWidth = 0.75;

struct DxfLabelText {
  double east = 0, north = 0;  // the text's middle
  double height = 0;
  double angle = 0;
  std::string text;  // Windows-1252
};

struct DxfLabelLine {
  double east1 = 0, north1 = 0, east2 = 0, north2 = 0;
};

struct DxfLabels {
  std::vector<DxfLabelText> texts;  // calls, tags, course numbers, POB, the tables' texts
  std::vector<DxfLabelLine> lines;  // the tables' rules
  // What the labels and tables reach, for the drawing's extent.
  double minEast = 0, minNorth = 0, maxEast = 0, maxNorth = 0;
};

// The labels of a drawing whose largest course label is `textHeight` tall.
DxfLabels dxfLabels(const GroundTraverse& ground, const CourseList& list, Unit unit, double textHeight);

}  // namespace quorvel
