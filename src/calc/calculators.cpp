#include "calc/calculators.h"

#include <cmath>
#include <utility>

#include "core/calc_error.h"
#include "core/number.h"
#include "core/number_format.h"
#include "core/units.h"

namespace quorvel {

namespace {

constexpr char kDegreeSign = '\xB0';

// calculators() hands this list out as it stands, so its order is the menu order, and
// calculatorInfo falls back to its first entry.
const std::vector<CalculatorInfo> kCalculators = {
    {Calculator::Reciprocal, "reciprocal", "Reciprocal Angle", "Reciprocal Angle",
     "Enter angle (degrees, minutes, seconds) in the following format: dd mm ss.  Example 45 10 20"},
    {Calculator::Arc, "arc", "Give me Arc", "Give me Arc",
     "Enter chord and radius, separated by a space,\r\ne.g. 150.35 250.50.\r\n"
     "The result can be pasted from the clipboard."},
    {Calculator::Chord, "chord", "Give me Chord", "Give me Chord",
     "Enter arc length and radius, separated by a space,\r\ne.g. 1800.35 1200.50.\r\n"
     "The result can be pasted from the clipboard."},
    {Calculator::Angle, "angle", "Give me Angle", "Conversion",
     "Enter arc length and radius (separated by a space).\r\nFor Example 50  26.96"},
    {Calculator::Tangent, "tangent", "Chord Angle - Tangent ", "Conversion",
     "Enter chord length and radius (separated by a space). \r\nFor Example 50  75.50\r\n\r\n"
     "The result will be the difference between the chord angle and the tangent angle. "},
};

// The two numbers of an answer: the text before its first blank and the text
// after it (blanks before the second number allowed). Nothing when the
// trimmed answer holds no blank.
std::optional<std::pair<std::string, std::string>> splitAtBlank(const std::string& answer) {
  const std::string text = trimmed(answer);
  // For "50  26.96" the cut is at the first blank and leaves " 26.96"; readDecimal accepts the
  // blank in front.
  const size_t blank = text.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  return std::make_pair(text.substr(0, blank), text.substr(blank + 1));
}

// Both parts as numbers; a part that is not one is a failure like any other
// the computation meets.
std::pair<double, double> readBoth(const std::pair<std::string, std::string>& parts) {
  const std::optional<double> a = readDecimal(parts.first);
  const std::optional<double> b = readDecimal(parts.second);
  // Thrown rather than returned, so that each calculator's own catch decides between silence and a
  // beep.
  if (!a || !b) throw CalcError(kTypeMismatch);
  return {*a, *b};
}

CalcOutcome withResult(const std::string& number, const std::string& line, bool toClipboard) {
  CalcOutcome out;
  if (toClipboard) out.clipboard = number;
  out.resultLine = line;
  return out;
}

CalcOutcome withMessage(const char* message) {
  CalcOutcome out;
  out.notices.add(message);
  return out;
}

// Half the chord, the radius and the distance d from the centre to the chord form a right
// triangle, so atan(h / d) is half the central angle. For chord 100 and radius 100, h is 50, d
// about 86.6 and the half angle 30 degrees; 200 x pi / 360 x 30 x 2 gives 104.7198.
CalcOutcome giveMeArc(const std::string& answer) {
  const auto parts = splitAtBlank(answer);
  if (!parts) return withMessage(kInvlidEntry);
  try {
    const auto [C, radius] = readBoth(*parts);
    const float h = toSingle(C / 2);
    const float R = toSingle(radius);
    double arc = 0;
    // The half circle is taken out first because d would be 0 below, and h / d would have no
    // value.
    if (R == h) {
      arc = R * kPi;  // a half circle
    } else if (h > R) {
      return withMessage(kChordTooLong);
    } else {
      const double d = checkedSqrt(static_cast<double>(R) * R - static_cast<double>(h) * h);
      const float theta = toSingle(std::atan(checkedDiv(h, d)));
      const float thetaDeg = toSingle(theta * 180.0 / kPi);
      arc = checkedFinite(((static_cast<double>(R) + R) * kPi / 360) * thetaDeg * 2);
    }
    const std::string result = formatNumber(arc, kResultFormat);
    return withResult(result, "Arc Length  = " + result, true);
  } catch (const CalcError&) {
    return {};
  }
}

// The circumference divided by the arc tells how many such arcs fill the circle, and 360 divided
// by that is the central angle. The chord is twice the radius times the sine of half the angle.
// For arc 100 and radius 100 the angle is about 57.296 degrees and the chord 95.8851.
CalcOutcome giveMeChord(const std::string& answer) {
  const auto parts = splitAtBlank(answer);
  if (!parts) return withMessage(kInvlidEntry);
  try {
    const auto [L, radius] = readBoth(*parts);
    const float R = toSingle(radius);
    const double halfCircle = R * kPi;
    double chord = 0;
    // A zero radius gives 0 for whatever length; without this branch a positive length would be
    // reported as too long.
    if (R == 0) {
      chord = 0;
    } else if (L > halfCircle) {
      return withMessage(kArcTooLong);
    } else if (L == halfCircle) {
      chord = 2 * L / kPi;  // the diameter
    } else {
      const double c = (static_cast<double>(R) + R) * kPi;
      const float phi = toSingle(checkedDiv(360, checkedDiv(c, L)));
      const float halfPhi = toSingle(phi / 2.0);
      const float radians = toSingle(halfPhi * kPi / 180);
      chord = checkedFinite(R * std::sin(radians) * 2);
    }
    const std::string result = formatNumber(chord, kResultFormat);
    return withResult(result, "Chord  = " + result, true);
  } catch (const CalcError&) {
    return {};
  }
}

CalcOutcome giveMeAngle(const std::string& answer) {
  const auto parts = splitAtBlank(answer);
  if (!parts) return withMessage(kInvalidEntryCalc);
  try {
    const auto [length, radius] = readBoth(*parts);
    const float L = toSingle(length);
    const float R = toSingle(radius);
    const float c = toSingle((static_cast<double>(R) + R) * kPi);
    const float a = toSingle(checkedDiv(L * 360.0, c));
    const double whole = std::floor(a);
    // Tested while still a double, because converting a double that does not fit to int is
    // undefined.
    if (whole < -32768 || whole > 32767) throw CalcError(kOverflow);  // a 16-bit degree count
    const int deg = static_cast<int>(whole);
    const float s = toSingle((a - static_cast<float>(deg)) * kSecondsPerDegree);
    const long min = static_cast<long>(std::floor(s / kSecondsPerMinute));
    const float sec = toSingle(s - static_cast<double>(min) * kSecondsPerMinute);
    CalcOutcome out;
    out.resultLine = "Angle = " + std::to_string(deg) + kDegreeSign + " " + std::to_string(min) + "' " +
                     formatNumber(sec, "##.###") + "''";
    return out;
  } catch (const CalcError&) {
    return {};
  }
}

// alpha is the angle between the chord and the radius at the chord's end. The tangent stands at 90
// degrees to that radius, so 90 - alpha lies between chord and tangent. For "50 75.50", half is
// 25, d about 71.24 and alpha about 70.66, which leaves about 19.34 degrees.
CalcOutcome chordAngleTangent(const std::string& answer) {
  const auto parts = splitAtBlank(answer);
  if (!parts) return withMessage(kInvalidEntryCalc);
  try {
    const auto [chord, radius] = readBoth(*parts);
    const float C = toSingle(chord);
    const float R = toSingle(radius);
    const double half = C / 2.0;
    const double d = checkedSqrt(static_cast<double>(R) * R - half * half);
    const double alpha = std::atan(checkedDiv(d, half));
    const float diff = toSingle(90 - (180 / kPi) * alpha);
    const double deg = std::floor(diff);
    const double min = std::floor((diff - deg) * 60);
    // min / 60 turns the whole minutes back into degrees, so only the part below one minute is
    // scaled to seconds.
    const double sec = (diff - deg - min / 60) * 3600;
    // Rounded to hundredths and read back, so that trailing zeros go.
    const float shown = toSingle(readNumber(formatNumber(sec, "0.00")));
    CalcOutcome out;
    out.resultLine = "Angle (difference) = " + std::to_string(static_cast<long>(deg)) + kDegreeSign + " " +
                     std::to_string(static_cast<long>(min)) + "' " + formatSingle(shown) + "''";
    return out;
  } catch (const CalcError&) {
    CalcOutcome out;
    out.resultLine = "";
    out.beep = true;
    return out;
  }
}

CalcOutcome reciprocalAngle(const std::string& answer) {
  // Split as typed, not trimmed: dd, then mm, then whatever follows is read
  // as the seconds.
  std::string ddText = answer, mmText;
  bool mmGiven = false;
  double ss = 0;
  const size_t first = answer.find(' ');
  if (first != std::string::npos) {
    ddText = answer.substr(0, first);
    const std::string rest = answer.substr(first + 1);
    const size_t second = rest.find(' ');
    if (second == std::string::npos) {
      // Degrees and minutes only; nothing after the blank is no minutes.
      mmText = rest;
      mmGiven = !rest.empty();
    } else {
      mmText = rest.substr(0, second);
      mmGiven = true;
      ss = readNumber(rest.substr(second + 1));
    }
  }
  // Without a blank the answer is the degrees alone, taken by the number
  // reading ("45x" is 45); with one, each part must be a number.
  const std::optional<double> dd =
      first == std::string::npos ? std::optional<double>(readNumber(answer)) : readDecimal(ddText);
  const std::optional<double> mm = mmGiven ? readDecimal(mmText) : std::optional<double>(0);
  if (!dd || !mm || *dd > 90 || *mm > 60 || ss > 60) return withMessage(kIncorrectInput);
  try {
    const float t = toSingle(32400000.0 / 100 - (ss + *mm * kSecondsPerMinute + *dd * kSecondsPerDegree));
    const double D = std::trunc(t / kSecondsPerDegree);
    const double M = std::trunc((t - D * kSecondsPerDegree) / kSecondsPerMinute);
    const double S = t - D * kSecondsPerDegree - M * kSecondsPerMinute;
    CalcOutcome out;
    out.resultLine =
        "Reciprocal of " + answer + " = " + formatGeneral(D) + "  " + formatGeneral(M) + "  " + formatGeneral(S);
    return out;
  } catch (const CalcError&) {
    return {};
  }
}

}  // namespace

const std::vector<CalculatorInfo>& calculators() { return kCalculators; }

const CalculatorInfo& calculatorInfo(Calculator kind) {
  for (const CalculatorInfo& c : kCalculators) {
    if (c.kind == kind) return c;
  }
  return kCalculators.front();
}

std::optional<Calculator> calculatorNamed(std::string_view name) {
  for (const CalculatorInfo& c : kCalculators) {
    if (name == c.name) return c.kind;
  }
  return std::nullopt;
}

CalcOutcome calculate(Calculator kind, const std::string& answer) {
  if (isBlank(answer)) return {};
  switch (kind) {
    case Calculator::Reciprocal:
      return reciprocalAngle(answer);
    case Calculator::Arc:
      return giveMeArc(answer);
    case Calculator::Chord:
      return giveMeChord(answer);
    case Calculator::Angle:
      return giveMeAngle(answer);
    case Calculator::Tangent:
      return chordAngleTangent(answer);
  }
  return {};
}

}  // namespace quorvel
