#include <gtest/gtest.h>

#include "core/bearing_text.h"

namespace quorvel {
namespace {

// 136.075 lies in the southeast, so 180 - 136.075 = 43.925 gives 43 degrees 55'30". Azimuths
// outside 0 to 360 wrap: -90 reads as 270, 450 as 90.
TEST(BearingText, AzimuthsBecomeQuadrantBearings) {
  // The literals are split after \xB0 because a hex escape would swallow the digits that follow.
  struct Case {
    double azimuth;
    const char* text;
  } cases[] = {
      {0,
       "N 0\xB0"
       "00'00\" E"},
      {16.3139,
       "N 16\xB0"
       "18'50\" E"},
      {90,
       "N 90\xB0"
       "00'00\" E"},
      {136.075,
       "S 43\xB0"
       "55'30\" E"},
      {180,
       "S 0\xB0"
       "00'00\" E"},
      {226.0416667,
       "S 46\xB0"
       "02'30\" W"},
      {270,
       "N 90\xB0"
       "00'00\" W"},
      {285.255,
       "N 74\xB0"
       "44'42\" W"},
      // Rounded to the second before the quadrant is chosen.
      {359.9999999,
       "N 0\xB0"
       "00'00\" E"},
      {-90,
       "N 90\xB0"
       "00'00\" W"},
      {450,
       "N 90\xB0"
       "00'00\" E"},
  };
  for (const Case& c : cases) EXPECT_EQ(bearingText(c.azimuth), c.text) << c.azimuth;
}

// Finer units follow the same rules: hundredths of a second, rounded before
// the quadrant is chosen.
TEST(BearingText, QuadrantAnglesInFinerUnits) {
  struct Case {
    double azimuth;
    long long unitsPerSecond;
    char ns;
    long long units;
    char ew;
  } cases[] = {
      {45.504236111111, 100, 'N', 16381525, 'E'},       // N 45 30 15.25 E
      {180 - 12.512569444444, 100, 'S', 4504525, 'E'},  // S 12 30 45.25 E
      {257.48763888889, 10, 'S', 2789555, 'W'},         // S 77 29 15.5 W
      {359.999999, 100, 'N', 0, 'E'},
      {90.0000001, 100, 'N', 32400000, 'E'},  // due east, rounded
      {270, 1, 'N', 324000, 'W'},
      {-180, 1, 'S', 0, 'E'},
  };
  for (const Case& c : cases) {
    const QuadrantAngle q = quadrantAngle(c.azimuth, c.unitsPerSecond);
    EXPECT_EQ(q.ns, c.ns) << c.azimuth;
    EXPECT_EQ(q.units, c.units) << c.azimuth;
    EXPECT_EQ(q.ew, c.ew) << c.azimuth;
  }
}

TEST(BearingText, AnglesAndTypedCalls) {
  EXPECT_EQ(angleText(34.40972222),
            "34\xB0"
            "24'35\"");
  // The sign must survive although the whole degrees are zero.
  EXPECT_EQ(angleText(-0.25277778),
            "-0\xB0"
            "15'10\"");
  // Rounding carries from seconds through minutes into the degrees.
  EXPECT_EQ(angleText(0.9999999),
            "1\xB0"
            "00'00\"");

  EXPECT_EQ(typedBearingText("N", "37", "15", "20", "E"),
            "N 37\xB0"
            "15'20\" E");
  // Empty trailing parts are dropped, while empty degrees before minutes become 0. Whole minutes
  // and seconds are padded to two digits; 7.5 stays as typed.
  EXPECT_EQ(typedBearingText("S", "5", "", "", "W"), "S 5\xB0 W");
  EXPECT_EQ(typedBearingText("N", "", "30", "", "W"),
            "N 0\xB0"
            "30' W");
  EXPECT_EQ(typedBearingText("N", "37", "5", "0", "E"),
            "N 37\xB0"
            "05'00\" E");
  EXPECT_EQ(typedBearingText("N", "37", "5", "7.5", "E"),
            "N 37\xB0"
            "05'7.5\" E");
  EXPECT_EQ(typedBearingText("+", "20", "", "", ""), "+20\xB0");
  EXPECT_EQ(typedBearingText("E", "", "", "", ""), "E");
  EXPECT_EQ(typedBearingText("", "", "", "", ""), "");
}

// What the program reads, always a well-formed bearing: plain cells as
// typed, any other from the number reading's values.
TEST(BearingText, ReadBearingShowsWhatTheNumberReadingMakesOfTheCells) {
  const struct {
    const char *ns, *deg, *min, *sec, *ew, *shown;
  } cases[] = {
      {"N", "37", "15", "20", "E",
       "N 37\xB0"
       "15'20\" E"},
      {"N", "37", "5", "", "E",
       "N 37\xB0"
       "05' E"},
      {"S", "45", "", "nan75", "W",
       "S 45\xB0"
       "00'00\" W"},
      {"S", "45", "", "75", "W",
       "S 45\xB0"
       "01'15\" W"},
      {"S", "45", "", "75.25", "W",
       "S 45\xB0"
       "01'15.25\" W"},
      {"N", "10", "90", "", "E",
       "N 11\xB0"
       "30'00\" E"},
      {"N", "1e1", "", "", "W",
       "N 10\xB0"
       "00'00\" W"},
      {"N", "inf", "nan", "", "E",
       "N 0\xB0"
       "00'00\" E"},
      {"+", "370", "", "", "", "+370\xB0"},
      {"-", "20", "61", "", "",
       "-21\xB0"
       "01'00\""},
      {"E", "", "", "", "", "E"},
      {"W", "", "nan", "", "",
       "N 90\xB0"
       "00'00\" W"},
      {"N", " 12 ", "", "", "E",
       "N 12\xB0"
       "00'00\" E"},
  };
  for (const auto& c : cases) EXPECT_EQ(readBearingText(c.ns, c.deg, c.min, c.sec, c.ew), c.shown) << c.shown;
  // The EW cell of a lone E or W is not read, whatever it holds.
  for (const std::string& ew : {std::string("W"), std::string(8, '\0')})
    EXPECT_EQ(readBearingText("E", "", "", "", ew), "E");
}

}  // namespace
}  // namespace quorvel
