#include "cli/cli_export.h"

#include <algorithm>

#include "cli/cli_painter.h"
#include "export/export_file.h"
#include "export/figure_check.h"
#include "export/geo_placement.h"
#include "export/picture_export.h"
#include "io/cp1252_text.h"

namespace quorvel::cli {

namespace {

// Exactly one character from 1 to 6, so the parser can subtract '0' to get the number: "3" gives
// 3, while "03" and "10" are refused.
bool isDemoNumber(const std::string& s) { return s.size() == 1 && s[0] >= '1' && s[0] <= '6'; }

}  // namespace

bool isExportCommand(const std::string& word) { return word == "export"; }

ExportOptions parseExportArguments(const std::vector<std::string>& args) {
  ExportOptions o;
  if (args.empty() || !isExportCommand(args[0])) throw UsageError("not the export command");
  bool sourceSeen = false;
  bool lonLat = false, crs = false, at = false, rotate = false, gridOption = false, placementOption = false;
  GeoPlacement placement;
  OptionScanner scan(args, 1);
  while (scan.next()) {
    const std::string& arg = scan.name();
    try {
      if (!scan.isOption()) {
        if (sourceSeen) throw UsageError("unexpected argument '" + arg + "'");
        o.source.file = arg;
        sourceSeen = true;
      } else if (arg == "--demo") {
        const std::string n = scan.value();
        if (sourceSeen) throw UsageError("more than one source given");
        if (!isDemoNumber(n)) throw UsageError("bad --demo number '" + n + "': the samples are numbered 1 to 6");
        o.source.demo = n[0] - '0';
        sourceSeen = true;
      } else if (arg == "--unit" || arg == "--scale") {
        // Read as the other commands read them.
        const Options parsed = parseArguments({"report", "--demo", "1", arg, scan.value()});
        if (arg == "--unit") o.source.unit = parsed.unit;
        if (arg == "--scale") o.source.scale = parsed.scale;
      } else if (arg == "-o" || arg == "--output") {
        o.output = scan.value();
        if (o.output.empty()) throw UsageError("option -o needs a file name");
      } else if (arg == "--at-lonlat") {
        parseLonLat(scan.value(), placement);
        lonLat = true;
      } else if (arg == "--crs") {
        const std::string code = scan.value();
        const double north = placement.north, east = placement.east;
        parseEpsg(code, placement);
        placement.north = north;
        placement.east = east;
        crs = true;
      } else if (arg == "--at") {
        parseNorthEast(scan.value(), placement);
        at = true;
      } else if (arg == "--rotate") {
        parseRotation(scan.value(), placement);
        rotate = true;
      } else if (arg == "--elevation") {
        parseElevation(scan.value(), placement);
        placementOption = true;
      } else if (arg == "--ground" || arg == "--grid-bearings" || arg == "--survey-feet") {
        scan.noValue();
        if (arg == "--ground") placement.ground = true;
        if (arg == "--grid-bearings") {
          placement.gridBearings = true;
          gridOption = true;
        }
        if (arg == "--survey-feet") placement.surveyFeet = true;
        placementOption = true;
      } else {
        throw UsageError("unknown option '" + scan.text() + "'");
      }
    } catch (const ExportError& e) {
      throw UsageError(e.what());
    }
  }
  if (!sourceSeen) throw UsageError("no source given: a map data file or --demo N");
  if (o.output.empty()) throw UsageError("export needs -o FILE (.dxf, .svg, .geojson or .kml)");
  const std::optional<ExportFormat> format = formatFromPath(o.output);
  if (!format) throw UsageError("cannot tell the format of '" + o.output + "': name it .dxf, .svg, .geojson or .kml");
  o.format = *format;

  if (lonLat && (crs || at)) throw UsageError("give either --at-lonlat or --crs with --at, not both");
  if (crs != at) throw UsageError("--crs and --at go together: --crs EPSG:CODE --at NORTH,EAST");
  const bool positioned = lonLat || crs || rotate || placementOption;
  if (!needsPosition(o.format)) {
    if (positioned)
      throw UsageError(
          "--at-lonlat, --crs, --at, --rotate, --ground, --grid-bearings, --elevation and --survey-feet belong to "
          "GeoJSON and KML exports");
  } else {
    if (gridOption && !crs) throw UsageError("--grid-bearings goes with --crs: a local projection has no grid north");
    if (!lonLat && !crs) throw UsageError(kPositionNeeded);
    placement.kind = lonLat ? GeoPlacement::Kind::LonLat : GeoPlacement::Kind::Projected;
    o.placement = placement;
  }
  return o;
}

int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
    out << exportHelpText();
    return 0;
  }
  return runGuarded(out, err, [&] {
    const ExportOptions o = parseExportArguments(args);
    Document doc = loadDocument(o.source);
    reportRowsLeftOut(doc, out);

    // The redraw of the window's map box: its course list and ground
    // traverse are what the file is made from.
    MapSession s(doc, out);
    redrawAsOpened(doc, s);
    const int status = contentStatus(doc, s, err);
    const GroundTraverse* ground = s.driver.ground();
    // A map that cannot be drawn, or has nothing on it, would make a file
    // that looks like a finished drawing.
    if (!ground || std::none_of(ground->lots.begin(), ground->lots.end(),
                                [](const GroundLot& lot) { return !lot.courses.empty(); })) {
      out.flush();
      err << "quorvel-cli: nothing exported\n";
      return kContentProblem;
    }
    refuseWritingOver(o.source.file, o.output);

    if (o.format == ExportFormat::Svg) {
      painter().writeSvg(doc.table, PictureSettings{doc.scaleText, doc.unit, s.driver.scale().settings}, o.output);
    } else {
      const std::optional<GridFactors> factors =
          writeExport(o.format, *ground, s.driver.courseList(), doc.unit, o.placement, o.output);
      if (factors) out << "placement: " << cp1252ToUtf8(gridFactorsText(*factors)) << '\n';
    }
    out.flush();
    // Written as it stands; what crosses is said.
    for (const std::string& w : crossingWarnings(*ground, s.driver.courseList()))
      err << "quorvel-cli: warning: " << w << '\n';
    return status;
  });
}

std::string exportHelpText() {
  return "\n"
         "Export (the map of SOURCE in another format, chosen by the file's extension):\n"
         "  export SOURCE -o FILE  .dxf      DXF drawing in ground units (feet or metres\n"
         "                                   as the unit says): a closed polyline per lot\n"
         "                                   on BOUNDARY with its curves as arcs, the ties on\n"
         "                                   TIES, the misclosure on MISCLOSURE, the labels\n"
         "                                   on LABELS, the point of beginning as a POINT\n"
         "                         .svg      the labelled map as an SVG picture\n"
         "                         .geojson  GeoJSON, one polygon per lot (WGS 84)\n"
         "                         .kml      KML, one polygon per lot\n"
         "  GeoJSON and KML need the position of the point of beginning:\n"
         "  --at-lonlat LON,LAT    its WGS 84 longitude and latitude in degrees; the plat\n"
         "                         is laid out on a transverse Mercator projection\n"
         "                         centred there\n"
         "  --crs EPSG:CODE --at NORTH,EAST\n"
         "                         its northing and easting in a projected system, e.g.\n"
         "                         a State Plane zone in US survey feet (EPSG:2264)\n"
         "  --rotate DEG           turns the deed's basis of bearings onto true north (grid\n"
         "                         north with --grid-bearings): the plat turns DEG degrees\n"
         "                         clockwise about the point of beginning\n"
         "  With --crs the deed's ground distances and true bearings become grid figures\n"
         "  at the point of beginning: the distances times the combined scale factor (the\n"
         "  grid scale factor times the elevation factor), the bearings turned by the\n"
         "  meridian convergence; the line \"placement: ...\" tells the factors used.\n"
         "  --elevation H          the ground's height above the ellipsoid, in the unit of\n"
         "                         the table (elevation factor R / (R + H), default 0)\n"
         "  --ground               lay the distances down as grid distances (no scale)\n"
         "  --grid-bearings        the bearings are grid bearings (no convergence)\n"
         "  --survey-feet          the description's feet are US survey feet (1200/3937 m);\n"
         "                         the lots' unit is then \"ftUS\"\n"
         "  Feet are international feet (0.3048 m) unless --survey-feet says otherwise;\n"
         "  the unit Other cannot be placed on the earth.\n"
         "  Failures print one line on stderr, exit status 2, and leave no file behind;\n"
         "  a map that cannot be drawn or has no course exports nothing: exit status 1.\n"
         "  A lot whose figure crosses itself is written as it stands, with a warning on\n"
         "  stderr naming the crossing courses.\n";
}

}  // namespace quorvel::cli
