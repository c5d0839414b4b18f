// One description of a sheet before it is placed: read from its file, walked
// by the ground traverse (core/ground_traverse.h), the one source of its
// corners and areas, and put into the sheet's unit. Coordinates are the
// traverse's own: east and north in ground units, its start at (0, 0).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/course_table.h"
#include "core/ground_traverse.h"
#include "core/lot_figure.h"
#include "core/traverse.h"
#include "core/units.h"

namespace quorvel::sheet {

// An axis-parallel box of sheet or ground coordinates; empty until a point
// is added.
struct Box {
  double minEast = 0, minNorth = 0, maxEast = 0, maxNorth = 0;
  bool empty = true;
  void add(GroundPoint p);
  void add(const Box& b);
  bool overlaps(const Box& b, double margin = 0) const;
  bool contains(GroundPoint p, double margin = 0) const;
  GroundPoint centre() const { return {(minEast + maxEast) / 2, (minNorth + maxNorth) / 2}; }
};

struct DeedLot {
  int number = 1;  // lots count from 1
  // The lot's figure (core/lot_figure.h): its ring with the bulges of its
  // curves, and the same densified to 0.01 ft, closed (the last point
  // repeats the first); both empty for a lot without a course after its
  // point of beginning.
  std::vector<FigureVertex> ring;
  std::vector<GroundPoint> outline;
  // Its corners as the closure analysis counts its points: the lot's first
  // point (its point of beginning), then the end of each of its courses.
  std::vector<GroundPoint> corners;
  double area = 0;  // the ground traverse's, curves by their true segments
  // Why its closing curve could not be formed; empty when it could.
  std::string closingFailure;
};

// A course of a lot, ties left out.
struct DeedCourse {
  int row = 0;  // the table row; a closing course has its "C" row
  int lot = 1;
  GroundCourse course;
};

struct DeedShape {
  std::vector<DeedLot> lots;
  std::vector<DeedCourse> courses;
  // Corner 0 of the first lot: what a position "at" puts on the sheet.
  GroundPoint pointOfBeginning;
};

struct LoadedDeed {
  std::string path;  // as it was opened
  // The description, when it can be drawn.
  std::optional<DeedShape> shape;
  // Why it cannot be drawn (UTF-8); empty when it can.
  std::string failure;
  // What went wrong while it was read and walked, though it can be drawn
  // ("Error in chord calc", a closing curve that cannot be formed).
  std::vector<std::string> notes;
};

// Reads the description at `path`: a map data file, or the text of a deed
// when the name ends in ".txt" (its lengths read into the sheet's unit).
LoadedDeed loadDeed(const std::string& path, Unit sheetUnit);

// The description a course table gives: the table in `tableUnit`, as the
// window holds it, placed on a sheet in `sheetUnit`.
LoadedDeed deedFromTable(const CourseTable& table, Unit tableUnit, Unit sheetUnit);

// The unit a description's file states (a map data file's unit digit; Feet
// for deed text and for a file that states none or cannot be read).
Unit descriptionUnit(const std::string& path);

// The shape of a walked traverse whose lengths are multiplied by `factor`
// (the unit's conversion), its curves densified for a sheet in `sheetUnit`.
DeedShape shapeOf(const GroundTraverse& ground, double factor, Unit sheetUnit);

}  // namespace quorvel::sheet
