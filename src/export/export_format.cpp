#include "export/export_format.h"

#include "export/dxf_export.h"
#include "export/export_file.h"
#include "export/geo_export.h"

namespace quorvel {

std::optional<ExportFormat> formatFromPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "maps.v2/lot" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string ext = path.substr(dot);
  for (char& c : ext) {
    // Lower-cases ASCII letters only, independent of the locale, so "lot.DXF" matches ".dxf".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ext == ".dxf") return ExportFormat::Dxf;
  if (ext == ".svg") return ExportFormat::Svg;
  if (ext == ".geojson" || ext == ".json") return ExportFormat::GeoJson;
  if (ext == ".kml") return ExportFormat::Kml;
  return std::nullopt;
}

const char* extensionOf(ExportFormat format) {
  switch (format) {
    case ExportFormat::Dxf:
      return ".dxf";
    case ExportFormat::Svg:
      return ".svg";
    case ExportFormat::GeoJson:
      return ".geojson";
    case ExportFormat::Kml:
      return ".kml";
  }
  return "";
}

std::optional<GridFactors> writeExport(ExportFormat format, const GroundTraverse& ground, const CourseList& list,
                                       Unit unit, const std::optional<GeoPlacement>& placement,
                                       const std::string& path) {
  switch (format) {
    case ExportFormat::Dxf:
      writeDxf(ground, list, unit, path);
      return std::nullopt;
    case ExportFormat::GeoJson:
    case ExportFormat::Kml:
      if (!placement) throw ExportError(kPositionNeeded);
      if (format == ExportFormat::GeoJson) return writeGeoJson(ground, unit, *placement, path);
      return writeKml(ground, unit, *placement, path);
    case ExportFormat::Svg:
      break;
  }
  throw ExportError("an SVG picture is drawn by the map's renderer");
}

}  // namespace quorvel
