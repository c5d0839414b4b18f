// Where the plat lies on the earth, and the way from ground units to WGS 84
// longitude and latitude, for the GeoJSON and KML exports.
//
// The point of beginning is placed either by its own longitude and latitude
// (the traverse is then laid out on a transverse Mercator projection of the
// WGS 84 ellipsoid centred there, scale 1 at the centre) or by its northing
// and easting in a projected coordinate system of the EPSG register (the
// traverse is laid out on that system's grid, its lengths taken as grid
// lengths). A rotation turns the deed's basis of bearings onto grid north.
// Every transformation is PROJ's; none is written here.
//
// Feet are international feet (0.3048 m); a system in US survey feet gets
// its own unit from PROJ. The unit "Other" has no length on the earth.
#pragma once

#include <memory>
#include <string>

#include "core/ground_traverse.h"
#include "core/units.h"

namespace quorvel {

struct GeoPlacement {
  enum class Kind { LonLat, Projected };
  Kind kind = Kind::LonLat;
  // LonLat: the point of beginning, degrees (longitude -180 to 180, east
  // positive; latitude strictly between -90 and 90, north positive).
  double lon = 0, lat = 0;
  // Projected: the system's EPSG code and the point of beginning's northing
  // and easting in the system's own unit.
  int epsg = 0;
  double north = 0, east = 0;
  // Degrees clockwise: the figure turns about the point of beginning so that
  // a deed bearing of due north runs along grid azimuth `rotate`.
  double rotate = 0;
};

// The command line's values, each read whole; throw ExportError with a
// message naming the option ("--at-lonlat", "--crs", "--at", "--rotate").
void parseLonLat(const std::string& text, GeoPlacement& into);     // "LON,LAT"
void parseEpsg(const std::string& text, GeoPlacement& into);       // "EPSG:CODE"
void parseNorthEast(const std::string& text, GeoPlacement& into);  // "NORTH,EAST"
void parseRotation(const std::string& text, GeoPlacement& into);   // "DEG"

// The position as the export dialog asks for it, in one line:
//   "LON,LAT"  or  "EPSG:CODE NORTH,EAST", either followed by "rotate DEG".
// Throws ExportError saying what is wrong.
GeoPlacement parsePositionText(const std::string& text);

struct LonLat {
  double lon = 0, lat = 0;  // degrees
};

// Ground points to longitude and latitude. The ground point `anchor` (the
// point of beginning) lands on the placement's position.
class GeoProjector {
 public:
  // Throws ExportError: the unit "Other", an unknown EPSG code, a system
  // that is not projected, a position PROJ cannot transform.
  GeoProjector(const GeoPlacement& placement, Unit unit, GroundPoint anchor);
  ~GeoProjector();
  GeoProjector(const GeoProjector&) = delete;
  GeoProjector& operator=(const GeoProjector&) = delete;

  // Throws ExportError when PROJ cannot transform the point.
  LonLat toLonLat(GroundPoint p) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorvel
