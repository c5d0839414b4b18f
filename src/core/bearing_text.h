// Bearings and angles as a surveyor writes them: the closure analysis, the
// labelled map and the exports.
//
// Azimuths are degrees clockwise from north, as the ground traverse gives
// them (core/ground_traverse.h). Texts are single-byte Windows-1252: the
// degree sign is byte 176.
#pragma once

#include <string>

namespace quorvel {

// A quadrant bearing rounded to whole seconds: N or S, an angle of 0 to 90
// degrees, E or W.
struct QuadrantBearing {
  char ns = 'N';
  int deg = 0, min = 0, sec = 0;
  char ew = 'E';
};

// The quadrant bearing of an azimuth (any value; taken modulo 360). Due
// east is N 90 E, due west N 90 W, due south S 0 E.
QuadrantBearing quadrantBearing(double azimuth);

// The same rounded to a unit of 1 / unitsPerSecond of a second (1 for whole
// seconds, 100 for hundredths): N or S, the angle of 0 to 90 degrees in such
// units, E or W, by the same rules.
struct QuadrantAngle {
  char ns = 'N';
  long long units = 0;
  char ew = 'E';
};
QuadrantAngle quadrantAngle(double azimuth, long long unitsPerSecond);

// "S 43°55'30" E": minutes and seconds always with two digits.
std::string bearingText(const QuadrantBearing& b);
std::string bearingText(double azimuth);

// An angle of any size as degrees, minutes and seconds rounded to whole
// seconds, sign first: "34°24'35"", "-0°15'10"".
std::string angleText(double degrees);

// A row's direction cells as the user typed them (trimmed), whole minutes
// and seconds with two digits: "N 37°15'20" E", "N 37°05' E", "+20°", "E".
// Blank parts are left out.
std::string typedBearingText(const std::string& ns, const std::string& deg, const std::string& min,
                             const std::string& sec, const std::string& ew);

// A row's direction cells as the row pass reads them, in a well-formed
// bearing. Cells that are plain numbers (digits, a decimal point), with
// minutes and seconds below 60, are shown as typed (typedBearingText);
// otherwise the angle the number reading gives them, degrees + minutes / 60
// + seconds / 3600, in whole degrees and two-digit minutes and seconds
// ("S 45°01'15" W" for S 45 0 75 W, "S 45°00'00" W" when the seconds read
// "nan75"; "N 90°..." for a lone E or W with odd minutes or seconds).
std::string readBearingText(const std::string& ns, const std::string& deg, const std::string& min,
                            const std::string& sec, const std::string& ew);

// Whole seconds of an angle in degrees, rounded half away from zero.
long long roundedSeconds(double degrees);

}  // namespace quorvel
