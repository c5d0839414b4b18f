#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/lot_figure.h"
#include "export/dxf_export.h"
#include "export/dxf_labels.h"
#include "export/export_file.h"
#include "export_fixture.h"
#include "read_back.h"
#include "render/map_overlay.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::DxfContents;
using test::onLayer;
using test::readBack;
using test::Redrawn;
using test::TempDir;

// The polyline of each lot holds its first course's start and the end of
// every course after the point of beginning, in order, each vertex with
// the bulge of the course that leaves it (tan(delta / 4), positive turning
// left); the last end is left out when it is the first vertex.
void expectLotPolyline(const GroundLot& lot, const DxfContents::Polyline& p) {
  std::vector<const GroundCourse*> figure;
  for (const GroundCourse& c : lot.courses) {
    if (!c.tie) figure.push_back(&c);
  }
  // The next steps read figure[0], so a lot made of ties alone must not be passed here; the caller
  // filters those out.
  ASSERT_FALSE(figure.empty());
  EXPECT_EQ(p.layer, "BOUNDARY");
  EXPECT_EQ(p.flags & 1, 1) << "closed";
  std::vector<std::pair<GroundPoint, double>> expected;
  expected.push_back({figure[0]->start, 0});
  for (const GroundCourse* c : figure) {
    double bulge = 0;
    // For a quarter circle, delta 90, the bulge is tan(22.5 degrees) = 0.4142, positive for side
    // 'L' and negative otherwise.
    if (c->kind == CourseKind::Curve) bulge = (c->side == 'L' ? 1 : -1) * std::tan(c->delta * kGroundPi / 180 / 4);
    // The bulge goes on the vertex already in place before the course's end is added, because DXF
    // stores it with the vertex a segment starts from.
    expected.back().second = bulge;
    expected.push_back({c->end, 0});
  }
  const GroundPoint first = expected.front().first, last = expected.back().first;
  // A closed square collects five points and drops the last, leaving four. A lot that misses its
  // start keeps the last end. If neither its start nor its end is the point of beginning, that
  // point is added as one more vertex for the closing line to run through.
  if (std::hypot(first.east - last.east, first.north - last.north) < 1e-6)
    expected.pop_back();
  else if (std::hypot(first.east - lot.pointOfBeginning.east, first.north - lot.pointOfBeginning.north) > 1e-6 &&
           std::hypot(last.east - lot.pointOfBeginning.east, last.north - lot.pointOfBeginning.north) > 1e-6)
    expected.push_back({lot.pointOfBeginning, 0});
  ASSERT_EQ(p.vertices.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(p.vertices[i].x, expected[i].first.east, 0.001) << "vertex " << i;
    EXPECT_NEAR(p.vertices[i].y, expected[i].first.north, 0.001) << "vertex " << i;
    EXPECT_NEAR(p.vertices[i].bulge, expected[i].second, 0.001) << "vertex " << i;
  }
}

class DxfSample : public ::testing::TestWithParam<int> {};

TEST_P(DxfSample, ReadsBackAsTheGroundTraverse) {
  Redrawn r(GetParam());
  const GroundTraverse& g = r.ground();
  TempDir dir;
  const std::string path = dir.file("plat.dxf");
  writeDxf(g, r.list(), Unit::Feet, path);
  const DxfContents c = readBack(path);

  EXPECT_EQ(c.intVariables.at("$INSUNITS"), 2);  // feet
  for (const char* layer : {"BOUNDARY", "TIES", "MISCLOSURE", "LABELS"})
    EXPECT_NE(std::find(c.layers.begin(), c.layers.end(), layer), c.layers.end()) << layer;

  std::vector<const GroundLot*> withFigure;
  size_t ties = 0;
  for (const GroundLot& lot : g.lots) {
    bool figure = false;
    for (const GroundCourse& course : lot.courses) {
      figure = figure || !course.tie;
      ties += course.tie;
    }
    if (figure) withFigure.push_back(&lot);
  }
  ASSERT_EQ(c.polylines.size(), withFigure.size());
  for (size_t i = 0; i < withFigure.size(); ++i) expectLotPolyline(*withFigure[i], c.polylines[i]);

  EXPECT_EQ(onLayer(c.lines, "TIES").size() + onLayer(c.arcs, "TIES").size(), ties);

  // One misclosure line per lot that misses its point of beginning and that
  // no computed closing course closes, from its open end.
  const auto misclosures = onLayer(c.lines, "MISCLOSURE");
  size_t open = 0;
  for (const GroundLot& lot : g.lots) {
    if (lot.misclosure() < 1e-6 || closedByCourse(lot)) continue;
    ASSERT_LT(open, misclosures.size());
    const auto& v = misclosures[open++]->values;
    EXPECT_NEAR(v[0], lot.end.east, 0.001);
    EXPECT_NEAR(v[1], lot.end.north, 0.001);
    EXPECT_NEAR(v[2], lot.pointOfBeginning.east, 0.001);
    EXPECT_NEAR(v[3], lot.pointOfBeginning.north, 0.001);
  }
  EXPECT_EQ(misclosures.size(), open);

  const auto points = onLayer(c.points, "BOUNDARY");
  ASSERT_FALSE(points.empty());
  EXPECT_NEAR(points[0]->values[0], g.lots[0].pointOfBeginning.east, 0.001);
  EXPECT_NEAR(points[0]->values[1], g.lots[0].pointOfBeginning.north, 0.001);

  // Every text on LABELS: a call, a course number or POB.
  EXPECT_EQ(onLayer(c.texts, "LABELS").size(), c.texts.size());
  EXPECT_GE(c.texts.size(), 2 * (g.lots[0].courses.size()));
}

// Range leaves out its end value, hence the + 1; samples are numbered from 1.
INSTANTIATE_TEST_SUITE_P(Samples, DxfSample, ::testing::Range(1, kSampleCount + 1));

TEST(Dxf, SampleOneTiesLabelsAndUnits) {
  Redrawn r(1);
  TempDir dir;
  const std::string path = dir.file("one.dxf");
  writeDxf(r.ground(), r.list(), Unit::Meters, path);
  const DxfContents c = readBack(path);
  EXPECT_EQ(c.intVariables.at("$INSUNITS"), 6);  // metres
  // The first row, S 1000 to the point of beginning, is the only tie.
  const auto ties = onLayer(c.lines, "TIES");
  ASSERT_EQ(ties.size(), 1u);
  EXPECT_NEAR(ties[0]->values[0], 0, 1e-9);
  EXPECT_NEAR(ties[0]->values[3], -1000, 1e-9);
  bool call = false, pob = false;
  for (const auto& t : c.texts) {
    // "%%d" is the DXF control code for the degree sign. The length stays 1000.00 under Meters:
    // the unit changes the suffix and the header variable but does not convert the figures.
    call = call || t.text == "N 45%%d00'00\" E 1000.00 m";
    pob = pob || t.text == "POB";
  }
  EXPECT_TRUE(call);
  EXPECT_TRUE(pob);
  // The closing curve of radius 700 is part of the boundary: one vertex
  // carries its bulge, negative or positive by its side (left: positive).
  const auto& ring = c.polylines.at(0).vertices;
  // In a closed polyline the last vertex's bulge shapes the segment back to the first vertex, so
  // the closing curve is found there.
  EXPECT_GT(ring.back().bulge, 0);

  writeDxf(r.ground(), r.list(), Unit::Other, path);
  EXPECT_EQ(readBack(path).intVariables.at("$INSUNITS"), 0);  // unitless
}

// The drawing of a table in feet, read back.
DxfContents drawingOf(const CourseTable& table) {
  Redrawn r(table);
  TempDir dir;
  const std::string path = dir.file("lot.dxf");
  writeDxf(r.ground(), r.list(), Unit::Feet, path);
  return readBack(path);
}

// A lot that misses its point of beginning is an open polyline along its
// courses, its misclosure a line on MISCLOSURE (the polyline was flagged
// closed, drawing the misclosure as a side of the boundary).
TEST(Dxf, OpenLotIsAnOpenPolylineBesideItsMisclosure) {
  const DxfContents c = drawingOf(test::tableOf({{"N", "", "", "", "", "400", "", "", "", ""},
                                                 {"E", "", "", "", "", "300", "", "", "", ""},
                                                 {"S", "", "", "", "", "400.40", "", "", "", ""},
                                                 {"W", "", "", "", "", "299.70", "", "", "", ""}}));
  ASSERT_EQ(c.polylines.size(), 1u);
  EXPECT_EQ(c.polylines[0].flags & 1, 0) << "open";
  const auto& v = c.polylines[0].vertices;
  ASSERT_EQ(v.size(), 5u);
  EXPECT_NEAR(v.back().x, 0.3, 1e-9);
  EXPECT_NEAR(v.back().y, -0.4, 1e-9);
  const auto misclosures = onLayer(c.lines, "MISCLOSURE");
  ASSERT_EQ(misclosures.size(), 1u);
  const double from_to[] = {0.3, -0.4, 0, 0};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(misclosures[0]->values[i], from_to[i], 1e-9) << i;
  // A lot closed by its "C" row has no misclosure line.
  CourseTable sample2;
  loadSample(2, sample2);
  EXPECT_TRUE(onLayer(drawingOf(sample2).lines, "MISCLOSURE").empty());
}

// The extents take in the arcs: the east side of a 1000 square bulges out
// on radius 1000 by its sagitta, 1000 - sqrt(1000^2 - 500^2) = 133.97 (the
// extents stopped at the arc's ends, x 1000), and the labels beside it.
TEST(Dxf, ExtentsTakeInTheArcsAndTheLabels) {
  const CourseTable table = test::tableOf({{"N", "", "", "", "", "1000", "", "", "", ""},
                                           {"E", "", "", "", "", "1000", "", "", "", ""},
                                           {"S", "", "", "", "", "", "1000", "1000", "R", ""},
                                           {"W", "", "", "", "", "1000", "", "", "", ""}});
  const DxfContents c = drawingOf(table);
  const std::vector<double> lo = c.vectorVariables.at("$EXTMIN"), hi = c.vectorVariables.at("$EXTMAX");
  Redrawn r(table);
  const DxfLabels labels = dxfLabels(r.ground(), r.list(), Unit::Feet, dxfTextHeight(2000 - std::sqrt(750000.0)));
  ASSERT_FALSE(labels.texts.empty());
  EXPECT_NEAR(hi[0], std::max(2000 - std::sqrt(750000.0), labels.maxEast), 1e-9);
  EXPECT_NEAR(hi[1], std::max(1000.0, labels.maxNorth), 1e-9);
  EXPECT_NEAR(lo[0], std::min(0.0, labels.minEast), 1e-9);
  EXPECT_NEAR(lo[1], std::min(0.0, labels.minNorth), 1e-9);
  // The call of the curve stands outside it, beyond its bulge: the east
  // side of the extents is the label's (it was cut off at the drawing).
  EXPECT_GT(labels.maxEast, 2000 - std::sqrt(750000.0));
}

// Reals are written with the digits the double holds and no more: N 45 E
// 1000 ends at 707.1067811865476 (dxflib's writer gave
// 707.1067811865475505, four digits of binary noise).
TEST(Dxf, RealsCarryNoBinaryNoise) {
  Redrawn r(1);
  TempDir dir;
  const std::string path = dir.file("one.dxf");
  writeDxf(r.ground(), r.list(), Unit::Feet, path);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\n707.1067811865476\n"), std::string::npos);
  EXPECT_EQ(text.str().find("707.1067811865475505"), std::string::npos);
  EXPECT_NE(text.str().find("\n-1000.0\n"), std::string::npos);  // a whole number keeps one decimal
}

// A tie curve is an ARC from its first angle counterclockwise to its second:
// the curve's own central angle, whichever way it turns, never the rest of
// the circle.
TEST(Dxf, TieCurvesAreTheirOwnArcs) {
  for (const char* side : {"L", "R"}) {
    // A curve of radius 300 on a chord of 400 bearing N 45 E, then the point
    // of beginning, then a lot.
    CourseTable t = test::tableOf({{"N", "45", "", "", "E", "", "400", "300", side, "B"},
                                   {"N", "", "", "", "", "100", "", "", "", ""},
                                   {"E", "", "", "", "", "100", "", "", "", ""},
                                   {"", "", "", "", "", "", "", "", "", "C"}});
    Redrawn r(t);
    TempDir dir;
    const std::string path = dir.file("tie.dxf");
    writeDxf(r.ground(), r.list(), Unit::Feet, path);
    const DxfContents contents = readBack(path);
    const auto arcs = onLayer(contents.arcs, "TIES");
    ASSERT_EQ(arcs.size(), 1u) << side;
    const double sweep = std::fmod(arcs[0]->values[4] - arcs[0]->values[3] + 360.0, 360.0);
    // delta = 2 asin(200 / 300) = 83.62 degrees
    EXPECT_NEAR(sweep, 2 * std::asin(200.0 / 300.0) * 180 / kGroundPi, 1e-6) << side;
    // A curve turning left has its centre left of the chord and bulges out
    // to the right, and the other way round (the chord runs north-east from
    // the start, at the origin).
    const double mid = (arcs[0]->values[3] + sweep / 2) * kGroundPi / 180;
    const double me = arcs[0]->values[0] + 300 * std::cos(mid), mn = arcs[0]->values[1] + 300 * std::sin(mid);
    const double across = mn - me;  // north-west of the chord's line is positive
    EXPECT_EQ(across > 0, std::string(side) == "R") << side;
  }
}

TEST(Dxf, UnwritableFolderFailsAndLeavesNothing) {
  Redrawn r(2);
  TempDir dir;
  // The missing folders must not be created on the way to the error, or the folder listing below
  // would not be empty.
  EXPECT_THROW(writeDxf(r.ground(), r.list(), Unit::Feet, dir.file("no/such/folder/x.dxf")), ExportError);
  EXPECT_TRUE(dir.names().empty());
}

TEST(Dxf, TextHeightRoundsToAFewSteps) {
  // The first three heights are an eightieth of the argument, as in 1600 / 80 = 20. An extent of
  // zero still gives 1, so the text keeps a height.
  EXPECT_EQ(dxfTextHeight(1600), 20);
  EXPECT_EQ(dxfTextHeight(800), 10);
  EXPECT_EQ(dxfTextHeight(200), 2.5);
  EXPECT_EQ(dxfTextHeight(0), 1);
}

}  // namespace
}  // namespace quorvel
