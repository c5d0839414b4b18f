#include <gtest/gtest.h>

#include "deedtext/deed_text.h"

namespace quorvel::deedtext {
namespace {

// One notation and what it must read as. A 0 in ns means that no bearing may be read at all; a 0
// in ew alone means a cardinal direction. The distance stays in the unit of the deed and is not
// converted.
struct LineCase {
  const char* name;
  const char* text;
  char ns;
  double degrees;  // the angle in decimal degrees
  char ew;
  double distance;
  LengthUnit unit;
  bool uncertain;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Holds nothing; TEST_P needs a class that carries the parameter.
class FirstCall : public ::testing::TestWithParam<LineCase> {};

// The first call of "Beginning at a stake; thence ..." read as a line.
TEST_P(FirstCall, Reads) {
  const LineCase& c = GetParam();
  // The fixed words around the notation give it an opening point and an end, so a case contains
  // the course alone.
  const DeedReading r = readDeedBytes(std::string("Beginning at a stake; thence ") + c.text + " to a stake.");
  ASSERT_FALSE(r.calls.empty());
  const DeedCall& call = r.calls[0];
  EXPECT_EQ(call.kind, CallKind::Line);
  // Checked in both directions: a plain notation that is doubted fails just like a damaged one
  // that is not. The reader's reason is printed to show which rule fired.
  EXPECT_EQ(call.uncertain, c.uncertain) << call.reason;
  if (c.ns) {
    // Asserted, not expected, because the next lines dereference the optional.
    ASSERT_TRUE(call.bearing) << call.reason;
    EXPECT_EQ(call.bearing->ns, c.ns);
    EXPECT_NEAR(call.bearing->angle.degrees(), c.degrees, 1e-9);
    EXPECT_EQ(call.bearing->ew, c.ew);
  } else {
    EXPECT_FALSE(call.bearing);
  }
  // Every case has a distance, even those where no bearing can be read.
  ASSERT_TRUE(call.distance);
  EXPECT_NEAR(call.distance->value, c.distance, 1e-9);
  EXPECT_EQ(call.distance->unit, c.unit);
}

INSTANTIATE_TEST_SUITE_P(
    Notations, FirstCall,
    ::testing::Values(
        LineCase{"Symbols",
                 "N 45\xC2\xB0"
                 "30'15\" E 100.00 feet",
                 'N', 45.504166666666667, 'E', 100, LengthUnit::Feet, false},
        LineCase{"Dashes", "N45-30-15E 100 ft.", 'N', 45.504166666666667, 'E', 100, LengthUnit::Feet, false},
        LineCase{"Words", "North 45 degrees 30 minutes 15 seconds East 100 feet", 'N', 45.504166666666667, 'E', 100,
                 LengthUnit::Feet, false},
        LineCase{"Abbreviations", "N. 45 deg. 30 min. E. 2,417.25 feet", 'N', 45.5, 'E', 2417.25, LengthUnit::Feet,
                 false},
        LineCase{"DigitGroups", "N 10 E 100,000 feet", 'N', 10, 'E', 100000, LengthUnit::Feet, false},
        LineCase{"TwoSingleQuotesForSeconds",
                 "N 45\xC2\xB0"
                 "30'15'' E 100 feet",
                 'N', 45.504166666666667, 'E', 100, LengthUnit::Feet, true},
        LineCase{"SixtyMinutesDoubted",
                 "N 45\xC2\xB0"
                 "60' E 100 feet",
                 'N', 46, 'E', 100, LengthUnit::Feet, true},
        LineCase{"DecimalSeconds",
                 "S 1\xC2\xB0"
                 "0'12.5\" W 10'",
                 'S', 1 + 12.5 / 3600, 'W', 10, LengthUnit::Feet, false},
        LineCase{"BareDegrees", "S. 41 E. 40 poles", 'S', 41, 'E', 40, LengthUnit::Rods, false},
        LineCase{"HalfDegree", "N 62 1/2 E 25 chains", 'N', 62.5, 'E', 25, LengthUnit::Chains, false},
        LineCase{"NumberWords", "south sixty-two degrees fourteen and one-half minutes east 10 rods", 'S',
                 62 + 14.5 / 60, 'E', 10, LengthUnit::Rods, false},
        LineCase{"DueWest", "due West 12 rods", 'N', 90, 'W', 12, LengthUnit::Rods, false},
        LineCase{"CardinalWord", "North 350 feet", 'N', 0, 0, 350, LengthUnit::Feet, false},
        LineCase{"CompassPoint", "North West 86 perches", 'N', 45, 'W', 86, LengthUnit::Rods, false},
        LineCase{"WordsAndFigures", "N 10 E Four Hundred Eighty (480.0) feet", 'N', 10, 'E', 480, LengthUnit::Feet,
                 false},
        LineCase{"WordsDisagreeWithFigures", "N 10 E Four Hundred Eighty (408.0) feet", 'N', 10, 'E', 480,
                 LengthUnit::Feet, true},
        LineCase{"Hundredths", "N 10 E 85 and 7-100 feet", 'N', 10, 'E', 85.07, LengthUnit::Feet, false},
        LineCase{"PolesAndLinks", "N 10 E 7 poles 10 links", 'N', 10, 'E', 7.4, LengthUnit::Rods, false},
        LineCase{"MoreOrLess", "N 10 E 100 feet, more or less,", 'N', 10, 'E', 100, LengthUnit::Feet, false},
        LineCase{"FusedZero", "N 37024' E 100 feet", 'N', 37.4, 'E', 100, LengthUnit::Feet, true},
        LineCase{"BrokenBar",
                 "N 45\xC2\xA6"
                 "30' E 100 feet",
                 'N', 45.5, 'E', 100, LengthUnit::Feet, true},
        LineCase{"EReadAsF",
                 "N 45\xC2\xB0"
                 "30' F 100 feet",
                 'N', 45.5, 'E', 100, LengthUnit::Feet, true},
        LineCase{"NoUnit", "N 45 E 200", 'N', 45, 'E', 200, LengthUnit::Feet, true},
        LineCase{"ImpossibleAngleKept", "South 163 degrees East 10 feet", 'S', 163, 'E', 10, LengthUnit::Feet, true},
        LineCase{"AzimuthWithoutLetters",
                 "bearing 247\xC2\xB0"
                 "18' 100 feet",
                 'S', 67.3, 'W', 100, LengthUnit::Feet, true},
        LineCase{"OneDigitFusedZeroIsAmbiguous", "N 4015' W 50 feet", 0, 0, 0, 50, LengthUnit::Feet, true},
        LineCase{"OnlyAGeneralDirection", "westerly along said road 200 feet", 0, 0, 0, 200, LengthUnit::Feet, true}));

TEST(DeedReader, SourceRangeCoversTheWordsOfTheCall) {
  const std::string text = "Beginning at a stake; thence N 45\xC2\xB0 E 100 feet; thence S 45\xC2\xB0 E 50 feet.";
  const DeedReading r = readDeedBytes(text);
  ASSERT_EQ(r.calls.size(), 2u);
  const std::u32string_view t(r.text);
  // The range is half open: it starts at "thence" and stops before the semicolon.
  EXPECT_EQ(toUtf8(t.substr(r.calls[0].start, r.calls[0].end - r.calls[0].start)), "thence N 45\xC2\xB0 E 100 feet");
  // Offsets count characters: the degree sign of the first call is one, so
  // the second call starts at 22 + 23 + 2.
  EXPECT_EQ(r.calls[1].start, 47u);
}

// In Windows-1252 the byte B0 is the degree sign and 92 the right single quote, used here as the
// minute mark. Neither byte can stand alone in UTF-8, so the two encodings can be told apart.
TEST(DeedReader, Windows1252BytesReadLikeUtf8) {
  // The literal is split after the degree byte because a hex escape takes in all hex digits that
  // follow; unsplit, the 30 would become part of it.
  const DeedReading a = readDeedBytes(
      "thence N 45\xB0"
      "30\x92 E 100 feet");
  const DeedReading b = readDeedBytes(
      "thence N 45\xC2\xB0"
      "30\xE2\x80\x99 E 100 feet");
  ASSERT_EQ(a.calls.size(), 1u);
  ASSERT_EQ(b.calls.size(), 1u);
  // Equal text also means equal offsets, so source ranges do not depend on the encoding of the
  // input.
  EXPECT_EQ(a.text, b.text);
  EXPECT_FALSE(a.calls[0].uncertain) << a.calls[0].reason;
  EXPECT_DOUBLE_EQ(a.calls[0].bearing->angle.min, 30);
}

// After "Commencing" a call is a tie up to and including the one that reaches the point of
// beginning. The second mention, at the end of the deed, closes the boundary and changes no role.
TEST(DeedReader, TiesEndAtThePointOfBeginning) {
  const DeedReading r = readDeedBytes(
      "Commencing at the SW corner of Section 14; thence N 89\xC2\xB0"
      "12'08\" E 52.40 feet to the point of "
      "beginning; thence N 10 E 100 feet; thence S 80 E 100 feet to the point of beginning.");
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_EQ(r.calls[0].role, CallRole::Tie);
  EXPECT_EQ(r.calls[1].role, CallRole::Boundary);
  EXPECT_EQ(r.calls[2].role, CallRole::Boundary);
  EXPECT_TRUE(r.allCertain());
}

// With no point of beginning named, nothing tells where the ties stop and the boundary starts, so
// no call may be reported as certain.
TEST(DeedReader, CommencingWithoutPointOfBeginningDoubtsEveryCall) {
  const DeedReading r = readDeedBytes("Commencing at a stake; thence N 10 E 100 feet; thence S 80 E 100 feet.");
  ASSERT_EQ(r.calls.size(), 2u);
  for (const DeedCall& c : r.calls) EXPECT_TRUE(c.uncertain);
}

// The calls come out in text order: the section corner's bearing, the first course, the creek
// crossing at 57.5 feet, the white oak, the second course. Only the two courses belong to the
// boundary.
TEST(DeedReader, ReferencesAreNotCourses) {
  const DeedReading r = readDeedBytes(
      "Beginning at a point from which the section corner bears S 30\xC2\xB0 E 660 feet; thence N 45 E, at 57.5 "
      "feet crossing a creek, in all 300 feet to a stake, from which a white oak bears N 22\xC2\xB0 W 14 ft.; "
      "thence S 45 E 100 feet.");
  std::vector<CallRole> roles;
  for (const DeedCall& c : r.calls) roles.push_back(c.role);
  EXPECT_EQ(roles, (std::vector<CallRole>{CallRole::Reference, CallRole::Boundary, CallRole::Reference,
                                          CallRole::Reference, CallRole::Boundary}));
  // The total after "in all" is the length of the course; the 57.5 feet to the creek must not
  // replace it or be added to it.
  EXPECT_DOUBLE_EQ(r.calls[1].distance->value, 300);
}

// Lot, page, township, date, station, rod size, nail size, course count and acreage are all
// numbers near or inside calls. None may become a call or cast doubt on one, or ordinary deeds
// would be full of false warnings.
TEST(DeedReader, NumbersThatAreNotDataStayQuiet) {
  const DeedReading r = readDeedBytes(
      "Lot 7, Block 3, Plat Book 22 Page 9, T. 3 S., R. 12 E., N1/2 SW1/4 of Section 14, recorded June 5, 1987 in "
      "Volume 1834, Page 77: Beginning at a 1/2\" iron rod; thence N 45 E 100 feet to a #5 rebar at Station 41+12.3; "
      "thence with the following five (5) courses: S 45 E 100 feet to a 60d nail; thence S 45 W 100 feet to the "
      "point of beginning, containing 0.23 acres.");
  // Must stop the test on a mismatch, because the message below indexes three calls.
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_TRUE(r.allCertain()) << r.calls[0].reason << r.calls[1].reason << r.calls[2].reason;
}

// The counterpart of the test above: nothing explains the 17, so it is listed as unread and the
// call around it is doubted, although its bearing and distance can be read.
TEST(DeedReader, UnexplainedNumbersInACallAreReportedAndDoubted) {
  const DeedReading r =
      readDeedBytes("Beginning at a stake; thence N 45 E along 17 a line 100 feet; thence S 45 E 100 feet.");
  ASSERT_FALSE(r.unread.empty());
  // Only a minimum, since this test does not settle how many calls the stray number leaves.
  ASSERT_GE(r.calls.size(), 1u);
  EXPECT_TRUE(r.calls[0].uncertain);
}

// A course without figures still takes its place in the list, so a gap in the boundary shows.
// "Southwesterly" is too vague for a bearing, and the last call keeps just the fact that it ends
// at the point of beginning.
TEST(DeedReader, CallsWithoutDataAreReportedNotInvented) {
  const DeedReading r = readDeedBytes(
      "Beginning at a stake; thence N 45 E 100 feet; thence with the meanders of said creek to a stake; thence "
      "southwesterly to the point of beginning.");
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_FALSE(r.calls[1].bearing);
  EXPECT_FALSE(r.calls[1].distance);
  EXPECT_TRUE(r.calls[1].uncertain);
  EXPECT_TRUE(r.calls[2].endsAtPob);
  EXPECT_TRUE(r.calls[2].uncertain);
}

// The 6 degrees 45' must neither become a call nor turn the bearing: 45 stays 45 and is not
// corrected to 38.25 or 51.75. The variation is passed on as a note in the words of the deed.
TEST(DeedReader, MagneticVariationIsANoteAndTheBearingIsKept) {
  const DeedReading r = readDeedBytes(
      "Beginning at a stake; thence N 45 E 100 feet. The variation of the needle, 6\xC2\xB0"
      "45' West, has been "
      "allowed.");
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_DOUBLE_EQ(r.calls[0].bearing->angle.deg, 45);
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_NE(r.notes[0].find("6\xC2\xB0"
                            "45' West"),
            std::string::npos);
}

// A number written with an exponent is no deed number: its "e" is no East,
// and nothing around it is read with certainty.
TEST(DeedReader, AnExponentIsNotEastAndNotACertainCall) {
  const DeedReading alone = readDeedBytes("thence N 1e308 E 1e308 feet");
  ASSERT_EQ(alone.unread.size(), 2u);
  EXPECT_EQ(toUtf8(std::u32string_view(alone.text).substr(alone.unread[0].start, 5)), "1e308");
  for (const char* text : {"thence N 1e308 E 1e308 feet", "thence N 45 E 2e2 feet", "thence N 4.5e1 E 10 feet"}) {
    SCOPED_TRACE(text);
    const DeedReading r = readDeedBytes(text);
    for (const DeedCall& c : r.calls) {
      EXPECT_TRUE(c.uncertain) << bearingText(c.bearing.value_or(Bearing{}));
      if (c.distance) {
        EXPECT_NE(c.distance->value, 308);
      }
    }
  }
}

// Radius, central angle and arc are tied by arc = radius x angle in radians. 12.5 degrees is
// 0.218166, times 500 is 109.08, so the first text agrees with itself. The second arc is 10 feet
// longer and must raise doubt.
TEST(DeedReader, CurveDataCheckedAgainstEachOther) {
  const std::string lead =
      "Beginning at a stake; thence N 0 E 100 feet; thence along a curve to the right having a radius of 500.00 feet, ";
  const DeedReading fits = readDeedBytes(lead +
                                         "a central angle of 12\xC2\xB0"
                                         "30'00\", an arc length of 109.08 feet.");
  const DeedReading conflict = readDeedBytes(lead +
                                             "a central angle of 12\xC2\xB0"
                                             "30'00\", an arc length of 119.08 feet.");
  ASSERT_EQ(fits.calls.size(), 2u);
  ASSERT_EQ(conflict.calls.size(), 2u);
  EXPECT_FALSE(fits.calls[1].uncertain) << fits.calls[1].reason;
  EXPECT_TRUE(conflict.calls[1].uncertain);
}

// The side follows from the heading. Going north, west is on the left, so the curve turns left;
// going south, the same west is on the right. The compass word alone does not decide it.
TEST(DeedReader, ConcaveSideWithTheDirectionOfTravel) {
  const DeedReading r = readDeedBytes(
      "Beginning at a stake; thence N 0 E 100 feet; thence northerly along a curve concave to the west having a "
      "radius of 300 feet, an arc length of 100 feet; thence southerly along a curve concave to the west having a "
      "radius of 300 feet, an arc length of 100 feet.");
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_EQ(r.calls[1].side, std::optional<char>('L'));
  EXPECT_EQ(r.calls[2].side, std::optional<char>('R'));
}

// Radius and arc fit a curve to either side equally well, so side stays empty and the call is
// doubted.
TEST(DeedReader, SideNotGivenIsReportedNotGuessed) {
  const DeedReading r = readDeedBytes(
      "Beginning at a stake; thence along a curve having a radius of 300 feet, an arc length of 100 feet.");
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_FALSE(r.calls[0].side);
  EXPECT_TRUE(r.calls[0].uncertain);
}

// A chord lies half the central angle away from the tangent at the start, in the direction of the
// turn. For a curve to the right the tangent is therefore 40 - 20/2 = 30 degrees. The chord fits
// as well: 2 x 500 x sin 10 degrees = 173.65, so there is no reason for doubt.
TEST(DeedReader, NonTangentCurveStartsOnItsChordTurnedByHalfTheDelta) {
  const DeedReading r = readDeedBytes(
      "Beginning at a stake; thence N 0 E 100 feet; thence along a non-tangent curve to the right having a radius "
      "of 500.00 feet, a central angle of 20\xC2\xB0"
      "00'00\", a chord bearing of N 40\xC2\xB0"
      "00'00\" E and a "
      "chord of 173.65 feet.");
  ASSERT_EQ(r.calls.size(), 2u);
  const DeedCall& c = r.calls[1];
  EXPECT_TRUE(c.nonTangent);
  // The deed does not state this bearing; the reader has to derive it.
  ASSERT_TRUE(c.startTangent);
  EXPECT_EQ(c.startTangent->ns, 'N');
  EXPECT_EQ(c.startTangent->ew, 'E');
  EXPECT_NEAR(c.startTangent->angle.degrees(), 30, 1e-9);
  EXPECT_FALSE(c.uncertain) << c.reason;
}

}  // namespace
}  // namespace quorvel::deedtext
