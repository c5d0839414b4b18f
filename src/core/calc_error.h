// Arithmetic failures of the traverse, the scale pass and the commands.
//
// Every routine of the program traps its own failures and turns them into its
// fixed message (or shows the failure's own description). Inside the routines a
// failure travels as a CalcError whose what() is that description, worded as a
// user reads it ("Overflow", "Division by zero").
// Header only: the error type and its inline checks.
#pragma once

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>

namespace quorvel {

class CalcError : public std::runtime_error {
 public:
  explicit CalcError(const std::string& description) : std::runtime_error(description) {}
};

inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kInvalidArgument = "Invalid procedure call or argument";
inline constexpr const char* kTypeMismatch = "Type mismatch";

// Stores a double into single precision, as the drawing keeps its points,
// angles and lengths: anything that does not fit (infinite, NaN, beyond
// FLT_MAX) is a failure, never a silent infinity that would draw nothing.
inline float toSingle(double x) {
  if (std::isnan(x)) throw CalcError(kInvalidArgument);
  if (!std::isfinite(x) || std::fabs(x) > static_cast<double>(FLT_MAX)) throw CalcError(kOverflow);
  return static_cast<float>(x);
}

// A double result that must stay finite (intermediate sums and products).
inline double checkedFinite(double x) {
  if (std::isnan(x)) throw CalcError(kInvalidArgument);
  if (!std::isfinite(x)) throw CalcError(kOverflow);
  return x;
}

inline double checkedSqrt(double x) {
  if (std::isnan(x) || x < 0) throw CalcError(kInvalidArgument);
  return checkedFinite(std::sqrt(x));
}

inline double checkedDiv(double a, double b) {
  if (b == 0) throw CalcError(kDivisionByZero);
  return checkedFinite(a / b);
}

}  // namespace quorvel
