// Directions as the reader works with them: azimuths in degrees clockwise
// from north, [0, 360), and the quadrant bearings deeds write.
#pragma once

#include <optional>

#include "deedtext/deed_text.h"

namespace quorvel::deedtext {

double norm360(double a);
// a - b in (-180, 180].
double angDiff(double a, double b);
// Degrees to degrees, minutes and seconds, to hundredths of a second.
Angle angleFromDegrees(double d);
// The azimuth of a quadrant bearing; a turned angle needs the direction before
// it.
std::optional<double> azimuthOf(const Bearing& b, std::optional<double> before);
Bearing bearingFromAzimuth(double az);

}  // namespace quorvel::deedtext
