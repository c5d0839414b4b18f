// The program's units and fixed quantities, named once: the unit of the
// course table's distances, twips, angles in degrees, minutes and seconds,
// areas, and the short pi the computations have always used.
#pragma once

namespace quorvel {

// Pi as the drawing, the validation and the calculators have always used it,
// and a full turn in the same precision.
inline constexpr double kPi = 3.14159265;
inline constexpr double kTwoPi = 6.2831853;
// Pi as the ground traverse uses it: the double value (core/ground_traverse.h).
inline constexpr double kGroundPi = 3.14159265358979323846;

// The drawing's unit: a twip is 1/1440 inch; a logical pixel of the screen
// (96 dots per inch) is 15 twips.
inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPixel = 15;

// The map box of the main window at its designed size: a square of 4095
// twips, 273 logical pixels.
inline constexpr int kMapBoxTwips = 4095;
inline constexpr int kMapBoxPixels = kMapBoxTwips / kTwipsPerPixel;

// Angles in degrees, minutes and seconds.
inline constexpr double kMinutesPerDegree = 60;
inline constexpr double kSecondsPerMinute = 60;
inline constexpr double kSecondsPerDegree = 3600;
inline constexpr double kDegreesPerTurn = 360;

// Areas.
inline constexpr double kSquareFeetPerAcre = 43560;
inline constexpr double kSquareMetersPerHectare = 10000;

// The unit of the course table's distances: the unit buttons, by index.
enum class Unit : int { Feet = 0, Meters = 1, Other = 2 };

// 2.5 with metres, else 1.0 (single precision).
inline float unitFactorFor(Unit u) { return u == Unit::Meters ? 2.5f : 1.0f; }

}  // namespace quorvel
