#include "export/geo_placement.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/bearing_text.h"
#include "core/number_format.h"
#include "export/export_file.h"
#include "export/proj_library.h"

namespace quorvel {

namespace {

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The whole text as one finite number (C syntax, "." as the point, whatever
// the locale).
bool readNumberText(const std::string& text, double& value) {
  const std::string t = trim(text);
  if (t.empty()) return false;
  std::istringstream in(t);
  in.imbue(std::locale::classic());
  in >> value;
  if (in.fail() || !std::isfinite(value)) return false;
  in >> std::ws;
  // Anything left after the number, as in "12 3", fails here. eof() is asked rather than the
  // stream's success, because a number reaching the end of the text has already set it.
  return in.eof();
}

bool readPair(const std::string& text, double& a, double& b) {
  const size_t comma = text.find(',');
  // Exactly one comma is allowed, so decimal commas as in "35,5,80,2" are refused instead of
  // misread.
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return false;
  return readNumberText(text.substr(0, comma), a) && readNumberText(text.substr(comma + 1), b);
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

void parseLonLat(const std::string& text, GeoPlacement& into) {
  double lon = 0, lat = 0;
  // The values go into locals first, so a failed parse leaves `into` untouched. The poles are
  // excluded, while both 180 degree meridians are allowed.
  if (!readPair(text, lon, lat) || lon < -180 || lon > 180 || !(lat > -90 && lat < 90))
    throw ExportError("bad --at-lonlat " + quoted(text) +
                      ": give LON,LAT in degrees (longitude -180 to 180, latitude between -90 and 90)");
  into.kind = GeoPlacement::Kind::LonLat;
  into.lon = lon;
  into.lat = lat;
}

void parseEpsg(const std::string& text, GeoPlacement& into) {
  const std::string t = trim(text);
  // Five characters of prefix and at most ten digits, few enough for a 64-bit long to hold before
  // the range check below.
  bool ok = t.size() > 5 && t.size() <= 15;
  if (ok) {
    for (size_t i = 0; i < 5; ++i) ok = ok && std::toupper(static_cast<unsigned char>(t[i])) == "EPSG:"[i];
    for (size_t i = 5; i < t.size(); ++i) ok = ok && std::isdigit(static_cast<unsigned char>(t[i]));
  }
  long code = ok ? std::strtol(t.c_str() + 5, nullptr, 10) : 0;
  if (!ok || code <= 0 || code > 2147483647L)
    throw ExportError("bad --crs " + quoted(text) + ": give EPSG:CODE, for example EPSG:2264");
  into.kind = GeoPlacement::Kind::Projected;
  into.epsg = static_cast<int>(code);
}

// Sets only the coordinates; the kind and the code come from parseEpsg.
void parseNorthEast(const std::string& text, GeoPlacement& into) {
  double n = 0, e = 0;
  if (!readPair(text, n, e))
    throw ExportError("bad --at " + quoted(text) + ": give NORTH,EAST in the coordinate system's unit");
  into.north = n;
  into.east = e;
}

void parseRotation(const std::string& text, GeoPlacement& into) {
  double deg = 0;
  if (!readNumberText(text, deg) || std::fabs(deg) > 360)
    throw ExportError("bad --rotate " + quoted(text) + ": give the angle in degrees, -360 to 360");
  into.rotate = deg;
}

void parseElevation(const std::string& text, GeoPlacement& into) {
  double h = 0;
  if (!readNumberText(text, h) || std::fabs(h) > 100000)
    throw ExportError("bad --elevation " + quoted(text) +
                      ": give the ground's height above the ellipsoid in the unit of the table, -100000 to 100000");
  into.elevation = h;
}

GeoPlacement parsePositionText(const std::string& text) {
  // Blanks around the commas belong to the pairs.
  std::string joined;
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      size_t j = i;
      while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      const bool nextToComma = (j < text.size() && text[j] == ',') || (!joined.empty() && joined.back() == ',');
      if (!nextToComma) joined += ' ';
      i = j - 1;
    } else {
      joined += text[i];
    }
  }
  std::istringstream in(joined);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  const std::string form =
      "give LON,LAT or EPSG:CODE NORTH,EAST, optionally followed by rotate DEG, elevation HEIGHT, survey-feet, and "
      "after a system ground or grid-bearings";
  if (words.empty()) throw ExportError("No position given: " + form);
  GeoPlacement p;
  size_t next = 0;
  // Two numbers that are no place on the earth say which limit they broke.
  double lon = 0, lat = 0;
  if (!(words[0].size() > 5 && std::toupper(static_cast<unsigned char>(words[0][0])) == 'E') &&
      readPair(words[0], lon, lat) && (lon < -180 || lon > 180 || !(lat > -90 && lat < 90))) {
    throw ExportError("The position " + quoted(trim(text)) +
                      " is no place on the earth: the longitude runs from -180 to 180 and the latitude from -90 to "
                      "90 (the first number is the longitude)");
  }
  try {
    if (words[0].size() > 5 && std::toupper(static_cast<unsigned char>(words[0][0])) == 'E') {
      parseEpsg(words[0], p);
      if (words.size() < 2) throw ExportError("");
      parseNorthEast(words[1], p);
      next = 2;
    } else {
      parseLonLat(words[0], p);
      next = 1;
    }
    while (next < words.size()) {
      std::string w = words[next++];
      for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const bool projected = p.kind == GeoPlacement::Kind::Projected;
      if ((w == "rotate" || w == "elevation") && next < words.size()) {
        if (w == "rotate")
          parseRotation(words[next++], p);
        else
          parseElevation(words[next++], p);
      } else if (w == "survey-feet") {
        p.surveyFeet = true;
      } else if (w == "ground") {
        p.ground = true;
      } else if (w == "grid-bearings" && projected) {
        p.gridBearings = true;
      } else {
        throw ExportError("");
      }
    }
  } catch (const ExportError&) {
    throw ExportError("The position " + quoted(trim(text)) + " cannot be read: " + form);
  }
  return p;
}

// The earth's mean radius, metres, for the elevation factor.
constexpr double kEarthRadius = 6371000;

std::string gridFactorsText(const GridFactors& f) {
  char number[64];
  auto fixed8 = [&](double v) {
    std::snprintf(number, sizeof number, "%.8f", v);
    return std::string(number);
  };
  std::string out;
  if (f.projected && !f.scaleApplied && !f.convergenceApplied) {
    out = "ground distances laid down as grid distances, bearings taken as grid bearings";
  } else if (f.scaleApplied) {
    out = (f.projected ? "grid scale factor " + fixed8(f.gridScale) + " x " : std::string()) + "elevation factor " +
          fixed8(f.elevationFactor) + " = combined scale factor " + fixed8(f.combined) + " applied to the distances";
  } else {
    out = "ground distances laid down as grid distances";
  }
  if (f.projected && (f.scaleApplied || f.convergenceApplied)) {
    const double c = f.convergence;
    out += "; convergence " + std::string(c < 0 ? "-" : "") + angleText(std::fabs(c)) +
           (f.convergenceApplied ? " applied to the bearings" : " not applied (grid bearings)");
  }
  if (f.surveyFeet) out += "; feet are US survey feet";
  return out;
}

struct GeoProjector::Impl {
  const ProjLibrary& proj = projLibrary();
  PJ_CONTEXT* ctx = nullptr;
  PJ* op = nullptr;  // ground metres or grid units to longitude, latitude
  GeoPlacement placement;
  GroundPoint anchor;
  double groundToOp = 1;  // ground unit to the operation's input unit
  double sinR = 0, cosR = 1;
  GridFactors factors;

  ~Impl() {
    if (op) proj.destroy(op);
    if (ctx) proj.contextDestroy(ctx);
  }

  std::string lastError() const { return proj.contextErrnoString(ctx, proj.contextErrno(ctx)); }
};

namespace {

// The grid's point scale factor and the meridian convergence at the point of
// beginning (placed by its northing and easting in `crs`), from PROJ's
// factors of the system's projection. The projection is taken in metres:
// PROJ's factors of a system in feet come out in feet per radian, and the
// ratios do not depend on the unit.
void gridFactorsAt(const ProjLibrary& proj, PJ_CONTEXT* ctx, PJ* crs, const GeoPlacement& placement,
                   const std::string& code, GridFactors& f) {
  const std::string cannot = "the grid scale factor and convergence of " + code +
                             " at the point of beginning cannot be worked out: give --ground and --grid-bearings to "
                             "lay the plat down as it is";
  PJ* geodetic = proj.crsGetGeodeticCrs(ctx, crs);
  PJ* toGeodetic = geodetic ? proj.createCrsToCrsFromPj(ctx, crs, geodetic, nullptr, nullptr) : nullptr;
  PJ* normal = toGeodetic ? proj.normalizeForVisualization(ctx, toGeodetic) : nullptr;
  PJ_COORD at = proj.coord(HUGE_VAL, HUGE_VAL, 0, 0);
  if (normal) at = proj.trans(normal, PJ_FWD, proj.coord(placement.east, placement.north, 0, 0));
  for (PJ* pj : {normal, toGeodetic, geodetic}) {
    if (pj) proj.destroy(pj);
  }
  if (!std::isfinite(at.lp.lam) || !std::isfinite(at.lp.phi)) throw ExportError(cannot);

  const char* definition = proj.asProjString(ctx, crs, PJ_PROJ_4, nullptr);
  if (!definition) throw ExportError(cannot);
  std::istringstream words(definition);
  std::string inMetres;
  for (std::string w; words >> w;) {
    if (w.rfind("+units=", 0) == 0 || w.rfind("+to_meter=", 0) == 0 || w.rfind("+type=", 0) == 0) continue;
    inMetres += w + " ";
  }
  inMetres += "+units=m";
  PJ* projection = proj.create(ctx, inMetres.c_str());
  if (!projection) throw ExportError(cannot);
  const PJ_FACTORS factors = proj.factors(projection, proj.coord(proj.torad(at.lp.lam), proj.torad(at.lp.phi), 0, 0));
  const int failed = proj.errnoOf(projection);
  proj.destroy(projection);
  const double k = std::sqrt(factors.meridional_scale * factors.parallel_scale);
  if (failed || !std::isfinite(k) || !(k > 0) || !std::isfinite(factors.meridian_convergence))
    throw ExportError(cannot);
  f.gridScale = k;
  f.convergence = factors.meridian_convergence * (180.0 / kGroundPi);
}

}  // namespace

GeoProjector::GeoProjector(const GeoPlacement& placement, Unit unit, GroundPoint anchor)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  if (unit == Unit::Other)
    throw ExportError("the unit Other has no length on the ground: choose Feet or Meters to export GeoJSON or KML");
  const bool surveyFeet = placement.surveyFeet && unit == Unit::Feet;
  const double metresPerUnit = unit == Unit::Meters ? 1.0 : surveyFeet ? kMetersPerSurveyFoot : kMetersPerFoot;
  m.placement = placement;
  m.anchor = anchor;
  GridFactors& f = m.factors;
  f.surveyFeet = surveyFeet;
  f.scaleApplied = !placement.ground;
  f.convergenceApplied = false;
  f.elevationFactor = kEarthRadius / (kEarthRadius + placement.elevation * metresPerUnit);
  f.combined = f.elevationFactor;
  sinCosDegrees(placement.rotate, m.sinR, m.cosR);

  m.ctx = m.proj.contextCreate();
  if (!m.ctx) throw ExportError("the coordinate transformations cannot start");
  m.proj.logLevel(m.ctx, PJ_LOG_NONE);
  m.proj.contextSetEnableNetwork(m.ctx, 0);

  if (placement.kind == GeoPlacement::Kind::LonLat) {
    std::ostringstream def;
    def.imbue(std::locale::classic());
    def.precision(17);
    def << "+proj=tmerc +lat_0=" << placement.lat << " +lon_0=" << placement.lon
        << " +k_0=1 +x_0=0 +y_0=0 +ellps=WGS84 +units=m";
    m.op = m.proj.create(m.ctx, def.str().c_str());
    if (!m.op) throw ExportError("the local projection cannot be set up: " + m.lastError());
    m.groundToOp = metresPerUnit * (f.scaleApplied ? f.combined : 1.0);
    return;
  }

  const std::string code = "EPSG:" + std::to_string(placement.epsg);
  PJ* crs = m.proj.create(m.ctx, code.c_str());
  if (!crs) throw ExportError("unknown EPSG code " + code);
  const PJ_TYPE type = m.proj.getType(crs);
  if (type != PJ_TYPE_PROJECTED_CRS) {
    m.proj.destroy(crs);
    throw ExportError(code + " is not a projected coordinate system: give one with northings and eastings");
  }
  PJ* cs = m.proj.crsGetCoordinateSystem(m.ctx, crs);
  double unitMetres = 0;
  const bool axis =
      cs && m.proj.csGetAxisInfo(m.ctx, cs, 0, nullptr, nullptr, nullptr, &unitMetres, nullptr, nullptr, nullptr);
  if (cs) m.proj.destroy(cs);
  if (!axis || !(unitMetres > 0)) {
    m.proj.destroy(crs);
    throw ExportError(code + " has no linear unit PROJ can tell");
  }
  // Worked out whether or not they are applied, so that the user is told
  // them; a system that gives none fails only when they are needed.
  try {
    gridFactorsAt(m.proj, m.ctx, crs, placement, code, f);
  } catch (const ExportError&) {
    if (!placement.ground || !placement.gridBearings) {
      m.proj.destroy(crs);
      throw;
    }
  }
  PJ* wgs84 = m.proj.create(m.ctx, "EPSG:4326");
  PJ* raw = wgs84 ? m.proj.createCrsToCrsFromPj(m.ctx, crs, wgs84, nullptr, nullptr) : nullptr;
  m.proj.destroy(crs);
  if (wgs84) m.proj.destroy(wgs84);
  if (!raw) throw ExportError("no transformation from " + code + " to WGS 84: " + m.lastError());
  // Easting first and longitude first, whatever order the register gives.
  m.op = m.proj.normalizeForVisualization(m.ctx, raw);
  m.proj.destroy(raw);
  if (!m.op) throw ExportError("no transformation from " + code + " to WGS 84: " + m.lastError());
  f.projected = true;
  f.combined = f.gridScale * f.elevationFactor;
  f.convergenceApplied = !placement.gridBearings;
  m.groundToOp = metresPerUnit / unitMetres * (f.scaleApplied ? f.combined : 1.0);
  // Deed north is true north: on the grid it runs along azimuth
  // -convergence.
  if (f.convergenceApplied) sinCosDegrees(placement.rotate - f.convergence, m.sinR, m.cosR);
  // A position the system cannot take fails here, before any file is made.
  // PROJ gives some longitude and latitude for any northing and easting
  // (the pole for 1e308): the position must also come back from them.
  const LonLat at = toLonLat(anchor);
  PJ_COORD back = m.proj.trans(m.op, PJ_INV, m.proj.coord(at.lon, at.lat, 0, 0));
  const double slack = 1e-6 * std::max({1.0, std::fabs(placement.east), std::fabs(placement.north)});
  if (!(std::fabs(back.xy.x - placement.east) <= slack) || !(std::fabs(back.xy.y - placement.north) <= slack))
    throw ExportError("the plat cannot be placed at " + formatGeneral(placement.north) + "," +
                      formatGeneral(placement.east) + ": " + code + " has no such position on the earth");
}

const GridFactors& GeoProjector::factors() const { return impl_->factors; }

GeoProjector::~GeoProjector() = default;

LonLat GeoProjector::toLonLat(GroundPoint p) const {
  const Impl& m = *impl_;
  // Turned clockwise about the anchor, then in the operation's unit.
  const double dE = p.east - m.anchor.east, dN = p.north - m.anchor.north;
  const double e = (dE * m.cosR + dN * m.sinR) * m.groundToOp;
  const double n = (-dE * m.sinR + dN * m.cosR) * m.groundToOp;
  PJ_COORD c;
  LonLat out;
  if (m.placement.kind == GeoPlacement::Kind::LonLat) {
    c = m.proj.coord(e, n, 0, 0);
    c = m.proj.trans(m.op, PJ_INV, c);
    out = {m.proj.todeg(c.lp.lam), m.proj.todeg(c.lp.phi)};
  } else {
    c = m.proj.coord(m.placement.east + e, m.placement.north + n, 0, 0);
    c = m.proj.trans(m.op, PJ_FWD, c);
    out = {c.xy.x, c.xy.y};
  }
  if (!std::isfinite(out.lon) || !std::isfinite(out.lat) || std::fabs(out.lat) > 90)
    throw ExportError("the plat cannot be placed there: the position lies outside what the projection can take");
  return out;
}

}  // namespace quorvel
