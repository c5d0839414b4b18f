// The lots on the earth: GeoJSON (RFC 7946) and KML 2.2, one polygon per lot
// that has a figure, in WGS 84 longitude and latitude. Curves are densified
// so that no chord strays more than 0.01 ft from its arc. Rings run
// counterclockwise, as both formats ask, and start at the lot's first vertex
// (its point of beginning).
//
// Properties of each lot, read as every output reads a lot
// (core/closure.h): "lot" (its number, 1 for the first), "unit" ("ft" or
// "m"), "area" (square ground units), "perimeter" and "misclosure" (ground
// units; 0 for a lot that closes, also by its "C" row), "misclosure_bearing"
// (from the lot's end back to its point of beginning), "precision" ("1:N",
// rounded down) with "precision_ratio" (N as a number, which GIS readers take
// as one: "1:3" reads as a clock time), and "closing_course" (the computed
// closing course of a lot its "C" row closed: bearing and length) with
// "closing_course_azimuth" and "closing_course_length" (of its chord for a
// curve). What a lot does not have is null in GeoJSON and empty in KML.
// Numbers carry the decimals they are rounded to and no more (area to the
// hundredth, lengths to the thousandth).
#pragma once

#include <string>
#include <vector>

#include "core/ground_traverse.h"
#include "core/units.h"
#include "export/geo_placement.h"

namespace quorvel {

struct GeoLot {
  int lot = 0;
  // Closed (the last point repeats the first). Longitudes run on without a
  // jump: a lot across the antimeridian has some beyond +-180 degrees.
  std::vector<LonLat> ring;
  double area = 0, perimeter = 0, misclosure = 0;
  // UTF-8 texts; empty when the lot has none.
  std::string misclosureBearing;
  std::string precision;
  double precisionRatio = 0;  // 0 when there is no precision
  std::string closingCourse;
  double closingAzimuth = 0, closingLength = 0;  // of the closing course, when there is one
};

// The lots with a figure, placed. The first lot's point of beginning lands
// on the placement's position; `factors`, when given, gets the factors the
// placement used there. Throws ExportError.
std::vector<GeoLot> geoLots(const GroundTraverse& ground, Unit unit, const GeoPlacement& placement,
                            GridFactors* factors = nullptr);

// The ring in pieces none of which crosses the antimeridian, longitudes
// within -180 to 180: the ring itself when it does not cross it. Each piece
// is closed and runs as the ring does; the first starts at the ring's start.
std::vector<std::vector<LonLat>> splitAtAntimeridian(const std::vector<LonLat>& ring);

// The documents as text (UTF-8). `name` (UTF-8) names the KML document. A
// lot across the antimeridian is a MultiPolygon of its two sides in GeoJSON,
// as RFC 7946 asks; KML takes its longitudes within -180 to 180 and its
// edges the short way.
// With `factors`, the GeoJSON document has a member "placement" (the grid
// scale factor, elevation factor, combined scale factor and convergence at
// the point of beginning, what was applied, and the text of
// gridFactorsText) and the KML document a description of them; a
// description in US survey feet gives its lots' unit as "ftUS".
std::string geoJsonText(const std::vector<GeoLot>& lots, Unit unit, const GridFactors* factors = nullptr);
std::string kmlText(const std::vector<GeoLot>& lots, Unit unit, const std::string& name,
                    const GridFactors* factors = nullptr);

// Each writes its whole file or none and returns the factors its placement
// used. Throw ExportError.
GridFactors writeGeoJson(const GroundTraverse& ground, Unit unit, const GeoPlacement& placement,
                         const std::string& path);
GridFactors writeKml(const GroundTraverse& ground, Unit unit, const GeoPlacement& placement, const std::string& path);

}  // namespace quorvel
