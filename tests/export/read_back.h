// Exports read back with the libraries that wrote them: what dxflib's
// reader finds in a DXF file, and the area of a GeoJSON ring on the
// ellipsoid from PROJ's geodesic routines.
#pragma once

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <geodesic.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quorvel::test {

// What dxflib's reader finds in a file.
struct DxfContents : DL_CreationAdapter {
  struct Polyline {
    std::string layer;
    int flags = 0;
    std::vector<DL_VertexData> vertices;
  };
  struct Entity {
    std::string layer;
    std::vector<double> values;
    std::string text;
  };
  std::vector<Polyline> polylines;
  std::vector<Entity> lines, arcs, points, texts;
  std::map<std::string, int> intVariables;
  std::map<std::string, std::vector<double>> vectorVariables;
  std::vector<std::string> layers;

  std::string layer() { return getAttributes().getLayer(); }
  void addLayer(const DL_LayerData& d) override { layers.push_back(d.name); }
  void addPolyline(const DL_PolylineData& d) override { polylines.push_back({layer(), d.flags, {}}); }
  void addVertex(const DL_VertexData& v) override {
    if (!polylines.empty()) polylines.back().vertices.push_back(v);
  }
  void addLine(const DL_LineData& d) override { lines.push_back({layer(), {d.x1, d.y1, d.x2, d.y2}, ""}); }
  void addArc(const DL_ArcData& d) override {
    arcs.push_back({layer(), {d.cx, d.cy, d.radius, d.angle1, d.angle2}, ""});
  }
  void addPoint(const DL_PointData& d) override { points.push_back({layer(), {d.x, d.y}, ""}); }
  void addText(const DL_TextData& d) override { texts.push_back({layer(), {d.ipx, d.ipy, d.angle}, d.text}); }
  void setVariableInt(const std::string& key, int value, int) override { intVariables[key] = value; }
  void setVariableVector(const std::string& key, double v1, double v2, double v3, int) override {
    vectorVariables[key] = {v1, v2, v3};
  }
};

inline DxfContents readBack(const std::string& path) {
  DxfContents c;
  DL_Dxf dxf;
  EXPECT_TRUE(dxf.in(path, &c)) << path;
  return c;
}

inline std::vector<const DxfContents::Entity*> onLayer(const std::vector<DxfContents::Entity>& all,
                                                       const std::string& layer) {
  std::vector<const DxfContents::Entity*> out;
  for (const auto& e : all) {
    if (e.layer == layer) out.push_back(&e);
  }
  return out;
}

// The polygon's area on the WGS 84 ellipsoid, square metres, from PROJ's
// geodesic routines. The ring is closed: its last point repeats the first.
inline double geodesicArea(const nlohmann::json& ring) {
  geod_geodesic g;
  geod_init(&g, 6378137.0, 1 / 298.257223563);
  std::vector<double> lats, lons;
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    lons.push_back(ring[i][0].get<double>());
    lats.push_back(ring[i][1].get<double>());
  }
  double area = 0, perimeter = 0;
  geod_polygonarea(&g, lats.data(), lons.data(), static_cast<int>(lats.size()), &area, &perimeter);
  return area;
}

}  // namespace quorvel::test
