// The descriptions of a sheet put in place: each turned by its rotation and
// moved so that its position or its first tie holds, in the order the ties
// and alignments ask (a description tied to another is placed after it).
//
// Coordinates of the sheet are east and north in the sheet's unit; azimuths
// degrees clockwise from north. A rotation turns every bearing of a
// description clockwise: its figure turns clockwise about the corner that
// places it.
//
// What cannot be done is a problem of the description it belongs to, named
// in words (UTF-8), and never costs another description its place: a
// description that cannot be drawn is left off the sheet; a tie or an
// alignment that cannot hold is left out and the description placed as if it
// were not there (by its next tie, its position, or at north 0, east 0).
#pragma once

#include <string>
#include <vector>

#include "core/lot_figure.h"
#include "sheet/sheet_deed.h"
#include "sheet/sheet_document.h"

namespace quorvel::sheet {

// Local coordinates of a description to the sheet's: turned clockwise by
// `rotation` degrees about the local point `pivot`, which lands on `at`.
struct Placement {
  double rotation = 0;
  GroundPoint pivot;
  GroundPoint at;
  GroundPoint toSheet(GroundPoint local) const;
  GroundPoint toLocal(GroundPoint onSheet) const;
};

struct PlacedLot {
  int number = 1;
  std::vector<FigureVertex> ring;    // sheet coordinates, the bulges unchanged
  std::vector<GroundPoint> outline;  // densified, closed
  std::vector<GroundPoint> corners;  // corner 0 first
  double area = 0;
  Box box;
};

struct PlacedCourse {
  int row = 0;
  int lot = 1;
  GroundCourse course;  // sheet coordinates and azimuth
};

struct PlacedDeed {
  std::string file;  // as the sheet names it
  bool drawn = false;
  Placement placement;
  std::vector<PlacedLot> lots;
  std::vector<PlacedCourse> courses;
  Box box;
  // Why it is not drawn, or what of its placement could not hold.
  std::vector<std::string> problems;
};

struct SheetLayout {
  Unit unit = Unit::Feet;
  std::vector<PlacedDeed> deeds;  // one per entry of the sheet, in its order
  bool hasProblems() const;
  // The index of the description the sheet names `file`; -1 for none.
  int find(const std::string& file) const;
};

// Two ties agree when the corners they put on one point lie within this
// much of each other (ground units of the sheet, a hundredth of a foot): the
// precision deeds state their distances to.
double tieTolerance(Unit unit);

// Every description of the sheet read from its file, paths taken from the
// sheet's folder ("" for the current one): one for each entry, in order.
std::vector<LoadedDeed> loadDeeds(const Sheet& sheet, const std::string& sheetFolder);

// The sheet laid out: `deeds[i]` is the description of `sheet.entries[i]`.
SheetLayout layOut(const Sheet& sheet, const std::vector<LoadedDeed>& deeds);

// The deed placed anew by `placement` (its shape as loaded).
void place(PlacedDeed& deed, const DeedShape& shape, const Placement& placement);

// The placement that puts the description's point of beginning at `at`,
// turned by `rotation`.
Placement placementAt(const DeedShape& shape, GroundPoint at, double rotation);

}  // namespace quorvel::sheet
