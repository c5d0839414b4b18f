// The export formats and how a file name chooses one.
#pragma once

#include <optional>
#include <string>

#include "core/ground_traverse.h"
#include "core/traverse.h"
#include "core/units.h"
#include "export/geo_placement.h"

namespace quorvel {

enum class ExportFormat { Dxf, Svg, GeoJson, Kml };

// By the file name's extension, in any case: ".dxf", ".svg", ".geojson" or
// ".json", ".kml". None for anything else.
std::optional<ExportFormat> formatFromPath(const std::string& path);

// The extension a file of the format gets (".dxf", ".svg", ".geojson",
// ".kml").
const char* extensionOf(ExportFormat format);

// GeoJSON and KML need a position on the earth.
inline bool needsPosition(ExportFormat f) { return f == ExportFormat::GeoJson || f == ExportFormat::Kml; }

// Writes a DXF, GeoJSON or KML file of the traverse (the list gives the
// course numbers; GeoJSON and KML need the placement, and return the factors
// it used at the point of beginning). Throws ExportError, also for a missing
// placement; an SVG picture is drawn by a surface, not here.
std::optional<GridFactors> writeExport(ExportFormat format, const GroundTraverse& ground, const CourseList& list,
                                       Unit unit, const std::optional<GeoPlacement>& placement,
                                       const std::string& path);

// The message for a GeoJSON or KML export without a position.
inline constexpr const char* kPositionNeeded =
    "GeoJSON and KML need the position of the point of beginning: --at-lonlat LON,LAT or --crs EPSG:CODE --at "
    "NORTH,EAST";

}  // namespace quorvel
