#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/calculators.h"

namespace quorvel {
namespace {

// The optional fields tell "leave it alone" from "write this": none means no change to that
// target, while an empty string as result line empties the line.
struct CalcCase {
  // Becomes part of the test's name, so it must be unique within its group and hold only letters,
  // digits or underscores.
  const char* name;
  Calculator kind;
  std::string answer;
  std::optional<std::string> resultLine;
  std::optional<std::string> clipboard;
  std::optional<std::string> message;
  bool beep;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CalcCase.
// Failures then show the case name instead of raw bytes.
void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }

class Calculate : public ::testing::TestWithParam<CalcCase> {};

TEST_P(Calculate, Outcome) {
  const CalcCase& c = GetParam();
  const CalcOutcome out = calculate(c.kind, c.answer);
  EXPECT_EQ(out.resultLine, c.resultLine);
  EXPECT_EQ(out.clipboard, c.clipboard);
  EXPECT_EQ(out.notices.texts(), c.message ? std::vector<std::string>{*c.message} : std::vector<std::string>{});
  EXPECT_EQ(out.beep, c.beep);
}

// One value that converts to each of the optional field types and keeps the tables short.
const std::nullopt_t none = std::nullopt;
using S = std::string;

// The arc is 2r times the arcsine of chord / 2r: for 150.35 and 250.50 that is 501 x asin(0.3001)
// = 152.70. A chord of 101 exceeds the diameter of 100 and is refused with a message. A missing
// second number also brings a message, but a part that is no number, a decimal comma included,
// ends silently.
INSTANTIATE_TEST_SUITE_P(
    Arc, Calculate,
    ::testing::Values(
        CalcCase{"Example", Calculator::Arc, "150.35 250.50", S("Arc Length  = 152.7034"), S("152.7034"), none, false},
        // Chord equal to the diameter: half the circle, 50 x 3.14159265.
        CalcCase{"HalfCircle", Calculator::Arc, "100 50", S("Arc Length  = 157.0796"), S("157.0796"), none, false},
        CalcCase{"BlanksAround", Calculator::Arc, "  100   50 ", S("Arc Length  = 157.0796"), S("157.0796"), none,
                 false},
        CalcCase{"ChordTooLong", Calculator::Arc, "101 50", none, none, S(kChordTooLong), false},
        CalcCase{"NoBlank", Calculator::Arc, "150.35", none, none, S("Invlid entry)"), false},
        CalcCase{"NotANumber", Calculator::Arc, "abc 50", none, none, none, false},
        CalcCase{"DecimalComma", Calculator::Arc, "150,35 250,50", none, none, none, false},
        CalcCase{"Empty", Calculator::Arc, "   ", none, none, none, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The reverse of Arc: 2r times the sine of arc / 2r, and an arc may be at most half the circle.
// For radius 50 the limit is 157.0796, so 157.1 is refused. With radius 0 that limit would be 0,
// yet an arc of 25 gives a chord of 0.0 and no message. Whole results keep one decimal, as in
// 100.0.
INSTANTIATE_TEST_SUITE_P(
    Chord, Calculate,
    ::testing::Values(
        CalcCase{"Example", Calculator::Chord, "1800.35 1200.50", S("Chord  = 1636.322"), S("1636.322"), none, false},
        // Exactly 50 x 3.14159265: the diameter.
        CalcCase{"HalfCircle", Calculator::Chord, "157.0796325 50", S("Chord  = 100.0"), S("100.0"), none, false},
        CalcCase{"ZeroZero", Calculator::Chord, "0 0", S("Chord  = 0.0"), S("0.0"), none, false},
        CalcCase{"RadiusZero", Calculator::Chord, "25 0", S("Chord  = 0.0"), S("0.0"), none, false},
        CalcCase{"ArcTooLong", Calculator::Chord, "157.1 50", none, none, S(kArcTooLong), false},
        // 360 / (c / 0): a division by zero ends it silently.
        CalcCase{"ArcZero", Calculator::Chord, "0 50", none, none, none, false},
        CalcCase{"NoBlank", Calculator::Chord, "150.35", none, none, S("Invlid entry)"), false},
        CalcCase{"NotANumber", Calculator::Chord, "10 ft", none, none, none, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The angle is arc / radius, turned from radians into degrees, minutes and seconds: 50 / 26.96 =
// 1.8546, which is 106.26 degrees or 106 15' 38.6''. The clipboard is left alone even on success.
// 100000 / 0.1 is over 57 million degrees and ends silently, like radius 0.
INSTANTIATE_TEST_SUITE_P(
    Angle, Calculate,
    ::testing::Values(CalcCase{"Example", Calculator::Angle, "50  26.96", S("Angle = 106\xB0 15' 38.617''"), none, none,
                               false},
                      CalcCase{"NoBlank", Calculator::Angle, "50", none, none, S("Invalid entry"), false},
                      CalcCase{"RadiusZero", Calculator::Angle, "50 0", none, none, none, false},
                      // 32768 degrees and more do not fit the degree count.
                      CalcCase{"DegreeOverflow", Calculator::Angle, "100000 0.1", none, none, none, false},
                      CalcCase{"NotANumber", Calculator::Angle, "fifty 26.96", none, none, none, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The result is the arcsine of chord / 2r, half the angle at the centre: 50 / 151 = 0.3311 gives
// 19.337 degrees, or 19 20' 13.6''. A single number is refused before the calculation starts, so
// it brings a message and leaves the old result line.
INSTANTIATE_TEST_SUITE_P(
    Tangent, Calculate,
    ::testing::Values(CalcCase{"Example", Calculator::Tangent, "50  75.50",
                               S("Angle (difference) = 19\xB0 20' 13.64''"), none, none, false},
                      CalcCase{"NoBlank", Calculator::Tangent, "50", none, none, S("Invalid entry"), false},
                      // A chord longer than the diameter, a chord of 0, a part that is no
                      // number: the result line is emptied and the beep sounds.
                      CalcCase{"ChordTooLong", Calculator::Tangent, "200 50", S(""), none, none, true},
                      CalcCase{"ChordZero", Calculator::Tangent, "0 50", S(""), none, none, true},
                      CalcCase{"NotANumber", Calculator::Tangent, "x 50", S(""), none, none, true},
                      CalcCase{"Empty", Calculator::Tangent, "", none, none, none, false}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Reciprocal, Calculate,
    ::testing::Values(
        CalcCase{"Example", Calculator::Reciprocal, "45 10 20", S("Reciprocal of 45 10 20 = 44  49  40"), none, none,
                 false},
        CalcCase{"Ninety", Calculator::Reciprocal, "90", S("Reciprocal of 90 = 0  0  0"), none, none, false},
        CalcCase{"Zero", Calculator::Reciprocal, "0 0 0", S("Reciprocal of 0 0 0 = 90  0  0"), none, none, false},
        // 60 minutes and 60 seconds are still taken: 90 - 46 1' 0'' = 43 59' 0''.
        CalcCase{"SixtyMinutesAndSeconds", Calculator::Reciprocal, "45 60 60", S("Reciprocal of 45 60 60 = 43  59  0"),
                 none, none, false},
        CalcCase{"MinutesOverSixty", Calculator::Reciprocal, "45 61 0", none, none, S("Incorrect Input"), false},
        CalcCase{"SecondsOverSixty", Calculator::Reciprocal, "45 10 61", none, none, S("Incorrect Input"), false},
        CalcCase{"DegreesOverNinety", Calculator::Reciprocal, "91 0 0", none, none, S("Incorrect Input"), false},
        // Two numbers are degrees and minutes: 90 - 45 10' = 44 50'.
        CalcCase{"DegreesAndMinutes", Calculator::Reciprocal, "45 10", S("Reciprocal of 45 10 = 44  50  0"), none, none,
                 false},
        CalcCase{"TrailingBlank", Calculator::Reciprocal, "45 ", S("Reciprocal of 45  = 45  0  0"), none, none, false},
        CalcCase{"FractionalSeconds", Calculator::Reciprocal, "45 10 20.5",
                 S("Reciprocal of 45 10 20.5 = 44  49  39.5"), none, none, false},
        // The seconds are the number reading of the rest: blanks inside are ignored.
        CalcCase{"SecondsWithBlanks", Calculator::Reciprocal, "45 10 2 0", S("Reciprocal of 45 10 2 0 = 44  49  40"),
                 none, none, false},
        CalcCase{"DegreesNotANumber", Calculator::Reciprocal, "x 10 20", none, none, S("Incorrect Input"), false},
        CalcCase{"MinutesNotANumber", Calculator::Reciprocal, "45 ten 20", none, none, S("Incorrect Input"), false},
        // An answer without a blank is the degrees alone, by the number
        // reading: its leading number, or 0 for none.
        CalcCase{"DegreesAloneWithAUnit", Calculator::Reciprocal, "45x", S("Reciprocal of 45x = 45  0  0"), none, none,
                 false},
        CalcCase{"WordAlone", Calculator::Reciprocal, "abc", S("Reciprocal of abc = 90  0  0"), none, none, false},
        CalcCase{"DegreesAloneOverNinety", Calculator::Reciprocal, "95x", none, none, S("Incorrect Input"), false},
        CalcCase{"Empty", Calculator::Reciprocal, "  ", none, none, none, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The text has just enough digits to name the same float: 13.64f is stored as about 13.6400003 but
// is written 13.64. Whole values get no decimal point, unlike the chord result 100.0.
TEST(CalcText, SingleInItsShortestText) {
  EXPECT_EQ(formatSingle(13.64f), "13.64");
  EXPECT_EQ(formatSingle(15.5f), "15.5");
  EXPECT_EQ(formatSingle(0.0f), "0");
  EXPECT_EQ(formatSingle(-2.0f), "-2");
  EXPECT_EQ(formatSingle(0.1f), "0.1");
}

TEST(CalcText, DecimalsTheCalculatorsRead) {
  // Blanks around the number are ignored, and the exact comparison holds because both sides are
  // the double nearest to 26.96.
  EXPECT_EQ(readDecimal(" 26.96 "), 26.96);
  EXPECT_EQ(readDecimal("-5"), -5.0);
  EXPECT_EQ(readDecimal("1e3"), 1000.0);
  // The whole text must be a number with a decimal point: "12ft" is refused rather than read as
  // 12, and "1,000" is not taken as a thousand. 1e999 is well formed but too large for a double,
  // so it too gives no value.
  for (const char* bad : {"", " ", "1,5", "1,000", "12ft", ".", "1e999"})
    EXPECT_EQ(readDecimal(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace quorvel
