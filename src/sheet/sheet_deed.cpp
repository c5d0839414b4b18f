#include "sheet/sheet_deed.h"

#include <algorithm>

#include "core/calc_error.h"
#include "core/row_pass.h"
#include "deedtext/deed_rows.h"
#include "deedtext/deed_text.h"
#include "io/cp1252_text.h"
#include "io/file_io.h"
#include "io/map_file.h"

namespace quorvel::sheet {

namespace {

GroundPoint scaled(GroundPoint p, double f) { return {p.east * f, p.north * f}; }

bool endsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  if (s.size() < t.size()) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = s[s.size() - t.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != t[i]) return false;
  }
  return true;
}

double factorFor(Unit from, Unit to) {
  const bool fromMeters = from == Unit::Meters, toMeters = to == Unit::Meters;
  if (fromMeters == toMeters) return 1.0;
  return toMeters ? kMetersPerFoot : 1.0 / kMetersPerFoot;
}

// The table walked as a redraw walks it.
LoadedDeed walked(CourseTable table, double factor, Unit sheetUnit) {
  LoadedDeed out;
  table.getHighest();
  if (table.rowExtent() > 200) table.setRowExtent(200);
  Notices notices;
  try {
    const CourseList list = rowPass(table, table.rowExtent() + 1, notices);
    // The row pass's messages are notes of the description.
    for (const Notice& n : notices) out.notes.push_back(cp1252ToUtf8(n.text));
    const GroundTraverse ground = groundTraverse(list);
    DeedShape shape = shapeOf(ground, factor, sheetUnit);
    const bool anyFigure =
        std::any_of(shape.lots.begin(), shape.lots.end(), [](const DeedLot& l) { return l.outline.size() >= 4; });
    if (!anyFigure) {
      out.failure = "it has no lot to draw (fewer than three corners after its point of beginning)";
      return out;
    }
    for (const DeedLot& lot : shape.lots) {
      if (!lot.closingFailure.empty())
        out.notes.push_back("lot " + std::to_string(lot.number) + " cannot close: " + lot.closingFailure);
    }
    out.shape = std::move(shape);
  } catch (const CalcError& e) {
    // Said after "... cannot be drawn: ": the failure alone, which names the
    // row and the field when a row is at fault.
    out.failure = e.what();
  }
  return out;
}

}  // namespace

void Box::add(GroundPoint p) {
  if (empty) {
    minEast = maxEast = p.east;
    minNorth = maxNorth = p.north;
    empty = false;
    return;
  }
  minEast = std::min(minEast, p.east);
  maxEast = std::max(maxEast, p.east);
  minNorth = std::min(minNorth, p.north);
  maxNorth = std::max(maxNorth, p.north);
}

void Box::add(const Box& b) {
  if (b.empty) return;
  add(GroundPoint{b.minEast, b.minNorth});
  add(GroundPoint{b.maxEast, b.maxNorth});
}

bool Box::overlaps(const Box& b, double margin) const {
  if (empty || b.empty) return false;
  return minEast <= b.maxEast + margin && b.minEast <= maxEast + margin && minNorth <= b.maxNorth + margin &&
         b.minNorth <= maxNorth + margin;
}

bool Box::contains(GroundPoint p, double margin) const {
  return !empty && p.east >= minEast - margin && p.east <= maxEast + margin && p.north >= minNorth - margin &&
         p.north <= maxNorth + margin;
}

DeedShape shapeOf(const GroundTraverse& ground, double factor, Unit sheetUnit) {
  DeedShape shape;
  const double tolerance = densifyTolerance(sheetUnit == Unit::Meters);
  const std::vector<LotFigure> figures = lotFigures(ground);
  for (size_t k = 0; k < ground.lots.size(); ++k) {
    const GroundLot& gl = ground.lots[k];
    DeedLot lot;
    lot.number = static_cast<int>(k) + 1;
    for (const FigureVertex& v : figures[k].ring) lot.ring.push_back({scaled(v.at, factor), v.bulge});
    lot.outline = densifiedRing(lot.ring, tolerance);
    // The first point as the closure analysis takes it: the point of
    // beginning where the lot sets one (its ties lead there), else its start;
    // the first course after it starts there in either case.
    bool anyTie = false;
    for (const GroundCourse& c : gl.courses) anyTie = anyTie || c.tie;
    GroundPoint first = anyTie ? gl.pointOfBeginning : gl.start;
    for (const GroundCourse& c : gl.courses) {
      if (!c.tie) {
        first = c.start;
        break;
      }
    }
    lot.corners.push_back(scaled(first, factor));
    for (const GroundCourse& c : gl.courses) {
      if (c.tie) continue;
      lot.corners.push_back(scaled(c.end, factor));
      DeedCourse dc;
      dc.row = c.row;
      dc.lot = lot.number;
      dc.course = c;
      dc.course.start = scaled(c.start, factor);
      dc.course.end = scaled(c.end, factor);
      dc.course.center = scaled(c.center, factor);
      dc.course.length *= factor;
      dc.course.radius *= factor;
      dc.course.chord *= factor;
      shape.courses.push_back(dc);
    }
    lot.area = gl.area() * factor * factor;
    lot.closingFailure = gl.closingFailure;
    shape.lots.push_back(std::move(lot));
  }
  if (!shape.lots.empty()) shape.pointOfBeginning = shape.lots.front().corners.front();
  return shape;
}

LoadedDeed deedFromTable(const CourseTable& table, Unit tableUnit, Unit sheetUnit) {
  return walked(table, factorFor(tableUnit, sheetUnit), sheetUnit);
}

Unit descriptionUnit(const std::string& path) {
  if (endsWith(path, ".txt")) return Unit::Feet;
  const FileRead read = readWholeFile(path, kMaxMapFileBytes);
  if (!read.bytes) return Unit::Feet;
  const Unit unit = readMapData(*read.bytes).unit.value_or(Unit::Feet);
  return unit == Unit::Meters ? Unit::Meters : Unit::Feet;
}

LoadedDeed loadDeed(const std::string& path, Unit sheetUnit) {
  const FileRead read = readWholeFile(path, kMaxMapFileBytes);
  if (!read.bytes) {
    LoadedDeed out;
    out.path = path;
    out.failure = readProblemReason(read, kMaxMapFileBytes);
    if (read.problem == ReadProblem::Missing) out.failure = "there is no such file";
    out.failure = "it cannot be read: " + out.failure;
    return out;
  }
  CourseTable table;
  LoadedDeed out;
  if (endsWith(path, ".txt")) {
    const deedtext::DeedReading reading = deedtext::readDeedBytes(*read.bytes);
    const deedtext::DeedRows rows = deedtext::deedRows(reading, sheetUnit);
    if (rows.rows.empty()) {
      out.path = path;
      out.failure = "no calls could be read from its text";
      return out;
    }
    deedtext::putDeedRows(rows, table);
    out = walked(table, 1.0, sheetUnit);
  } else {
    const MapFileData data = readMapData(*read.bytes);
    putRows(data, table);
    out = walked(table, factorFor(data.unit.value_or(Unit::Feet), sheetUnit), sheetUnit);
  }
  out.path = path;
  return out;
}

}  // namespace quorvel::sheet
