#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/export_file.h"
#include "export/sheet_export.h"
#include "export_fixture.h"
#include "read_back.h"
#include "sheet/sheet_fixture.h"

namespace quorvel {
namespace {

using namespace quorvel::sheet;
using test::blockPoint;

// The block with B's first course 2 ft long (340 sq ft over D) and C's
// third course half a foot short, closed by a "C" row (a gap of 37.5 sq ft
// between A and C).
struct FaultyBlock {
  SheetLayout layout;
  SheetReport report;
  FaultyBlock() {
    layout = layOut(test::oldDeedsSheet(), test::blockDeeds(test::oldDeedsBlock()));
    report = reportSheet(layout);
  }
};

bool near(double e, double n, GroundPoint p) { return std::hypot(e - p.east, n - p.north) < 1e-6; }

TEST(SheetExport, DxfHasALayerPerDescriptionAndTheOverlapsAndGapsOnTheirOwn) {
  const FaultyBlock f;
  ASSERT_EQ(f.report.overlaps.size(), 1u);
  ASSERT_EQ(f.report.gaps.size(), 1u);
  test::TempDir dir;
  const std::string path = dir.file("block.dxf");
  writeSheetExport(path, f.layout, f.report, std::nullopt);
  const test::DxfContents c = test::readBack(path);
  EXPECT_EQ(c.layers, (std::vector<std::string>{"0", "A", "B", "C", "D", "OVERLAPS", "GAPS"}));
  EXPECT_EQ(c.intVariables.at("$INSUNITS"), 2);  // feet

  std::map<std::string, std::vector<const test::DxfContents::Polyline*>> byLayer;
  for (const auto& p : c.polylines) byLayer[p.layer].push_back(&p);
  for (const char* layer : {"A", "B", "C", "D"}) {
    ASSERT_EQ(byLayer[layer].size(), 1u) << layer;
    EXPECT_EQ(byLayer[layer][0]->flags & 1, 1) << "closed";
    EXPECT_EQ(byLayer[layer][0]->vertices.size(), 4u) << layer;
  }
  // B's lot from its point of beginning, its long first course and all.
  const auto& b = byLayer["B"][0]->vertices;
  EXPECT_TRUE(near(b[0].x, b[0].y, blockPoint(0, 150)));
  EXPECT_TRUE(near(b[1].x, b[1].y, blockPoint(92, 150)));
  ASSERT_EQ(byLayer["OVERLAPS"].size(), 1u);
  const auto& o = byLayer["OVERLAPS"][0]->vertices;
  ASSERT_EQ(o.size(), 4u);
  for (GroundPoint corner : {blockPoint(90, 150), blockPoint(92, 150), blockPoint(92, 320), blockPoint(90, 320)}) {
    EXPECT_TRUE(std::any_of(o.begin(), o.end(), [&](const DL_VertexData& v) { return near(v.x, v.y, corner); }));
  }
  ASSERT_EQ(byLayer["GAPS"].size(), 1u);
  EXPECT_EQ(byLayer["GAPS"][0]->vertices.size(), 3u);

  std::vector<std::string> overlapTexts, gapTexts, aTexts;
  for (const auto* t : test::onLayer(c.texts, "OVERLAPS")) overlapTexts.push_back(t->text);
  for (const auto* t : test::onLayer(c.texts, "GAPS")) gapTexts.push_back(t->text);
  for (const auto* t : test::onLayer(c.texts, "A")) aTexts.push_back(t->text);
  EXPECT_EQ(overlapTexts, std::vector<std::string>{"340.00 sq ft"});
  EXPECT_EQ(gapTexts, std::vector<std::string>{"37.50 sq ft"});
  EXPECT_EQ(aTexts, (std::vector<std::string>{"a", "13500.00 sq ft"}));
  // Each text inside its figure.
  const auto* gapText = test::onLayer(c.texts, "GAPS")[0];
  EXPECT_TRUE(pieceContains(f.report.gaps[0].piece, {gapText->values[0], gapText->values[1]}));
}

TEST(SheetExport, CurvesStayArcsInTheDrawing) {
  // A 100 ft square whose east side bulges out on a radius of 100 ft.
  Sheet s;
  s.entries = {test::placedAt("curved lot (1).map", 0, 0)};
  const SheetLayout layout = layOut(s, {deedFromTable(test::curvedSquareTable(), Unit::Feet, Unit::Feet)});
  const SheetReport report = reportSheet(layout);
  EXPECT_EQ(sheetLayerNames(layout), std::vector<std::string>{"CURVED_LOT__1_"});
  test::TempDir dir;
  writeSheetExport(dir.file("curve.dxf"), layout, report, std::nullopt);
  const test::DxfContents c = test::readBack(dir.file("curve.dxf"));
  ASSERT_EQ(c.polylines.size(), 1u);
  const auto& v = c.polylines[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // Walking south the curve turns right: clockwise, a negative bulge of
  // tan(60° / 4).
  EXPECT_NEAR(v[2].bulge, -std::tan(15 * 3.14159265358979323846 / 180), 1e-9);
}

TEST(SheetExport, LayerNamesAreUniqueAndFitForDxf) {
  SheetLayout layout;
  for (const char* file : {"deeds/a.map", "A.txt", "overlaps.map", "lot 7;x.map", ".map", "b.c.map"}) {
    PlacedDeed d;
    d.file = file;
    layout.deeds.push_back(d);
  }
  EXPECT_EQ(sheetLayerNames(layout), (std::vector<std::string>{"A", "A_2", "OVERLAPS_2", "LOT_7_X", "_MAP", "B_C"}));
}

TEST(SheetExport, GeoJsonHasAFeaturePerLotOverlapAndGap) {
  const FaultyBlock f;
  GeoPlacement at;
  at.lon = -78.6382;
  at.lat = 35.7796;
  const nlohmann::json j = nlohmann::json::parse(sheetGeoJsonText(f.layout, f.report, at));
  EXPECT_EQ(j["type"], "FeatureCollection");
  const auto& features = j["features"];
  ASSERT_EQ(features.size(), 6u);
  std::vector<std::string> kinds;
  for (const auto& feature : features) kinds.push_back(feature["properties"]["kind"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"lot", "lot", "lot", "lot", "overlap", "gap"}));
  EXPECT_EQ(features[1]["properties"],
            nlohmann::json::parse(R"({"kind": "lot", "file": "b.map", "lot": 1, "unit": "ft", "area": 15470.0})"));
  EXPECT_EQ(features[4]["properties"], nlohmann::json::parse(R"({"kind": "overlap", "a": {"file": "b.map", "lot": 1},
                                      "b": {"file": "d.map", "lot": 1}, "unit": "ft", "area": 340.0})"));
  EXPECT_EQ(features[5]["properties"], nlohmann::json::parse(R"({"kind": "gap", "unit": "ft", "area": 37.5})"));
  // A's point of beginning lands on the position; on the ellipsoid each
  // figure keeps its area (square feet in square metres).
  EXPECT_NEAR(features[0]["geometry"]["coordinates"][0][0][0].get<double>(), at.lon, 1e-12);
  EXPECT_NEAR(features[0]["geometry"]["coordinates"][0][0][1].get<double>(), at.lat, 1e-12);
  const double m2 = 0.3048 * 0.3048;
  const double areas[] = {90 * 150, 91 * 170, 110 * 150 - 37.5, 110 * 170, 340, 37.5};
  for (size_t k = 0; k < 6; ++k) {
    const auto& ring = features[k]["geometry"]["coordinates"][0];
    EXPECT_EQ(features[k]["geometry"]["type"], "Polygon");
    // The ellipsoid's area sums terms as large as the strip down to the
    // equator: a ten-thousandth of a square metre is its rounding.
    EXPECT_NEAR(test::geodesicArea(ring), areas[k] * m2, std::max(areas[k] * m2 * 1e-6, 1e-4)) << kinds[k];
  }
}

TEST(SheetExport, WhatCannotBeWrittenSaysWhyAndLeavesNothing) {
  const FaultyBlock f;
  test::TempDir dir;
  struct Case {
    std::string path, message;
    bool placed;
  };
  const Case cases[] = {
      {dir.file("block.kml"), "a sheet is exported as DXF or GeoJSON: name the file .dxf or .geojson", true},
      {dir.file("block.geojson"), kSheetPositionNeeded, false},
      {dir.file("no/such/folder/block.dxf"), "cannot write '" + dir.file("no/such/folder/block.dxf") + "'", true},
  };
  GeoPlacement at;
  for (const Case& c : cases) {
    try {
      writeSheetExport(c.path, f.layout, f.report, c.placed ? std::optional<GeoPlacement>(at) : std::nullopt);
      ADD_FAILURE() << c.path;
    } catch (const ExportError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
  }
  EXPECT_TRUE(dir.names().empty());
}

}  // namespace
}  // namespace quorvel
