// A sheet of adjoining descriptions (sheet/sheet_report.h) as a DXF drawing
// or as GeoJSON.
//
// DXF, in the sheet's unit and coordinates: a layer per description, named
// after its file (a.map: A), each lot a closed polyline whose curves are
// true arcs, with the file's name and the lot's area as a text at its
// middle; the overlaps on OVERLAPS (red) and the gaps on GAPS (blue), each
// piece a closed polyline of its outline (and of each hole) with its area.
//
// GeoJSON (RFC 7946, WGS 84): a feature per lot, per overlap and per gap,
// placed as the plat's GeoJSON is (export/geo_placement.h), the first
// drawn description's point of beginning on the placement's position.
// Properties: "kind" ("lot", "overlap" or "gap"), "unit" ("ft" or "m"),
// "area" (square units of the sheet); a lot also "file" and "lot"; an
// overlap "a" and "b", each {"file", "lot"}.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/geo_placement.h"
#include "sheet/sheet_report.h"

namespace quorvel {

// The message for a GeoJSON export of a sheet without a position.
inline constexpr const char* kSheetPositionNeeded =
    "GeoJSON needs the position of the first description's point of beginning: --at-lonlat LON,LAT or --crs "
    "EPSG:CODE --at NORTH,EAST";

// The layer names of the descriptions, in the sheet's order: each file's
// base name in capitals, what DXF does not take in a name as "_", a number
// after a name already taken.
std::vector<std::string> sheetLayerNames(const sheet::SheetLayout& layout);

// The whole drawing as bytes. Throws ExportError.
std::string sheetDxfBytes(const sheet::SheetLayout& layout, const sheet::SheetReport& report);
std::string sheetGeoJsonText(const sheet::SheetLayout& layout, const sheet::SheetReport& report,
                             const GeoPlacement& placement);

// Writes the sheet to `path`, the format chosen by its extension (.dxf, or
// .geojson and .json; GeoJSON needs the placement), whole or not at all.
// Throws ExportError.
void writeSheetExport(const std::string& path, const sheet::SheetLayout& layout, const sheet::SheetReport& report,
                      const std::optional<GeoPlacement>& placement);

}  // namespace quorvel
