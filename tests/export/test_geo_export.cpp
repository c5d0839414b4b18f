#include <geodesic.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "export/export_file.h"
#include "export/export_format.h"
#include "export/geo_export.h"
#include "export_fixture.h"
#include "read_back.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using test::geodesicArea;
using test::Redrawn;
using test::TempDir;

constexpr double kFoot = 0.3048;

// The outer rings of a feature's Polygon, or of each part of its
// MultiPolygon (a lot across the antimeridian).
std::vector<nlohmann::json> rings(const nlohmann::json& feature) {
  const auto& g = feature.at("geometry");
  std::vector<nlohmann::json> out;
  if (g.at("type") == "Polygon") {
    out.push_back(g.at("coordinates").at(0));
  } else {
    EXPECT_EQ(g.at("type"), "MultiPolygon");
    for (const auto& polygon : g.at("coordinates")) out.push_back(polygon.at(0));
  }
  return out;
}

// The document is parsed into memory before the TempDir is destroyed, so the result does not
// depend on the file.
nlohmann::json exported(int sample, Unit unit, const GeoPlacement& at) {
  Redrawn r(sample);
  TempDir dir;
  const std::string path = dir.file("plat.geojson");
  writeExport(ExportFormat::GeoJson, r.ground(), r.list(), unit, at, path);
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

GeoPlacement lonLat(double lon, double lat, double rotate = 0) {
  GeoPlacement p;
  p.lon = lon;
  p.lat = lat;
  p.rotate = rotate;
  return p;
}

// Takes north before east, in the coordinate system's own unit, unlike lonLat, which takes the
// eastward value first.
GeoPlacement projected(int epsg, double north, double east, double rotate = 0) {
  GeoPlacement p;
  p.kind = GeoPlacement::Kind::Projected;
  p.epsg = epsg;
  p.north = north;
  p.east = east;
  p.rotate = rotate;
  return p;
}

struct Placed {
  const char* name;
  GeoPlacement at;
  Unit unit;
};

// gtest finds this by its name and prints the case as a word instead of raw bytes.
void PrintTo(const Placed& p, std::ostream* os) { *os << p.name; }

class GeoJsonOnTheEarth : public ::testing::TestWithParam<Placed> {};

// Every lot of every sample: the polygon's geodesic area equals the lot's
// area to 0.1 %, the ring turns counterclockwise and, for the first lot,
// starts on the given position.
TEST_P(GeoJsonOnTheEarth, AreaAndPosition) {
  const Placed& c = GetParam();
  // Metres in one deed unit; areas need it squared.
  const double unitMetres = c.unit == Unit::Meters ? 1.0 : kFoot;
  for (int k = 1; k <= kSampleCount; ++k) {
    Redrawn r(k);
    const nlohmann::json doc = exported(k, c.unit, c.at);
    ASSERT_EQ(doc.at("type"), "FeatureCollection");
    for (const auto& feature : doc.at("features")) {
      const int lot = feature.at("properties").at("lot").get<int>();
      // The "lot" property counts from 1 and the vector from 0. Looking the lot up by this number,
      // not by the feature's place in the list, keeps the pairing right where a lot has no
      // feature.
      const GroundLot& ground = r.ground().lots.at(static_cast<size_t>(lot - 1));
      double area = 0;
      for (const auto& ring : rings(feature)) {
        EXPECT_EQ(ring.front(), ring.back());
        for (const auto& p : ring) EXPECT_LE(std::fabs(p[0].get<double>()), 180.0);
        // A lot cut at the antimeridian comes as two rings, and only their sum matches the lot's
        // area. Were either ring to turn clockwise, its area would be subtracted.
        area += geodesicArea(ring);
      }
      EXPECT_GT(area, 0) << "sample " << k << " lot " << lot << ": counterclockwise";
      // The tolerance is a thousandth of the lot's own area, so small and large lots are held to
      // the same relative precision.
      EXPECT_NEAR(area, ground.area() * unitMetres * unitMetres, ground.area() * unitMetres * unitMetres * 1e-3)
          << "sample " << k << " lot " << lot;
      // The property stays in square deed units, without the conversion to square metres used
      // above.
      EXPECT_NEAR(feature.at("properties").at("area").get<double>(), ground.area(), 0.01);
    }
    // Sample 6 opens with a lot made of ties alone, which has no figure to start on the given
    // position.
    if (k <= 5) {
      const nlohmann::json first = rings(doc.at("features").at(0)).at(0).at(0);
      // A projected placement gives no longitude or latitude to compare directly; the state plane
      // test below checks one such position.
      if (c.at.kind == GeoPlacement::Kind::LonLat) {
        EXPECT_NEAR(first[0].get<double>(), c.at.lon, 1e-9) << "sample " << k;
        EXPECT_NEAR(first[1].get<double>(), c.at.lat, 1e-9) << "sample " << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, GeoJsonOnTheEarth,
                         ::testing::Values(Placed{"Raleigh", lonLat(-78.6382, 35.7796), Unit::Feet},
                                           Placed{"NullIsland", lonLat(0, 0), Unit::Feet},
                                           Placed{"SydneyTurned", lonLat(151.2093, -33.8688, 12.5), Unit::Meters},
                                           Placed{"DatelineFarNorth", lonLat(179.9999, 71.5, -3), Unit::Feet},
                                           Placed{"NorthCarolinaStatePlaneFeet", projected(2264, 700000, 2000000, 1.25),
                                                  Unit::Feet},
                                           Placed{"Utm17Metres", projected(32617, 3960000, 712000), Unit::Meters}));

TEST(GeoJson, LotAcrossTheAntimeridianIsCutInTwo) {
  // Sample 2 runs 1160 ft east and 1645 ft south of its point of beginning,
  // placed 100 ft west of 180 degrees on the equator: it lies on both sides.
  const double lon = 180 - 100 * kFoot / 111319.49;
  const nlohmann::json doc = exported(2, Unit::Feet, lonLat(lon, 0));
  const auto& g = doc.at("features").at(0).at("geometry");
  ASSERT_EQ(g.at("type"), "MultiPolygon");
  ASSERT_EQ(g.at("coordinates").size(), 2u);
  // The part west of the line comes first, with longitudes near 180; the other part continues near
  // -180 instead of passing 180.
  for (const auto& p : g.at("coordinates")[0].at(0)) EXPECT_GE(p[0].get<double>(), 179.99);
  for (const auto& p : g.at("coordinates")[1].at(0)) EXPECT_LE(p[0].get<double>(), -179.99);
  // Cutting must not move the ring's start: the first point is still the point of beginning.
  EXPECT_NEAR(g.at("coordinates")[0].at(0).at(0)[0].get<double>(), lon, 1e-9);
}

TEST(GeoJson, StatePlaneFirstVertexOnTheCentralMeridian) {
  // EPSG:2264 (North Carolina, US survey feet): easting 2,000,000 ftUS is the
  // central meridian, 79 degrees west; 700,000 ftUS north of the origin at
  // 33 45' N lies about 213.4 km further north, near 35.67 N.
  const nlohmann::json doc = exported(2, Unit::Feet, projected(2264, 700000, 2000000));
  const auto& first = doc.at("features").at(0).at("geometry").at("coordinates").at(0).at(0);
  EXPECT_NEAR(first[0].get<double>(), -79.0, 1e-9);
  EXPECT_NEAR(first[1].get<double>(), 35.673, 0.005);
}

TEST(GeoJson, PropertiesOfTheTwoLotsOfSampleFour) {
  // Lot 1: the 1000 x 1000 square from (1000, 500), closed by its "C" row
  // from (2000, 500): no misclosure, no precision, and the computed closing
  // course due west 1000 as its own item (it used to be given as a
  // misclosure of 1000 with the precision "1:3"). Lot 2: from the origin
  // (1000, 0) E 500, N 400 and closed to (1000, 500): a trapezoid 500 wide
  // between heights 500 and 400, 225,000 sq ft; its closing course runs
  // N 78 41 24 W (270 + atan(100 / 500)), sqrt(500^2 + 100^2) = 509.902.
  const nlohmann::json doc = exported(4, Unit::Feet, lonLat(-78, 36));
  const auto& f = doc.at("features");
  ASSERT_EQ(f.size(), 2u);
  const auto& a = f[0].at("properties");
  EXPECT_EQ(a.at("lot"), 1);
  EXPECT_EQ(a.at("unit"), "ft");
  EXPECT_DOUBLE_EQ(a.at("area").get<double>(), 1000000);
  EXPECT_DOUBLE_EQ(a.at("perimeter").get<double>(), 4000);
  EXPECT_EQ(a.at("misclosure").get<double>(), 0);
  EXPECT_TRUE(a.at("misclosure_bearing").is_null());
  EXPECT_TRUE(a.at("precision").is_null());
  EXPECT_TRUE(a.at("precision_ratio").is_null());
  EXPECT_EQ(a.at("closing_course"), "N 90\u00B000'00\" W 1,000.00 ft");
  EXPECT_EQ(a.at("closing_course_azimuth").get<double>(), 270);
  EXPECT_EQ(a.at("closing_course_length").get<double>(), 1000);
  const auto& b = f[1].at("properties");
  EXPECT_EQ(b.at("lot"), 2);
  EXPECT_DOUBLE_EQ(b.at("area").get<double>(), 225000);
  EXPECT_EQ(b.at("perimeter").get<double>(), 1409.902);
  EXPECT_EQ(b.at("misclosure").get<double>(), 0);
  EXPECT_TRUE(b.at("precision").is_null());
  EXPECT_EQ(b.at("closing_course"), "N 78\u00B041'24\" W 509.90 ft");
  EXPECT_EQ(b.at("closing_course_azimuth").get<double>(), 281.309932);
  EXPECT_EQ(b.at("closing_course_length").get<double>(), 509.902);
}

// An open lot: 300 x 400 whose last two sides leave its end 0.3 east and 0.4
// south of the point of beginning. The misclosure 0.5 is closed N 36 52 12 W
// (atan(0.3 / 0.4)), from the end back to the point of beginning; the
// precision 1,400.1 / 0.5 = 2,800.2 is rounded down, and beside its text it
// is a number (a reader takes "1:3" for a clock time). Numbers are written
// as the decimals they are rounded to: sample 2's area is 844281.08, not
// 844281.0800000001.
TEST(GeoJson, OpenLotGivesItsMisclosureBearingAndPrecisionAsANumber) {
  const CourseTable open = test::tableOf({{"N", "", "", "", "", "400", "", "", "", ""},
                                          {"E", "", "", "", "", "300", "", "", "", ""},
                                          {"S", "", "", "", "", "400.40", "", "", "", ""},
                                          {"W", "", "", "", "", "299.70", "", "", "", ""}});
  Redrawn r(open);
  TempDir dir;
  const std::string path = dir.file("open.geojson");
  writeExport(ExportFormat::GeoJson, r.ground(), r.list(), Unit::Feet, lonLat(-78, 36), path);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str());
  const auto& p = doc.at("features").at(0).at("properties");
  EXPECT_EQ(p.at("misclosure").get<double>(), 0.5);
  EXPECT_EQ(p.at("misclosure_bearing"), "N 36\u00B052'12\" W");
  EXPECT_EQ(p.at("precision"), "1:2,800");
  EXPECT_TRUE(p.at("precision_ratio").is_number_integer());
  EXPECT_EQ(p.at("precision_ratio").get<long long>(), 2800);
  EXPECT_TRUE(p.at("closing_course").is_null());
  EXPECT_NE(text.str().find("\"perimeter\":1400.1,"), std::string::npos) << text.str();

  const std::string two = dir.file("two.geojson");
  Redrawn sample2(2);
  writeExport(ExportFormat::GeoJson, sample2.ground(), sample2.list(), Unit::Feet, lonLat(-78, 36), two);
  std::ifstream in2(two);
  std::stringstream text2;
  text2 << in2.rdbuf();
  EXPECT_NE(text2.str().find("\"area\":844281.08,"), std::string::npos) << text2.str();
}

TEST(GeoProjector, RotationTurnsTheDeedsNorthOntoTheGrid) {
  geod_geodesic g;
  geod_init(&g, 6378137.0, 1 / 298.257223563);
  for (double rotate : {0.0, 90.0, -30.0, 7.5}) {
    // The third argument is the ground point that lands on the given position, so the deed's own
    // origin need not be at zero.
    GeoProjector projector(lonLat(-100, 40, rotate), Unit::Feet, {500, 200});
    const LonLat a = projector.toLonLat({500, 200});
    const LonLat b = projector.toLonLat({500, 1200});  // 1000 ft due north by the deed
    EXPECT_NEAR(a.lon, -100, 1e-12);
    EXPECT_NEAR(a.lat, 40, 1e-12);
    double distance = 0, az1 = 0, az2 = 0;
    // The azimuth at the first point runs clockwise from north within -180 to 180, so a rotation
    // of -30 can be compared as it stands. A rotation of 90 turns the deed's north due east.
    geod_inverse(&g, a.lat, a.lon, b.lat, b.lon, &distance, &az1, &az2);
    EXPECT_NEAR(distance, 304.8, 0.001) << rotate;
    EXPECT_NEAR(az1, rotate, 1e-4) << rotate;
  }
}

// On a system's grid the deed's ground distances and true bearings become
// grid figures at the point of beginning. A course 1000 ft due north of a
// point in North Carolina's State Plane system (US survey feet) east of its
// central meridian: laid down with the combined scale factor and the
// convergence, it is 304.8 m long on the ellipsoid and runs true north;
// laid down as it is (--ground, --grid-bearings) it is 1 / k too long (k the
// grid scale factor there, 0.99991) and runs along grid north, the
// convergence east of true north.
TEST(GeoProjector, GridFiguresFromGroundAndTrueOnes) {
  geod_geodesic g;
  geod_init(&g, 6378137.0, 1 / 298.257223563);
  struct Case {
    bool ground, gridBearings;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    GeoPlacement at = projected(2264, 735000, 2105000);
    at.ground = c.ground;
    at.gridBearings = c.gridBearings;
    GeoProjector projector(at, Unit::Feet, {0, 0});
    const GridFactors& f = projector.factors();
    EXPECT_TRUE(f.projected);
    EXPECT_NEAR(f.gridScale, 0.99991324, 1e-8);
    EXPECT_EQ(f.elevationFactor, 1);
    EXPECT_EQ(f.scaleApplied, !c.ground);
    EXPECT_EQ(f.convergenceApplied, !c.gridBearings);
    const LonLat a = projector.toLonLat({0, 0});
    const LonLat b = projector.toLonLat({0, 1000});
    double distance, az1, az2;
    geod_inverse(&g, a.lat, a.lon, b.lat, b.lon, &distance, &az1, &az2);
    EXPECT_NEAR(distance, c.ground ? 304.8 / f.gridScale : 304.8, 1e-4) << c.ground << c.gridBearings;
    // East of the central meridian (79 W) true north lies west of grid
    // north: the convergence is positive.
    EXPECT_NEAR(f.convergence, 0.2041, 1e-3);
    EXPECT_NEAR(az1, c.gridBearings ? f.convergence : 0.0, 2e-5) << c.ground << c.gridBearings;
  }
  // The elevation factor of 300 m above the ellipsoid, 6371000 / 6371300,
  // in the combined factor; metres on UTM zone 17, west of its central
  // meridian at 81 W: a negative convergence.
  GeoPlacement utm = projected(32617, 3950000, 400000);
  utm.elevation = 300;
  GeoProjector high(utm, Unit::Meters, {0, 0});
  EXPECT_NEAR(high.factors().elevationFactor, 6371000.0 / 6371300.0, 1e-12);
  EXPECT_NEAR(high.factors().combined, high.factors().gridScale * 6371000.0 / 6371300.0, 1e-12);
  EXPECT_LT(high.factors().convergence, 0);
  // Due north, along which the transverse Mercator's scale barely changes.
  const LonLat a = high.toLonLat({0, 0}), b = high.toLonLat({0, 1000});
  double distance, az1, az2;
  geod_inverse(&g, a.lat, a.lon, b.lat, b.lon, &distance, &az1, &az2);
  EXPECT_NEAR(distance, 1000 * 6371000.0 / 6371300.0, 1e-4);
  // What is left, a quarter of a second, is the curvature of a straight
  // grid line 100 km from the central meridian.
  EXPECT_NEAR(az1, 0, 1e-4);
}

// The description's feet may be US survey feet, 1200 / 3937 m: the export
// says so in the lots' unit and in the placement.
TEST(GeoProjector, SurveyFeetAreLongerByTwoPartsInAMillion) {
  geod_geodesic g;
  geod_init(&g, 6378137.0, 1 / 298.257223563);
  GeoPlacement at = lonLat(-100, 40);
  at.surveyFeet = true;
  GeoProjector projector(at, Unit::Feet, {0, 0});
  const LonLat a = projector.toLonLat({0, 0}), b = projector.toLonLat({0, 3937});
  double distance, az1, az2;
  geod_inverse(&g, a.lat, a.lon, b.lat, b.lon, &distance, &az1, &az2);
  EXPECT_NEAR(distance, 1200, 1e-5);
  EXPECT_TRUE(projector.factors().surveyFeet);
  EXPECT_FALSE(projector.factors().projected);
  const nlohmann::json doc = nlohmann::json::parse(geoJsonText({}, Unit::Feet, &projector.factors()));
  EXPECT_EQ(doc.at("placement").at("unit"), "ftUS");
  EXPECT_NE(doc.at("placement").at("text").get<std::string>().find("feet are US survey feet"), std::string::npos);
}

TEST(GeoProjector, RefusesWhatCannotBePlaced) {
  // Constructing the projector is enough to bring out the refusal; no point is converted. An empty
  // string means that nothing was thrown.
  auto message = [](const GeoPlacement& p, Unit u) {
    try {
      GeoProjector projector(p, u, {});
    } catch (const ExportError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(message(lonLat(0, 0), Unit::Other),
            "the unit Other has no length on the ground: choose Feet or Meters to export GeoJSON or KML");
  EXPECT_EQ(message(projected(999999, 0, 0), Unit::Feet), "unknown EPSG code EPSG:999999");
  EXPECT_EQ(message(projected(4326, 0, 0), Unit::Feet),
            "EPSG:4326 is not a projected coordinate system: give one with northings and eastings");
  // A valid placement goes through the same helper, which shows that the messages above come from
  // the bad input.
  EXPECT_EQ(message(projected(2264, 700000, 2000000), Unit::Feet), "");
}

// One call fails on an unknown EPSG code, the other because no position is given at all. In both
// the folder must stay empty, so a failure may not leave a started file behind.
TEST(GeoExport, FailureLeavesNoFile) {
  Redrawn r(2);
  TempDir dir;
  EXPECT_THROW(
      writeExport(ExportFormat::Kml, r.ground(), r.list(), Unit::Feet, projected(999999, 0, 0), dir.file("x.kml")),
      ExportError);
  EXPECT_THROW(
      writeExport(ExportFormat::GeoJson, r.ground(), r.list(), Unit::Feet, std::nullopt, dir.file("x.geojson")),
      ExportError);
  EXPECT_TRUE(dir.names().empty());
}

struct PositionCase {
  const char* text;
  bool ok;
  GeoPlacement::Kind kind;
  double a, b, rotate;  // lon, lat or north, east
  int epsg;
  // ground, grid-bearings, survey-feet, elevation
  bool ground = false, gridBearings = false, surveyFeet = false;
  double elevation = 0;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PositionText : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionText, Reads) {
  const PositionCase& c = GetParam();
  if (!c.ok) {
    EXPECT_THROW(parsePositionText(c.text), ExportError);
    return;
  }
  const GeoPlacement p = parsePositionText(c.text);
  EXPECT_EQ(p.kind, c.kind);
  if (c.kind == GeoPlacement::Kind::LonLat) {
    EXPECT_EQ(p.lon, c.a);
    EXPECT_EQ(p.lat, c.b);
  } else {
    EXPECT_EQ(p.epsg, c.epsg);
    EXPECT_EQ(p.north, c.a);
    EXPECT_EQ(p.east, c.b);
  }
  EXPECT_EQ(p.rotate, c.rotate);
  EXPECT_EQ(p.ground, c.ground);
  EXPECT_EQ(p.gridBearings, c.gridBearings);
  EXPECT_EQ(p.surveyFeet, c.surveyFeet);
  EXPECT_EQ(p.elevation, c.elevation);
}

constexpr auto LL = GeoPlacement::Kind::LonLat;
constexpr auto PR = GeoPlacement::Kind::Projected;

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionText,
    ::testing::Values(
        PositionCase{"-78.6382,35.7796", true, LL, -78.6382, 35.7796, 0, 0},
        PositionCase{" -78.5 , 35.25  rotate 1.5", true, LL, -78.5, 35.25, 1.5, 0},
        PositionCase{"EPSG:2264 700000.5,2000000", true, PR, 700000.5, 2000000, 0, 2264},
        PositionCase{"epsg:32617 3960000,712000 Rotate -2", true, PR, 3960000, 712000, -2, 32617},
        PositionCase{"", false, LL, 0, 0, 0, 0}, PositionCase{"35.7", false, LL, 0, 0, 0, 0},
        PositionCase{"200,10", false, LL, 0, 0, 0, 0}, PositionCase{"10,90", false, LL, 0, 0, 0, 0},
        PositionCase{"1e999,0", false, LL, 0, 0, 0, 0}, PositionCase{"a,b", false, LL, 0, 0, 0, 0},
        PositionCase{"EPSG:2264", false, LL, 0, 0, 0, 0}, PositionCase{"EPSG:x 1,2", false, LL, 0, 0, 0, 0},
        PositionCase{"1,2 rotate", false, LL, 0, 0, 0, 0}, PositionCase{"1,2 turn 5", false, LL, 0, 0, 0, 0},
        PositionCase{"EPSG:2264 1,2 ground grid-bearings elevation 350.5 survey-feet rotate 2", true, PR, 1, 2, 2, 2264,
                     true, true, true, 350.5},
        PositionCase{"1,2 Survey-Feet elevation -10", true, LL, 1, 2, 0, 0, false, false, true, -10},
        // No grid north without a system.
        PositionCase{"1,2 grid-bearings", false, LL, 0, 0, 0, 0}, PositionCase{"1,2 elevation", false, LL, 0, 0, 0, 0},
        PositionCase{"1,2 elevation 1e6", false, LL, 0, 0, 0, 0}));

}  // namespace
}  // namespace quorvel
