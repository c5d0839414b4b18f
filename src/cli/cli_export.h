// quorvel-cli's export command: the map of a map data file or a sample as a
// DXF drawing, an SVG picture, GeoJSON or KML, the format chosen by the
// output file's extension.
//
//   quorvel-cli export SOURCE -o FILE [--unit U] [--scale S]
//               [--at-lonlat LON,LAT | --crs EPSG:CODE --at NORTH,EAST]
//               [--rotate DEG]
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "export/export_format.h"
#include "export/geo_placement.h"

namespace quorvel::cli {

bool isExportCommand(const std::string& word);

struct ExportOptions {
  Options source;  // SOURCE, --demo, --unit, --scale (command left as Help)
  std::string output;
  ExportFormat format = ExportFormat::Dxf;
  std::optional<GeoPlacement> placement;
};

// Parses the arguments after the program name, "export" first. Throws
// UsageError.
ExportOptions parseExportArguments(const std::vector<std::string>& args);

// Runs the command: 0 when the file is written; 2, with one line on `err`
// and no file left behind, when the arguments, the source, the drawing or
// the writing fail. Message boxes of the redraw print as "message: TEXT".
int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string exportHelpText();

}  // namespace quorvel::cli
