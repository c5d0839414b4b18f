#include "export/sheet_export.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "export/dxf_export.h"
#include "export/dxf_sections.h"
#include "export/export_file.h"
#include "export/export_format.h"
#include "export/geo_export.h"
#include "sheet/sheet_texts.h"

namespace quorvel {

namespace {

using namespace quorvel::sheet;

constexpr char kOverlaps[] = "OVERLAPS";
constexpr char kGaps[] = "GAPS";
constexpr int kOverlapColour = 1;  // red
constexpr int kGapColour = 5;      // blue
// The descriptions' colours, in turn; neither red nor blue, which the
// overlaps and gaps wear.
constexpr int kDeedColours[] = {3, 6, 30, 4, 2, 8, 150, 210, 40, 94};

const char* unitSymbolOf(Unit unit) { return unit == Unit::Meters ? "m" : "ft"; }

Piece lotPiece(const PlacedLot& lot) {
  Piece p;
  p.outline.assign(lot.outline.begin(), lot.outline.empty() ? lot.outline.end() : lot.outline.end() - 1);
  // Counterclockwise, still from the lot's first vertex.
  if (signedArea(p.outline) < 0 && !p.outline.empty()) std::reverse(p.outline.begin() + 1, p.outline.end());
  p.box = lot.box;
  return p;
}

void writeText(DL_Dxf& dxf, DL_WriterA& dw, GroundPoint at, double height, const std::string& layer,
               const std::string& text) {
  dxf.writeText(
      dw,
      DL_TextData(at.east, at.north, 0.0, at.east, at.north, 0.0, height, 1.0, 0, 1, 2, dxfText(text), "Standard", 0.0),
      dxfOn(layer));
}

void writeRing(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<GroundPoint>& ring, const std::string& layer) {
  if (ring.size() < 2) return;
  dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(ring.size()), 0, 0, 1), dxfOn(layer));
  for (GroundPoint p : ring) dxf.writeVertex(dw, DL_VertexData(p.east, p.north, 0.0, 0.0));
  dxf.writePolylineEnd(dw);
}

// An area as the drawing writes it: "340.00 sq ft".
std::string areaLabel(double area, Unit unit) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f %s", area, unit == Unit::Meters ? "sq m" : "sq ft");
  return buf;
}

// Twice the signed area of a ring of longitudes and latitudes taken as a
// plane, counterclockwise positive.
double planarTurn(const std::vector<LonLat>& ring) {
  double sum = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i) sum += ring[i].lon * ring[i + 1].lat - ring[i + 1].lon * ring[i].lat;
  return sum;
}

// A ring on the earth, closed, turning as asked (exterior rings
// counterclockwise, holes clockwise) from its first point, its longitudes
// without a jump.
std::vector<LonLat> projected(const GeoProjector& projector, const std::vector<GroundPoint>& ring, bool exterior) {
  std::vector<LonLat> out;
  for (GroundPoint p : ring) {
    LonLat q = projector.toLonLat(p);
    if (!out.empty()) {
      const double prev = out.back().lon;
      while (q.lon - prev > 180) q.lon -= 360;
      while (q.lon - prev < -180) q.lon += 360;
    }
    out.push_back(q);
  }
  if (out.empty()) return out;
  if (out.front().lon != out.back().lon || out.front().lat != out.back().lat) out.push_back(out.front());
  if (out.size() > 3 && (planarTurn(out) > 0) != exterior) std::reverse(out.begin() + 1, out.end() - 1);
  return out;
}

nlohmann::json ringJson(const std::vector<LonLat>& ring) {
  nlohmann::json out = nlohmann::json::array();
  for (const LonLat& p : ring) out.push_back({p.lon, p.lat});
  return out;
}

// A Polygon of the outline and its holes; across the antimeridian a
// MultiPolygon of the outline's two sides (its holes, which a lot of the
// program never has, left out there).
nlohmann::json geometryJson(const GeoProjector& projector, const Piece& piece) {
  const std::vector<LonLat> outline = projected(projector, piece.outline, true);
  const auto parts = splitAtAntimeridian(outline);
  if (parts.size() == 1) {
    nlohmann::json rings = nlohmann::json::array({ringJson(parts[0])});
    for (const auto& hole : piece.holes) rings.push_back(ringJson(projected(projector, hole, false)));
    return {{"type", "Polygon"}, {"coordinates", rings}};
  }
  nlohmann::json polygons = nlohmann::json::array();
  for (const auto& part : parts) polygons.push_back(nlohmann::json::array({ringJson(part)}));
  return {{"type", "MultiPolygon"}, {"coordinates", polygons}};
}

}  // namespace

std::vector<std::string> sheetLayerNames(const SheetLayout& layout) {
  std::vector<std::string> out;
  std::set<std::string> taken = {"0", kOverlaps, kGaps};
  for (const PlacedDeed& d : layout.deeds) {
    std::string name;
    for (char c : fileBaseName(d.file)) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '$';
      name += kept ? c : '_';
    }
    if (name.empty()) name = "DESCRIPTION";
    std::string unique = name;
    for (int n = 2; taken.count(unique); ++n) unique = name + "_" + std::to_string(n);
    taken.insert(unique);
    out.push_back(unique);
  }
  return out;
}

std::string sheetDxfBytes(const SheetLayout& layout, const SheetReport& report) {
  const std::vector<std::string> names = sheetLayerNames(layout);
  Box all;
  for (const PlacedDeed& d : layout.deeds) {
    if (d.drawn) all.add(d.box);
  }
  const double height = dxfTextHeight(all.empty ? 0 : std::max(all.maxEast - all.minEast, all.maxNorth - all.minNorth));
  std::vector<DxfLayer> layers;
  for (size_t i = 0; i < names.size(); ++i)
    layers.push_back({names[i], kDeedColours[i % (sizeof kDeedColours / sizeof kDeedColours[0])]});
  layers.push_back({kOverlaps, kOverlapColour});
  layers.push_back({kGaps, kGapColour});

  return dxfDrawingBytes([&](DL_Dxf& dxf, DL_WriterA& dw) {
    writeDxfHeader(dxf, dw, layout.unit, DxfExtent{all.minEast, all.minNorth, all.maxEast, all.maxNorth}, height);
    writeDxfTables(dxf, dw, height, layers);
    writeDxfBlocks(dxf, dw);
    dw.sectionEntities();
    for (size_t i = 0; i < layout.deeds.size(); ++i) {
      const PlacedDeed& d = layout.deeds[i];
      if (!d.drawn) continue;
      for (const PlacedLot& lot : d.lots) {
        if (lot.ring.size() < 2) continue;
        dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(lot.ring.size()), 0, 0, 1), dxfOn(names[i]));
        for (const FigureVertex& v : lot.ring) dxf.writeVertex(dw, DL_VertexData(v.at.east, v.at.north, 0.0, v.bulge));
        dxf.writePolylineEnd(dw);
        std::string label = fileBaseName(d.file);
        if (d.lots.size() > 1) label += " lot " + std::to_string(lot.number);
        const GroundPoint at = pieceLabelPoint(lotPiece(lot));
        writeText(dxf, dw, at, height, names[i], label);
        writeText(dxf, dw, {at.east, at.north - 1.5 * height}, 0.8 * height, names[i],
                  areaLabel(lot.area, layout.unit));
      }
    }
    auto piece = [&](const Piece& p, const char* layer) {
      writeRing(dxf, dw, p.outline, layer);
      for (const auto& hole : p.holes) writeRing(dxf, dw, hole, layer);
      writeText(dxf, dw, pieceLabelPoint(p), 0.8 * height, layer, areaLabel(p.area, layout.unit));
    };
    for (const Overlap& o : report.overlaps) piece(o.piece, kOverlaps);
    for (const SheetGap& g : report.gaps) piece(g.piece, kGaps);
    dw.sectionEnd();
  });
}

std::string sheetGeoJsonText(const SheetLayout& layout, const SheetReport& report, const GeoPlacement& placement) {
  GroundPoint anchor;
  for (const PlacedDeed& d : layout.deeds) {
    if (d.drawn && !d.lots.empty() && !d.lots.front().corners.empty()) {
      anchor = d.lots.front().corners.front();
      break;
    }
  }
  const GeoProjector projector(placement, layout.unit, anchor);
  const char* unit = unitSymbolOf(layout.unit);
  auto rounded = [](double v) { return std::round(v * 100) / 100; };
  nlohmann::json features = nlohmann::json::array();
  for (const PlacedDeed& d : layout.deeds) {
    if (!d.drawn) continue;
    for (const PlacedLot& lot : d.lots) {
      if (lot.outline.size() < 4) continue;
      features.push_back(
          {{"type", "Feature"},
           {"geometry", geometryJson(projector, lotPiece(lot))},
           {"properties",
            {{"kind", "lot"}, {"file", d.file}, {"lot", lot.number}, {"unit", unit}, {"area", rounded(lot.area)}}}});
    }
  }
  auto lotJson = [&](const LotRef& l) {
    return nlohmann::json{{"file", layout.deeds[static_cast<size_t>(l.deed)].file}, {"lot", l.lot}};
  };
  for (const Overlap& o : report.overlaps) {
    features.push_back({{"type", "Feature"},
                        {"geometry", geometryJson(projector, o.piece)},
                        {"properties",
                         {{"kind", "overlap"},
                          {"a", lotJson(o.a)},
                          {"b", lotJson(o.b)},
                          {"unit", unit},
                          {"area", rounded(o.piece.area)}}}});
  }
  for (const SheetGap& g : report.gaps) {
    features.push_back({{"type", "Feature"},
                        {"geometry", geometryJson(projector, g.piece)},
                        {"properties", {{"kind", "gap"}, {"unit", unit}, {"area", rounded(g.piece.area)}}}});
  }
  return nlohmann::json{{"type", "FeatureCollection"}, {"features", features}}.dump() + "\n";
}

void writeSheetExport(const std::string& path, const SheetLayout& layout, const SheetReport& report,
                      const std::optional<GeoPlacement>& placement) {
  const std::optional<ExportFormat> format = formatFromPath(path);
  if (format == ExportFormat::Dxf) {
    writeExportFile(path, sheetDxfBytes(layout, report));
  } else if (format == ExportFormat::GeoJson) {
    if (!placement) throw ExportError(kSheetPositionNeeded);
    writeExportFile(path, sheetGeoJsonText(layout, report, *placement));
  } else {
    throw ExportError("a sheet is exported as DXF or GeoJSON: name the file .dxf or .geojson");
  }
}

}  // namespace quorvel
