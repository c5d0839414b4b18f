/*
 * Checks how typed text becomes a number and how numbers become text again. The reading tests run
 * from the lenient readNumber, through the isNumber test, to toNumberStrict, which throws
 * CalcError on text it cannot take. The checked store, root and division turn range failures into
 * CalcError, and the formatting tests compare exact strings. A last test holds readNumber to
 * std::strtod bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/calc_error.h"
#include "core/number.h"
#include "core/number_format.h"

namespace quorvel {
namespace {

// Blanks, tabs and line breaks inside the text are skipped, so "1 000" is 1000 and "\t4\n2" is 42.
// A comma ends the number, which makes "1,000" read as 1, and an exponent mark without digits is
// dropped. Text with no leading number gives 0.
TEST(NumberReading, TakesTheLongestLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5ft", 12.5}, {"1 000", 1000}, {"abc", 0},     {"", 0},  {" -2.5e2x", -250}, {"+.5", 0.5},   {"7.", 7},
      {"1,000", 1},     {"3e", 3},       {"\t4\n2", 42}, {".", 0}, {"-", 0},           {"1.2.3", 1.2}, {"045", 45},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << c.text;
  // Too large a number reads as infinity without an error; toSingle is what refuses it later.
  EXPECT_TRUE(std::isinf(readNumber("1e999")));
}

// Commas may group digits, but not lead the number or follow the decimal point. Empty text is
// refused here, though toNumberStrict takes it as 0.
TEST(NumberTest, AcceptsWholeNumbersOnly) {
  for (const char* yes : {"1", " 1,000.5 ", "-2e3", "7.", ".5", "+3", "59.9995", "1E-2"})
    EXPECT_TRUE(isNumber(yes)) << yes;
  for (const char* no : {"", " ", ".", "1/2", "12ft", "e5", "1e", "--1", ",1", "1.2.3", "abc", "1.000,5"})
    EXPECT_FALSE(isNumber(no)) << no;
}

TEST(NumberTest, StrictConversionRefusesText) {
  EXPECT_DOUBLE_EQ(toNumberStrict(""), 0);
  EXPECT_DOUBLE_EQ(toNumberStrict("1,000.5"), 1000.5);
  EXPECT_THROW(toNumberStrict("12ft"), CalcError);
}

// The largest single is about 3.4e38, so 1e39 fits a double but must throw here.
TEST(SingleStore, RejectsWhatDoesNotFit) {
  EXPECT_FLOAT_EQ(toSingle(1.5), 1.5f);
  EXPECT_THROW(toSingle(1e39), CalcError);
  EXPECT_THROW(toSingle(HUGE_VAL), CalcError);
  EXPECT_THROW(checkedSqrt(-1), CalcError);
  try {
    checkedDiv(1, 0);
    FAIL();
  } catch (const CalcError& e) {
    EXPECT_STREQ(e.what(), "Division by zero");
  }
}

TEST(NumberFormat, NamedPatterns) {
  struct Case {
    double v;
    const char* pattern;
    const char* text;
  } cases[] = {
      {1000000, "Standard", "1,000,000.00"},
      {22.9568, "Standard", "22.96"},
      {0, "standard", "0.00"},
      {-1234.567, "Standard", "-1,234.57"},
      {95.885, "Standard", "95.89"},
      {0.5, "Standard", "0.50"},
      {0.0123, "Percent", "1.23%"},
      {1, "Percent", "100.00%"},
      {0, "###", ""},
      {0.4, "###", ""},
      {12.4, "###", "12"},
      {1000000, "###", "1000000"},
      {2.5, "###", "3"},
      {0, "##0", "0"},
      {333.33, "##0", "333"},
      {1.005, "0.00", "1.01"},
      {0.015, "0.0##", "0.015"},
      {2, "0.0##", "2.0"},
      {2.12345, "0.0##", "2.123"},
      {0.0004, "0.0##", "0.0"},
      {95.88513, "#.##", "95.89"},
      {100, "#.##", "100."},
      {0.5, "#.##", ".5"},
      {99.999, "#.##", "100."},
      {1.25, "##0.0###", "1.25"},
      {3, "##0.0###", "3.0"},
      {0.12345, "##.###", ".123"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

TEST(NumberFormat, GeneralAndSigned) {
  EXPECT_EQ(formatGeneral(1000), "1000");
  EXPECT_EQ(formatGeneral(0.5), "0.5");
  EXPECT_EQ(formatGeneral(-2.25), "-2.25");
  // Small values written without an exponent still keep 15 significant
  // digits (a fixed 15 decimals kept only 11 of them here).
  EXPECT_EQ(formatGeneral(1.23456789012345e-5), "0.0000123456789012345");
  EXPECT_EQ(formatGeneral(-7.8891920925301e-5), "-0.000078891920925301");
  EXPECT_EQ(formatGeneral(0.0001), "0.0001");
  EXPECT_EQ(formatGeneral(1e-6), "1e-06");
  // Rounded up to 1e15 with no decimals left: its zeros are digits.
  EXPECT_EQ(formatGeneral(999999999999999.5), "1000000000000000");
  EXPECT_EQ(formatGeneral(123456789012345.6), "123456789012346");
  // A number that is not negative gets a blank where the minus sign would stand.
  EXPECT_EQ(formatSigned(1500), " 1500");
  EXPECT_EQ(formatSigned(-5), "-5");
  EXPECT_EQ(formatSigned(0), " 0");
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// The short-number path must give exactly what the C library's correctly
// rounded conversion gives.
TEST(NumberReading, MatchesCorrectlyRoundedConversion) {
  // Includes hard cases for rounding: 9007199254740993 is 2^53 + 1, halfway between two doubles,
  // and 1e23, unlike 1e22, has no exact double.
  const char* texts[] = {"0.1",
                         "0.3",
                         "95.885",
                         "304.69265",
                         "123456789012345",
                         "1234567890123456789",
                         "0.000000000000000000001",
                         "1.0000000000000002",
                         "2.2250738585072014e-308",
                         "-0.07",
                         "1e22",
                         "1e23",
                         "9007199254740993",
                         "00012.500",
                         ".0000000000000000000000001"};
  // Exact equality is meant: EXPECT_DOUBLE_EQ would let results a few units in the last place
  // apart pass.
  for (const char* t : texts) EXPECT_EQ(readNumber(t), std::strtod(t, nullptr)) << t;
  // The fixed seed and the defined wraparound of unsigned arithmetic repeat the same 20000 texts
  // on each run.
  unsigned seed = 12345;
  for (int n = 0; n < 20000; ++n) {
    seed = seed * 1103515245u + 12345u;
    const unsigned whole = (seed >> 8) % 100000;
    seed = seed * 1103515245u + 12345u;
    const unsigned frac = (seed >> 4) % 10000000;
    const std::string t = std::to_string(whole) + "." + std::to_string(frac);
    ASSERT_EQ(readNumber(t), std::strtod(t.c_str(), nullptr)) << t;
  }
}

}  // namespace
}  // namespace quorvel
