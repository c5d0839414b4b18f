// The closure analysis in words and tables: the summary line of a lot, the
// table of its corners and courses, the suspects in words, the whole report
// as text (the window's "Copy" and quorvel-cli analyze print the same) and
// the corner list as CSV.
//
// Texts are single-byte Windows-1252 (the degree sign is byte 176). Rows
// are counted from 1 here, as the user counts the entry rows; lengths show
// two decimals with thousands separators. The area is in acres with feet,
// in hectares with metres, in square units with the unnamed unit.
#pragma once

#include <string>
#include <vector>

#include "analysis/closure_analysis.h"
#include "core/closure.h"  // precisionText
#include "core/units.h"

namespace quorvel {

// "Misclosure 0.24 ft, end to POB N 43°55'30" W, precision 1:3,200, area
// 0.83 acres", the bearing from the lot's end back to its point of
// beginning, the precision rounded down; "Misclosure 0.00 ft, closed by a
// computed course N 49°25'49" E 742.32 ft, area 22.58 acres" for a lot its
// "C" row closed; "Misclosure 0.00 ft, closes, area 22.96 acres" for one that
// closes of itself; "No courses" for a lot without any.
std::string summaryLine(const LotAnalysis& lot, Unit unit);

// The computed closing course: its bearing (of its chord for a curve) and
// length, "N 49°25'49" E 742.32 ft"; a curve adds " (chord of a curve of
// radius 700.00 ft to the left, arc 782.41 ft)". The words of every output
// (core/closure.h).
std::string closingCourseText(const AnalysisCourse& c, Unit unit);

// "Row 7: distance 218.45 may be 281.45 (digits transposed); misclosure then
// 0.02 ft".
std::string suspectText(const Suspect& s, Unit unit);

// The name of an adjustment ("compass", "transit", "none") and of a suspect
// kind ("distance_off", "distance_digits", "ns_swapped", "ew_swapped",
// "degree_digits", "degrees_minutes", "bearing_off", "turn_swapped"), as
// quorvel-cli's JSON and options write them.
const char* methodName(AdjustMethod method);
const char* kindName(SuspectKind kind);

// The table of a lot's corners and courses. One line per tie course
// ("tie"), then the lot's first point ("POB", or "start" for a lot that
// sets no point of beginning of its own), then one per course: point
// number, row, bearing, distance (a curve's chord), north, east; with an
// adjustment the adjusted bearing, distance, north and east beside them;
// and a note: "closing course", or a curve's arc, radius, delta and side.
struct ReportTable {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
  // Columns holding numbers (right-aligned).
  std::vector<bool> numeric;
};
// `adjustedColumns` asks for the adjusted columns even when the lot has no
// adjusted figure (they stay empty then), so that the tables of several
// lots line up.
ReportTable cornerTable(const LotAnalysis& lot, bool adjustedColumns = false);

// What the suspect list says of a lot that does not close and has none:
// "No suspects: the lot closes to 1:5,000 or better." or "No single call
// explains the misclosure."; "" for a lot that closes, has no courses or has
// suspects.
std::string suspectNote(const LotAnalysis& lot);

// The whole report: per lot its heading, summary, figures, adjustment, the
// table and the suspects; the failure of the walk instead when it failed.
// Lines end with `lineEnd`.
std::string reportText(const ClosureAnalysis& analysis, Unit unit, const std::string& lineEnd = "\n");

// The corner list for spreadsheets: a header line
//   lot,point,row,north,east,bearing,azimuth,distance
// (and adjusted_north, adjusted_east, adjusted_bearing, adjusted_azimuth,
// adjusted_distance with an adjustment), then one line per corner: point 0
// is the lot's first point, point k the end of its k-th course, with the
// bearing and distance of the course arriving there. Numbers in full, rows
// from 1, bearings quoted. Lines end with `lineEnd`.
std::string cornerCsv(const ClosureAnalysis& analysis, const std::string& lineEnd = "\n");

}  // namespace quorvel
