#include "export/geo_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/bearing_text.h"
#include "core/closure.h"
#include "core/lot_figure.h"
#include "core/number_format.h"
#include "export/export_file.h"
#include "io/cp1252_text.h"
#include "render/label_text.h"

namespace quorvel {

namespace {

// Rounded to `decimals` places as the nearest double of that decimal, so
// that a writer of the shortest text gives 844281.08, never
// 844281.0800000001.
double rounded(double v, int decimals) {
  const double k = std::pow(10.0, decimals);
  return std::round(v * k) / k;
}

// Twice the signed area of a ring of longitudes and latitudes taken as a
// plane, counterclockwise positive: enough to tell a small ring's turn.
double planarTurn(const std::vector<LonLat>& ring) {
  double sum = 0;
  for (size_t i = 0; i + 1 < ring.size(); ++i) sum += ring[i].lon * ring[i + 1].lat - ring[i + 1].lon * ring[i].lat;
  return sum;
}

// Fixed decimals, "." as the point whatever the locale.
std::string fixed(double v, int decimals) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

// Works on one input character at a time, so the "&" of an entity just added is not escaped again.
// Bytes of UTF-8 sequences pass unchanged.
std::string xmlEscaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

const char* areaUnit(Unit unit) { return unit == Unit::Meters ? "sq m" : "sq ft"; }

}  // namespace

std::vector<GeoLot> geoLots(const GroundTraverse& ground, Unit unit, const GeoPlacement& placement,
                            GridFactors* factors) {
  const GroundPoint anchor = ground.lots.empty() ? GroundPoint{} : ground.lots.front().pointOfBeginning;
  GeoProjector projector(placement, unit, anchor);
  if (factors) *factors = projector.factors();
  const double tolerance = densifyTolerance(unit == Unit::Meters);
  std::vector<GeoLot> out;
  for (const LotFigure& f : lotFigures(ground)) {
    const std::vector<GroundPoint> points = densifiedRing(f.ring, tolerance);
    if (points.size() < 4) continue;  // no area to show: fewer than three corners
    GeoLot lot;
    lot.lot = f.lot;
    for (GroundPoint p : points) {
      LonLat q = projector.toLonLat(p);
      // No jump of 360 degrees between neighbours.
      if (!lot.ring.empty()) {
        const double prev = lot.ring.back().lon;
        while (q.lon - prev > 180) q.lon -= 360;
        while (q.lon - prev < -180) q.lon += 360;
      }
      lot.ring.push_back(q);
    }
    // The closing point is the first one again, exactly.
    lot.ring.back() = lot.ring.front();
    if (planarTurn(lot.ring) < 0) std::reverse(lot.ring.begin() + 1, lot.ring.end() - 1);
    lot.area = f.source->area();
    lot.perimeter = f.source->perimeter;
    const LotClosure closure = lotClosure(*f.source);
    lot.misclosure = closure.misclosure;
    if (closure.kind == ClosureKind::Open) lot.misclosureBearing = cp1252ToUtf8(bearingText(closure.closingAzimuth));
    if (closure.precision) {
      lot.precision = precisionText(*closure.precision);
      lot.precisionRatio = precisionRatio(*closure.precision);
    }
    if (closure.closingCourse) {
      const GroundCourse& c = *closure.closingCourse;
      lot.closingCourse = cp1252ToUtf8(closingCourseText(c, unit));
      lot.closingAzimuth = azimuthOf(c.end.east - c.start.east, c.end.north - c.start.north);
      lot.closingLength = std::hypot(c.end.east - c.start.east, c.end.north - c.start.north);
    }
    out.push_back(std::move(lot));
  }
  return out;
}

std::vector<std::vector<LonLat>> splitAtAntimeridian(const std::vector<LonLat>& ring) {
  if (ring.empty()) return {};
  // The side of 180 (or -180) degrees the ring lies across, if any.
  double line = 0;
  for (const LonLat& p : ring) {
    if (p.lon > 180) line = 180;
    if (p.lon < -180) line = -180;
  }
  // A ring that only touches the meridian does not cross it and is returned whole.
  if (line == 0) return {ring};
  // Sutherland-Hodgman against the meridian, once for each side; lots are
  // small enough for a straight line between two points of a densified ring.
  auto clip = [&](bool keepWest) {
    std::vector<LonLat> out;
    // Points on the meridian count as inside for both sides, so each piece keeps them.
    auto inside = [&](const LonLat& p) { return keepWest ? p.lon <= line : p.lon >= line; };
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
      const LonLat& a = ring[i];
      const LonLat& b = ring[i + 1];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) {
        // One end is inside and the other is not, so the longitudes differ and the division is
        // defined. From 179.5 to 180.5, t is 0.5 and the new point takes the middle latitude.
        const double t = (line - a.lon) / (b.lon - a.lon);
        out.push_back({line, a.lat + t * (b.lat - a.lat)});
      }
    }
    // Back within -180 to 180.
    const double shift = line > 0 ? (keepWest ? 0 : -360) : (keepWest ? 360 : 0);
    for (LonLat& p : out) p.lon += shift;
    if (!out.empty()) out.push_back(out.front());
    return out;
  };
  const bool startWest = ring.front().lon <= line;
  std::vector<std::vector<LonLat>> parts;
  // The side holding the ring's first point is cut first, so the first piece begins where the ring
  // does.
  for (bool west : {startWest, !startWest}) {
    std::vector<LonLat> part = clip(west);
    // A closed piece needs three corners and the repeated first point; anything less has no area.
    if (part.size() >= 4) parts.push_back(std::move(part));
  }
  return parts;
}

namespace {

std::string unitOf(Unit unit, const GridFactors* factors) {
  return factors && factors->surveyFeet ? std::string("ftUS") : std::string(unitSymbol(unit));
}

}  // namespace

std::string geoJsonText(const std::vector<GeoLot>& lots, Unit unit, const GridFactors* factors) {
  nlohmann::json features = nlohmann::json::array();
  for (const GeoLot& lot : lots) {
    const auto parts = splitAtAntimeridian(lot.ring);
    nlohmann::json polygons = nlohmann::json::array();
    for (const auto& part : parts) {
      nlohmann::json ring = nlohmann::json::array();
      for (const LonLat& p : part) ring.push_back({p.lon, p.lat});
      polygons.push_back(nlohmann::json::array({ring}));
    }
    const nlohmann::json geometry = parts.size() == 1
                                        ? nlohmann::json{{"type", "Polygon"}, {"coordinates", polygons[0]}}
                                        : nlohmann::json{{"type", "MultiPolygon"}, {"coordinates", polygons}};
    auto text = [](const std::string& s) { return s.empty() ? nlohmann::json(nullptr) : nlohmann::json(s); };
    auto number = [](bool has, double v) { return has ? nlohmann::json(v) : nlohmann::json(nullptr); };
    const bool closing = !lot.closingCourse.empty();
    features.push_back({
        {"type", "Feature"},
        {"geometry", geometry},
        {"properties",
         {{"lot", lot.lot},
          {"unit", unitOf(unit, factors)},
          {"area", rounded(lot.area, 2)},
          {"perimeter", rounded(lot.perimeter, 3)},
          {"misclosure", rounded(lot.misclosure, 3)},
          {"misclosure_bearing", text(lot.misclosureBearing)},
          {"precision", text(lot.precision)},
          {"precision_ratio", lot.precision.empty() ? nlohmann::json(nullptr)
                                                    : nlohmann::json(static_cast<long long>(lot.precisionRatio))},
          {"closing_course", text(lot.closingCourse)},
          {"closing_course_azimuth", number(closing, rounded(lot.closingAzimuth, 6))},
          {"closing_course_length", number(closing, rounded(lot.closingLength, 3))}}},
    });
  }
  nlohmann::json doc = {{"type", "FeatureCollection"}, {"features", features}};
  if (factors) {
    doc["placement"] = {{"grid", factors->projected},
                        {"grid_scale_factor", rounded(factors->gridScale, 10)},
                        {"elevation_factor", rounded(factors->elevationFactor, 10)},
                        {"combined_scale_factor", rounded(factors->combined, 10)},
                        {"convergence", rounded(factors->convergence, 8)},
                        {"scale_applied", factors->scaleApplied},
                        {"convergence_applied", factors->convergenceApplied},
                        {"unit", unitOf(unit, factors)},
                        {"text", cp1252ToUtf8(gridFactorsText(*factors))}};
  }
  return doc.dump() + "\n";
}

std::string kmlText(const std::vector<GeoLot>& lots, Unit unit, const std::string& name, const GridFactors* factors) {
  const std::string u = unitOf(unit, factors);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
      "<Document>\n"
      "<name>" +
      xmlEscaped(name) + "</name>\n" +
      (factors ? "<description>" + xmlEscaped(cp1252ToUtf8(gridFactorsText(*factors))) + "</description>\n"
               : std::string()) +
      // The map's dark blue outline over a faint fill (KML colours are
      // alpha, blue, green, red).
      "<Style id=\"lot\"><LineStyle><color>ff800000</color><width>2</width></LineStyle>"
      "<PolyStyle><color>33800000</color></PolyStyle></Style>\n";
  for (const GeoLot& lot : lots) {
    const std::string area = fixed(lot.area, 2), perimeter = fixed(lot.perimeter, 3);
    const std::string misclosure = fixed(lot.misclosure, 3);
    out += "<Placemark>\n<name>Lot " + std::to_string(lot.lot) + "</name>\n";
    std::string closure;
    if (!lot.closingCourse.empty())
      closure = ", closed by a computed course " + lot.closingCourse;
    else if (!lot.misclosureBearing.empty())
      closure = ", misclosure " + misclosure + " " + u + " (end to point of beginning " + lot.misclosureBearing + ")" +
                (lot.precision.empty() ? "" : ", precision " + lot.precision);
    else
      closure = ", closes";
    out += "<description>" +
           xmlEscaped("Area " + area + " " + areaUnit(unit) + ", perimeter " + perimeter + " " + u + closure) +
           "</description>\n";
    out += "<styleUrl>#lot</styleUrl>\n<ExtendedData>\n";
    const bool closing = !lot.closingCourse.empty();
    const std::pair<const char*, std::string> data[] = {
        {"lot", std::to_string(lot.lot)},
        {"unit", u},
        {"area", area},
        {"perimeter", perimeter},
        {"misclosure", misclosure},
        {"misclosure_bearing", lot.misclosureBearing},
        {"precision", lot.precision},
        {"precision_ratio", lot.precision.empty() ? std::string() : fixed(lot.precisionRatio, 0)},
        {"closing_course", lot.closingCourse},
        {"closing_course_azimuth", closing ? fixed(lot.closingAzimuth, 6) : std::string()},
        {"closing_course_length", closing ? fixed(lot.closingLength, 3) : std::string()}};
    for (const auto& [key, value] : data)
      out += std::string("<Data name=\"") + key + "\"><value>" + xmlEscaped(value) + "</value></Data>\n";
    out += "</ExtendedData>\n<Polygon><tessellate>1</tessellate><outerBoundaryIs><LinearRing><coordinates>\n";
    for (const LonLat& p : lot.ring) {
      double lon = p.lon;
      while (lon > 180) lon -= 360;
      while (lon < -180) lon += 360;
      out += fixed(lon, 10) + "," + fixed(p.lat, 10) + ",0\n";
    }
    out += "</coordinates></LinearRing></outerBoundaryIs></Polygon>\n</Placemark>\n";
  }
  out += "</Document>\n</kml>\n";
  return out;
}

GridFactors writeGeoJson(const GroundTraverse& ground, Unit unit, const GeoPlacement& placement,
                         const std::string& path) {
  GridFactors factors;
  const std::vector<GeoLot> lots = geoLots(ground, unit, placement, &factors);
  writeExportFile(path, geoJsonText(lots, unit, &factors));
  return factors;
}

GridFactors writeKml(const GroundTraverse& ground, Unit unit, const GeoPlacement& placement, const std::string& path) {
  std::string name = path;
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  GridFactors factors;
  const std::vector<GeoLot> lots = geoLots(ground, unit, placement, &factors);
  writeExportFile(path, kmlText(lots, unit, name, &factors));
  return factors;
}

}  // namespace quorvel
