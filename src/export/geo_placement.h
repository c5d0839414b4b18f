// Where the plat lies on the earth, and the way from ground units to WGS 84
// longitude and latitude, for the GeoJSON and KML exports.
//
// The point of beginning is placed either by its own longitude and latitude
// (the traverse is then laid out on a transverse Mercator projection of the
// WGS 84 ellipsoid centred there, scale 1 at the centre) or by its northing
// and easting in a projected coordinate system of the EPSG register.
//
// The deed's distances are ground distances and its bearings true bearings.
// On a system's grid both are turned into grid figures at the point of
// beginning: the distances multiplied by the combined scale factor (the
// grid's point scale factor there, which PROJ gives, times the elevation
// factor R / (R + h) of the ground's height h above the ellipsoid, R the
// earth's mean radius) and the bearings turned by the meridian convergence
// there (grid azimuth = true azimuth - convergence, the convergence positive
// east of the central meridian). `ground` lays the distances down as grid
// distances unchanged, `gridBearings` takes the bearings as grid bearings.
// A rotation turns the deed's basis of bearings onto true north (onto grid
// north with `gridBearings`). Every transformation is PROJ's; none is written
// here.
//
// Feet are international feet (0.3048 m), or US survey feet (1200 / 3937 m)
// where the description gives them (`surveyFeet`); a system in US survey
// feet gets its own unit from PROJ. The unit "Other" has no length on the
// earth.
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
  // a deed bearing of due north runs along true (or, with gridBearings,
  // grid) azimuth `rotate`.
  double rotate = 0;
  bool ground = false;        // --ground: the distances laid down as grid distances
  bool gridBearings = false;  // --grid-bearings: the bearings are grid bearings
  double elevation = 0;       // --elevation: the ground's height above the ellipsoid, in the ground unit
  bool surveyFeet = false;    // --survey-feet: the description's feet are US survey feet
};

// The factors a placement used at the point of beginning.
struct GridFactors {
  bool projected = false;  // on a system's grid (else the local projection, scale 1)
  double gridScale = 1;    // the grid's point scale factor
  double elevationFactor = 1;
  double combined = 1;             // their product: grid distance / ground distance
  double convergence = 0;          // degrees, positive east of the central meridian
  bool scaleApplied = true;        // false with `ground`
  bool convergenceApplied = true;  // false with `gridBearings`, and for the local projection
  bool surveyFeet = false;
};

// The factors in words, for the user: "grid scale factor 0.99982700 x
// elevation factor 1.00000000 = combined scale factor 0.99982700 applied to
// the distances; convergence -0°34'38\" applied to the bearings", and what was
// not applied. Windows-1252 (the degree sign is byte 176).
std::string gridFactorsText(const GridFactors& f);

// The command line's values, each read whole; throw ExportError with a
// message naming the option ("--at-lonlat", "--crs", "--at", "--rotate").
void parseLonLat(const std::string& text, GeoPlacement& into);     // "LON,LAT"
void parseEpsg(const std::string& text, GeoPlacement& into);       // "EPSG:CODE"
void parseNorthEast(const std::string& text, GeoPlacement& into);  // "NORTH,EAST"
void parseRotation(const std::string& text, GeoPlacement& into);   // "DEG"
void parseElevation(const std::string& text, GeoPlacement& into);  // "HEIGHT"

// The position as the export dialog asks for it, in one line:
//   "LON,LAT"  or  "EPSG:CODE NORTH,EAST", either followed by any of
//   "rotate DEG", "elevation HEIGHT", "survey-feet", and after a system
//   "ground" and "grid-bearings".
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

  // The factors used at the point of beginning.
  const GridFactors& factors() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorvel
