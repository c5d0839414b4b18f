#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/conversions.h"
#include "support/table_builder.h"

namespace quorvel {
namespace {

using S = std::string;

// --- single conversions ---

struct ValueCase {
  UnitConversion kind;
  // The text exactly as typed. It returns unchanged in resultLine, while clipboard holds the
  // converted number alone, without a unit.
  std::string answer;
  std::string clipboard;
  std::string resultLine;
};

// googletest finds this overload by the argument's namespace, so it must stay beside ValueCase. A
// failing case then prints as its conversion name and quoted answer instead of raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << unitConversionInfo(c.kind).name << " \"" << c.answer << '"';
}

class ConvertValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConvertValue, ClipboardAndResultLine) {
  const ValueCase& c = GetParam();
  const CalcOutcome out = convertValue(c.kind, c.answer);
  EXPECT_EQ(out.clipboard, c.clipboard);
  EXPECT_EQ(out.resultLine, c.resultLine);
  EXPECT_TRUE(out.notices.empty());
}

INSTANTIATE_TEST_SUITE_P(Entries, ConvertValue,
                         ::testing::Values(
                             // 10 chains 5 links.
                             ValueCase{UnitConversion::Chains, "10.05", "663.3", "10.05 Chains = 663.3 feet"},
                             ValueCase{UnitConversion::Links, "5", "3.3", "5 Links = 3.3 feet"},
                             ValueCase{UnitConversion::Rods, "1", "16.5", "1 Rods = 16.5 feet"},
                             ValueCase{UnitConversion::Perches, "2", "33.0", "2 Perches = 33.0 feet"},
                             ValueCase{UnitConversion::Furlongs, "0.5", "330.0", "0.5 Furlongs = 330.0 feet"},
                             // 1 / 0.36 = 2.7777...: four decimals at most, rounded.
                             ValueCase{UnitConversion::Varas, "1", "2.7778", "1 Varas = 2.7778 feet"},
                             ValueCase{UnitConversion::Yards, "2", "6.0", "2 Yards = 6.0 Feet"},
                             // A foot is exactly 0.3048 m and a metre 1 / 0.3048 = 3.2808399 ft (the
                             // factor 3.281 made 100 ft 30.4785 m and 663.3 ft 202.16 m).
                             ValueCase{UnitConversion::FeetToMeters, "3.281", "1.0", "3.281 Feet = 1.0 Meters"},
                             ValueCase{UnitConversion::FeetToMeters, "100", "30.48", "100 Feet = 30.48 Meters"},
                             ValueCase{UnitConversion::FeetToMeters, "663.3", "202.1738",
                                       "663.3 Feet = 202.1738 Meters"},
                             ValueCase{UnitConversion::MetersToFeet, "1", "3.2808", "1 Meters = 3.2808 Feet"},
                             ValueCase{UnitConversion::MetersToFeet, "30.48", "100.0", "30.48 Meters = 100.0 Feet"},
                             // Four decimals at most: 0.135 x 0.3048 = 0.041148.
                             ValueCase{UnitConversion::FeetToMeters, "0.135", "0.0411", "0.135 Feet = 0.0411 Meters"},
                             // The answer as typed, blanks included.
                             ValueCase{UnitConversion::Chains, " 10.05 ", "663.3", " 10.05  Chains = 663.3 feet"},
                             ValueCase{UnitConversion::Yards, "-1", "-3.0", "-1 Yards = -3.0 Feet"}));

// The whole answer has to read as a number. "12 ft" is not taken as 12, and "1,5" with a decimal
// comma is not taken as 1.
TEST(ConvertValue, AnswersThatAreNoNumberDoNothing) {
  for (const char* answer : {"", "   ", "abc", "12 ft", "1,5"}) {
    const CalcOutcome out = convertValue(UnitConversion::Chains, answer);
    EXPECT_TRUE(out.silent()) << answer;
  }
}

TEST(ConvertValue, CliNamesOfTheNineEntries) {
  const char* names[] = {"chains", "links", "rods",           "perches",       "furlongs",
                         "varas",  "yards", "feet-to-meters", "meters-to-feet"};
  // The count is asserted first because the loop below indexes both lists up to 8. The names stand
  // in the order of unitConversions(), so reordering that list breaks the match.
  ASSERT_EQ(unitConversions().size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(unitConversionNamed(names[i]), unitConversions()[i].kind) << names[i];
  // The lookup distinguishes case: "chains" is found and "Chains" is not.
  EXPECT_EQ(unitConversionNamed("Chains"), std::nullopt);
  EXPECT_EQ(unitConversionNamed("miles"), std::nullopt);
}

struct CellCase {
  const char* text;
  double factor;
  // No value means that the cell cannot be converted, either because the text is no number or
  // because the result in hundredths leaves the signed 32-bit range.
  std::optional<std::string> expected;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.text << "\" x " << c.factor; }

class ConvertedCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(ConvertedCell, HundredthsHalfToEven) {
  const CellCase& c = GetParam();
  EXPECT_EQ(convertedCell(c.text, c.factor), c.expected) << c.text << " x " << c.factor;
}

// The limits are not symmetric: -21474836.48 is -2147483648 hundredths and still fits, while the
// same number without the sign is one too many. Blanks around a number are dropped from the
// result, so " 2 " x 3 gives "6".
INSTANTIATE_TEST_SUITE_P(Cases, ConvertedCell,
                         ::testing::Values(CellCase{"10.05", 66, S("663.3")},  // not 663.30
                                           CellCase{"10", 66, S("660")},       // not 660.0
                                           CellCase{"1.5", 16.5, S("24.75")},
                                           // 0.005 x 66 x 100 = 33 hundredths.
                                           CellCase{"0.005", 66, S("0.33")},
                                           // Products that are exact halves: 0.045 x 3 x 100 = 13.5 -> 14;
                                           // 0.375 x 3 x 100 = 112.5 -> 112; 0.005 x 3 x 100 = 1.5 -> 2;
                                           // 0.082025 / 3.281 x 100 = 2.5 -> 2.
                                           CellCase{"0.045", 3, S("0.14")}, CellCase{"0.375", 3, S("1.12")},
                                           CellCase{"0.005", 3, S("0.02")}, CellCase{"0.082025", 1 / 3.281, S("0.02")},
                                           CellCase{"-0.375", 3, S("-1.12")}, CellCase{" 2 ", 3, S("6")},
                                           // The largest number of hundredths a signed 32-bit integer holds.
                                           CellCase{"21474836.47", 1, S("21474836.47")},
                                           CellCase{"21474836.48", 1, std::nullopt},
                                           CellCase{"-21474836.48", 1, S("-21474836.48")},
                                           CellCase{"1e8", 66, std::nullopt}, CellCase{"abc", 66, std::nullopt},
                                           CellCase{"1,5", 66, std::nullopt}));

}  // namespace
}  // namespace quorvel
