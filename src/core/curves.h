// Circular-curve arithmetic shared by the row pass, the validation and the
// calculators. Lengths in ground units (or drawing units: the formulas do not
// care), angles as each function states.
#pragma once

namespace quorvel {

// Chord of the arc of length L on radius R, in single precision:
// 2 * sqrt(R^2 - r^2) with r = R cos(L / 2R), which equals 2R|sin(L / 2R)|.
// Throws CalcError on arithmetic failure (only extreme values cause one).
float chordCalc(float R, float L);

// Length of the shorter arc over the chord C on radius R (single-precision
// arguments, double result). When 2R equals C exactly R is raised by 0.01
// first (and kept in single precision), so a chord equal to the diameter gives
// 311.36179 for R 100, not 314.16. Throws CalcError when the chord is longer
// than the diameter.
double arcCalc(float R, float C);

}  // namespace quorvel
