// quorvel-cli's adjoining deeds: several descriptions on one sheet, with the
// overlaps, gaps and common lines between them.
//
//   quorvel-cli adjoin SHEET.qsheet [--json]
//   quorvel-cli adjoin A.map B.map ... [--place FILE=N,E[,ROT]]...
//                      [--tie FILE:CORNER=FILE:CORNER]... [--align FILE:ROW=FILE:ROW]...
//                      [--unit feet|meters] [--json]
//                      [-o FILE.dxf | -o FILE.geojson --at-lonlat LON,LAT | --crs EPSG:CODE --at N,E]
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "export/geo_placement.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_layout.h"
#include "sheet/sheet_report.h"

namespace quorvel::cli {

// True for the word that starts the command: "adjoin".
bool isAdjoinCommand(const std::string& word);

struct AdjoinOptions {
  // A sheet file, or the descriptions with their placements.
  std::string sheetFile;
  sheet::Sheet sheet;
  bool json = false;
  // -o: the sheet exported too (DXF or GeoJSON, by the extension), GeoJSON
  // placed on the earth.
  std::string output;
  std::optional<GeoPlacement> placement;
};

// Parses the arguments, the command word first. Throws UsageError.
AdjoinOptions parseAdjoinArguments(const std::vector<std::string>& args);

// The report as JSON: {deeds: [{file, lots: [{lot, area, points: [{north,
// east}]}]}], overlaps: [{a: {file, lot}, b: {file, lot}, area, points}],
// gaps: [{area, points}], common_lines: [{a: {file, row}, b: {file, row},
// bearing_difference_seconds, length_difference}]}. Corners are counted as
// analyze counts its points, rows from 0.
std::string adjoinJson(const sheet::SheetLayout& layout, const sheet::SheetReport& report);

// Runs the command: 0 the descriptions fit; 1 there are overlaps or gaps;
// 2 bad input (an unreadable sheet, a description that cannot be drawn, a
// tie or an alignment that cannot hold: one line each on `err`, the report
// of the rest still printed).
int runAdjoin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string adjoinHelpText();

}  // namespace quorvel::cli
