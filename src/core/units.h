// The program's units and fixed quantities, named once: the unit of the
// course table's distances, twips, angles in degrees, minutes and seconds,
// areas, and the eight-decimal pi of the drawing.
// Header only: constants and inline conversions.
#pragma once

#include <string>

namespace quorvel {

// Pi to eight decimals, as the drawing, the validation and the calculators
// take it, and a full turn in the same precision: pi = 3.14159265 so that
// saved descriptions redraw to the same pixels and the calculators repeat
// their answers to the last digit.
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

// The map's labels, in twips. A course number is printed left of the
// course's start: kLabelGap plus kLabelDigitWidth for every digit of the
// entry's index. The red "x" at the end of the traverse is printed
// kEndMarkerOffsetX left of and kEndMarkerOffsetY above the end, so the
// letter stands on it; "CANNOT CLOSE." is printed kCannotCloseLeft in from
// the map's left edge, kCannotCloseDown below its origin.
inline constexpr double kLabelGap = 80;
inline constexpr double kLabelDigitWidth = 100;
inline constexpr double kEndMarkerOffsetX = 36;
inline constexpr double kEndMarkerOffsetY = 112;
inline constexpr double kCannotCloseLeft = 360;
inline constexpr double kCannotCloseDown = 600;

// The map on the printed page, in twips: centred across the page and moved
// kPrintMapShiftLeft to the left; down the page, centred in the band that
// starts kPrintMapBandTop below the top and leaves kPrintBandReserved of the
// page's height to the texts, then raised by kPrintMapRaise.
inline constexpr double kPrintMapBandTop = 2160;
inline constexpr double kPrintBandReserved = 5760;
inline constexpr double kPrintMapRaise = 720;
inline constexpr double kPrintMapShiftLeft = 360;

// Angles in degrees, minutes and seconds.
inline constexpr double kMinutesPerDegree = 60;
inline constexpr double kSecondsPerMinute = 60;
inline constexpr double kSecondsPerDegree = 3600;
inline constexpr double kDegreesPerTurn = 360;

// Lengths in feet, by the program's own factors: the Conversions menu and the
// deed text reader both use these. Rods, poles and perches are one length; a
// foot is 0.36 varas (the single Varas conversion divides by it), a vara
// 2.7777778 feet (the shortcut and the whole-table conversions multiply by
// it).
inline constexpr double kFeetPerChain = 66;
inline constexpr double kLinksPerChain = 100;
inline constexpr double kFeetPerLink = 0.66;
inline constexpr double kRodsPerChain = 4;
inline constexpr double kFeetPerRod = 16.5;
inline constexpr double kFeetPerVara = 2.7777778;
inline constexpr double kVarasPerFoot = 0.36;
inline constexpr double kFeetPerYard = 3;
inline constexpr double kFeetPerFurlong = 660;
inline constexpr double kFeetPerMile = 5280;

// The foot is exactly 0.3048 m (the international foot): every conversion
// between feet and metres, the exports' placement on the earth included,
// uses it; a metre is 1 / 0.3048 = 3.2808399 ft. The US survey foot, 1200 /
// 3937 m, in which some descriptions and coordinate systems are given, is
// longer by two parts in a million.
inline constexpr double kMetersPerFoot = 0.3048;
inline constexpr double kFeetPerMeter = 1 / kMetersPerFoot;
inline constexpr double kMetersPerSurveyFoot = 1200.0 / 3937.0;

// Areas.
inline constexpr double kSquareFeetPerAcre = 43560;
inline constexpr double kSquareMetersPerHectare = 10000;

// The unit of the course table's distances: the unit buttons, by index.
enum class Unit : int { Feet = 0, Meters = 1, Other = 2 };

// The unit's short name, as labels, reports, the scale bar and the exports
// write it: "ft", "m", or "" for Other, which has no name.
constexpr const char* unitSymbol(Unit u) { return u == Unit::Feet ? "ft" : u == Unit::Meters ? "m" : ""; }

// The same after a number: " ft", " m", or "" for Other.
inline std::string unitSuffix(Unit u) { return u == Unit::Other ? std::string() : std::string(" ") + unitSymbol(u); }

// 2.5 with metres, else 1.0 (single precision).
inline float unitFactorFor(Unit u) { return u == Unit::Meters ? 2.5f : 1.0f; }

}  // namespace quorvel
