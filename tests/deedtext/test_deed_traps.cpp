// The ways real descriptions are written that a reader of tidy text misses:
// one description of our own per way, with the calls a surveyor reads in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "deedtext/deed_text.h"

namespace quorvel::deedtext {
namespace {

const char* unitName(LengthUnit u) {
  switch (u) {
    case LengthUnit::None:
      return "bare";
    case LengthUnit::Feet:
      return "ft";
    case LengthUnit::Meters:
      return "m";
    case LengthUnit::Chains:
      return "ch";
    case LengthUnit::Links:
      return "lk";
    case LengthUnit::Rods:
      return "rd";
    case LengthUnit::Varas:
      return "vr";
    case LengthUnit::Yards:
      return "yd";
    case LengthUnit::Furlongs:
      return "fur";
    case LengthUnit::Miles:
      return "mi";
    case LengthUnit::Arpents:
      return "arp";
  }
  return "?";
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string angle(const Angle& a) { return number(a.deg) + "-" + number(a.min) + "-" + number(a.sec); }

std::string bearing(const Bearing& b) {
  std::string s(1, b.ns);
  s += " " + angle(b.angle);
  if (b.ew) s += std::string(" ") + b.ew;
  return s;
}

std::string length(const Length& l) { return number(l.value) + " " + unitName(l.unit); }

// A call in a few words: "tie N 8-27-51 W 162.94 ft", "curve L R 500 ft
// A 109.08 ft", with "pob" when it ends at the point of beginning and "?"
// when it is uncertain.
std::string describe(const DeedCall& c) {
  std::string s = c.role == CallRole::Tie ? "tie " : c.role == CallRole::Reference ? "ref " : "";
  if (c.kind == CallKind::Line) {
    s += c.bearing ? bearing(*c.bearing) : "-";
    s += " " + (c.distance ? length(*c.distance) : std::string("-"));
  } else {
    s += "curve ";
    s += c.side ? std::string(1, *c.side) : "-";
    if (c.radius) s += " R " + length(*c.radius);
    if (c.arc) s += " A " + length(*c.arc);
    if (c.chord) s += " C " + length(*c.chord);
    if (c.chordBearing) s += " CB " + bearing(*c.chordBearing);
    if (c.delta) s += " D " + angle(*c.delta);
    if (c.startTangent) s += " from " + bearing(*c.startTangent);
  }
  if (c.endsAtPob) s += " pob";
  if (c.uncertain) s += " ?";
  // A later lot of the description: "lot 2 N 0-0-0 E 100 ft".
  if (c.lot > 0) s = "lot " + std::to_string(c.lot + 1) + " " + s;
  return s;
}

std::string describe(const DeedReading& r) {
  std::string s;
  for (const DeedCall& c : r.calls) s += (s.empty() ? "" : " | ") + describe(c);
  return s;
}

struct Trap {
  const char* name;
  const char* text;
  const char* calls;  // describe() of the calls, " | " between them
};

void PrintTo(const Trap& t, std::ostream* os) { *os << t.name; }

class Traps : public ::testing::TestWithParam<Trap> {};

TEST_P(Traps, ReadAsASurveyorReadsThem) {
  const Trap& t = GetParam();
  const DeedReading r = readDeedBytes(t.text);
  std::string reasons;
  for (const DeedCall& c : r.calls) reasons += c.reason.empty() ? "" : "[" + c.reason + "] ";
  EXPECT_EQ(describe(r), t.calls) << reasons;
}

INSTANTIATE_TEST_SUITE_P(
    Abbreviations, Traps,
    ::testing::Values(
        Trap{"DegAndFt", "BEG AT AN IRON PIN; TH N 8 DEG 27' 51\" W 162.94 FT; TH S 81 DEG 32' 09\" W 40.00 FT TO POB.",
             "N 8-27-51 W 162.94 ft | S 81-32-9 W 40 ft pob"},
        Trap{"ComTiesFromACorner",
             "COM N 412.30 FT & E 96.5 FT FR THE NW COR OF SEC 22; TH S 10 DEG E 75 FT; TH N 80 DEG E 60 FT TO POB.",
             "tie N 0-0-0 412.3 ft | tie N 90-0-0 E 96.5 ft | S 10-0-0 E 75 ft | N 80-0-0 E 60 ft pob"},
        Trap{"DegMinAndTh", "Beg. at a stone; Th. N. 12 deg. 15 min. E. 80 ft.; Th. S. 77 deg. 45 min. E. 20 ft.",
             "N 12-15-0 E 80 ft | S 77-45-0 E 20 ft"},
        Trap{"SemicolonsWithoutThence",
             "Beginning at a stake; N 10 E 100 feet; S 80 E 50 feet; S 10 W 100 feet to the point of beginning.",
             "N 10-0-0 E 100 ft | S 80-0-0 E 50 ft | S 10-0-0 W 100 ft pob"}));

INSTANTIATE_TEST_SUITE_P(
    Names, Traps,
    ::testing::Values(
        Trap{"StreamNamedRun",
             "A tract on the waters of Bull Run, surveyed in the spring: Beginning at a white oak; thence N "
             "10 E 20 poles to a stake",
             "N 10-0-0 E 20 rd"},
        Trap{"RunAsAVerb", "Beginning at a white oak; thence Run N 10 E 20 poles to a stake", "N 10-0-0 E 20 rd"}));

INSTANTIATE_TEST_SUITE_P(
    Damage, Traps,
    ::testing::Values(
        Trap{"SpaceBeforeTheDegreeSign", "thence N 37 \xC2\xB0 18'05\" W 288.48 feet to a pin",
             "N 37-18-5 W 288.48 ft"},
        Trap{"DegreeSignReadAsZero", "thence S 27 0 00'39\" E 120.00 feet to a pin", "S 27-0-39 E 120 ft ?"},
        Trap{"DegreeSignReadAsBang", "thence South89!21'10\" East 50.00 feet to a pin", "S 89-21-10 E 50 ft ?"},
        Trap{"DegreeSignReadAsSlash", "thence N 12/30'00\" E 50.00 feet to a pin", "N 12-30-0 E 50 ft ?"},
        Trap{"DegreeSignReadAsBacktick", "thence N 12`30'00\" E 50.00 feet to a pin", "N 12-30-0 E 50 ft ?"},
        Trap{"DegreeSignReadAsApostrophe", "thence N 12'30'00\" E 50.00 feet to a pin", "N 12-30-0 E 50 ft ?"},
        Trap{"DegreeSignFusedIntoTheDigits", "thence S 61055' E 72.10 feet to a pin", "S 61-55-0 E 72.1 ft ?"},
        Trap{"DecimalSplitBySpace", "thence N 5 E 441. 32 feet to a pin", "N 5-0-0 E 441.32 ft ?"},
        Trap{"LetterOsForZeros", "thence N 5 E 2OO.00 feet to a pin", "N 5-0-0 E 200 ft ?"},
        Trap{"LetterIForOne", "thence N 5 E I13.05 feet to a pin", "N 5-0-0 E 113.05 ft ?"},
        Trap{"LetterGForNine", "thence N 8g\xC2\xB0 10' E 50 feet to a pin", "N 89-10-0 E 50 ft ?"},
        Trap{"WordBrokenOverALine", "thence N 5 E a dis-\ntance of 100 feet to a pin", "N 5-0-0 E 100 ft"},
        Trap{"WordsRunTogether", "ThenceSouth 10 degrees East 100 feet to a pin", "S 10-0-0 E 100 ft"},
        Trap{"HtmlLineBreaks", "thence N 5 E 100 feet<br />thence S 85 E<br/>50 feet",
             "N 5-0-0 E 100 ft | S 85-0-0 E 50 ft"}));

INSTANTIATE_TEST_SUITE_P(
    Directions, Traps,
    ::testing::Values(
        Trap{"QuadrantBeforeTheAngle", "thence Northwest 05 degrees 42 minutes 100 feet to a pin",
             "N 5-42-0 W 100 ft ?"},
        Trap{"CompassPointInTwoWords", "thence North East 100 feet to a pin", "N 45-0-0 E 100 ft"},
        Trap{"PointByPoint", "thence north by east 100 feet to a pin", "N 11-15-0 E 100 ft"},
        Trap{"AzimuthInFigures", "thence on an azimuth of 308\xC2\xB0 51' a distance of 100 feet to a pin",
             "N 51-9-0 W 100 ft"},
        Trap{"AzimuthInWords",
             "thence on an azimuth of Three hundred and eight degrees fifty-one minutes a distance of 100 feet",
             "N 51-9-0 W 100 ft"},
        Trap{"AzimuthFromSouth",
             "Azimuths are measured clockwise from south. Beginning at a pin; thence azimuth 128\xC2\xB0"
             "51' 100 feet to a pin",
             "N 51-9-0 W 100 ft"}));

INSTANTIATE_TEST_SUITE_P(Lists, Traps,
                         ::testing::Values(Trap{
                             "NumberedCourses",
                             "Beginning at a pin; thence the following FIVE (5) COURSES AND DISTANCES AS FOLLOWS: 1. N "
                             "37\xC2\xB0"
                             "18'05\" W 28.50' TO A PIN; 2. N 52\xC2\xB0"
                             "41'55\" E 30.00' TO A PIN; 3. S 37\xC2\xB0"
                             "18'05\" E 28.50'; 4. S 52\xC2\xB0"
                             "41'55\" W 15.00'; 5. S 52\xC2\xB0"
                             "41'55\" W 15.00' TO THE POINT OF BEGINNING.",
                             "N 37-18-5 W 28.5 ft | N 52-41-55 E 30 ft | S 37-18-5 E 28.5 ft | S 52-41-55 W 15 ft | "
                             "S 52-41-55 W 15 ft pob"}));

INSTANTIATE_TEST_SUITE_P(
    Curves, Traps,
    ::testing::Values(
        Trap{"StationsAndDegreeOfCurve",
             "thence N 10 E 100 feet to a point of curve station 12+50.00; thence by a 4 degree curve to the right "
             "to a point of tangency station 14+75.00",
             "N 10-0-0 E 100 ft | curve R R 1432.39 ft A 225 ft"},
        Trap{"DegreeOfCurveOnAChord",
             "thence N 10 E 100 feet to a point of curve station 12+50.00; thence by a 4 degree curve (chord "
             "definition) to the right to a point of tangency station 14+75.00",
             "N 10-0-0 E 100 ft | curve R R 1432.69 ft A 225 ft"},
        Trap{"ChordInParenthesesRadiusAfter",
             "thence N 30 E 100 feet; thence along a curve to the right (chord bears N 40\xC2\xB0"
             "00'00\" E 173.65 feet) having a radius of 500.00 feet and a central angle of 20\xC2\xB0"
             "00'00\"",
             "N 30-0-0 E 100 ft | curve R R 500 ft C 173.65 ft CB N 40-0-0 E D 20-0-0"},
        Trap{"DeltaWithDashes",
             "thence N 0 E 100 feet; thence along a curve to the right, Radius = 500.00', Delta = 12-30-00, Arc = "
             "109.08'",
             "N 0-0-0 E 100 ft | curve R R 500 ft A 109.08 ft D 12-30-0"},
        Trap{"ConcaveToASide",
             "thence N 0 E 100 feet; thence northerly along a curve concave to the east having a radius of 300 "
             "feet, an arc length of 100 feet",
             "N 0-0-0 E 100 ft | curve R R 300 ft A 100 ft"},
        Trap{"RadialBearingOfANonTangentCurve",
             "thence N 0 E 100 feet; thence along a non-tangent curve to the left, from which the radius point "
             "bears N 80\xC2\xB0 W, having a radius of 300 feet and an arc length of 100 feet",
             "N 0-0-0 E 100 ft | curve L R 300 ft A 100 ft from N 10-0-0 E"}));

INSTANTIATE_TEST_SUITE_P(
    Lengths, Traps,
    ::testing::Values(
        Trap{"FeetAndInches", "thence N 5 E 331 ft 8 in to a pin", "N 5-0-0 E 331.667 ft"},
        Trap{"FeetAndAFraction", "thence N 5 E 331 2-3 feet to a pin", "N 5-0-0 E 331.667 ft"},
        Trap{"QuarterDegree", "thence N 45 1/4 E 10 chains to a stake", "N 45-15-0 E 10 ch"},
        Trap{"HalfMinute", "thence N 45 degrees 30 1/2 minutes E 10 chains to a stake", "N 45-30-30 E 10 ch"},
        Trap{"ALengthOfZero", "thence N 5 E 0.00 feet to a pin", "N 5-0-0 E 0 ft ?"},
        Trap{"ADistanceOf", "thence North 45 degrees East, a distance of 100.00 feet to a pin", "N 45-0-0 E 100 ft"},
        Trap{"MoreOrLessInTheMiddle",
             "thence N 5 E 100 feet, more or less, to the creek; thence with the creek S 85 E 50 feet, "
             "more or less",
             "N 5-0-0 E 100 ft | S 85-0-0 E 50 ft"}));

INSTANTIATE_TEST_SUITE_P(LastCall, Traps,
                         ::testing::Values(Trap{
                             "ClosingCourseWithoutDistance",
                             "Beginning at a pin; thence N 0 E 100 feet; thence S 90 E 100 feet; thence S 45 W to the "
                             "point of beginning, containing 0.11 acres, more or less.",
                             "N 0-0-0 E 100 ft | S 90-0-0 E 100 ft | S 45-0-0 W - pob"}));

INSTANTIATE_TEST_SUITE_P(
    DueBearings, Traps,
    ::testing::Values(
        // A letter and a length after "thence" is a course, not a northing
        // and an easting.
        Trap{"DueCoursesAbbreviated",
             "BEG AT A PIPE; THENCE N 1250.40 FT; THENCE E 310.05 FT; THENCE S 1250.40 FT; THENCE W 310.05 FT TO THE "
             "POB.",
             "N 0-0-0 1250.4 ft | N 90-0-0 E 310.05 ft | S 0-0-0 1250.4 ft | N 90-0-0 W 310.05 ft pob"},
        Trap{"ADueChordBearingInWords",
             "Beginning at a pin; thence East, a distance of 40.00 feet; thence along a non-tangent curve to the left "
             "having a radius of 300.00 feet, a central angle of 60 degrees 00 minutes 00 seconds, an arc length of "
             "314.16 feet, a chord bearing of North and a chord of 300.00 feet",
             "N 90-0-0 E 40 ft | curve L R 300 ft A 314.16 ft C 300 ft CB N 0-0-0 D 60-0-0 from N 30-0-0 E"},
        Trap{"ADueChordBearingClipped",
             "TH ALG A NON-TANGENT CURVE TO THE RT, RAD 300.00 FT, DELTA 60 DEG 00' 00\", ARC 314.16 FT, CHD BRG W, "
             "CHD 300.00 FT",
             "curve R R 300 ft A 314.16 ft C 300 ft CB N 90-0-0 W D 60-0-0 from S 60-0-0 W"}));

// Record abbreviations of a curve: the course before it kept, its side from
// "RT", its chord a chord and not a course.
INSTANTIATE_TEST_SUITE_P(ClippedRecordCurve, Traps,
                         ::testing::Values(Trap{"RadDeltaArcChdBrgChd",
                                                "TH N 45 DEG 30' 00\" E 150.25 FT; TH ALG A CURVE TO THE RT, RAD "
                                                "500.00 FT, DELTA 11 DEG 27' 33\", ARC 100.00 FT, CHD BRG N 51 DEG "
                                                "13' 46\" E, CHD 99.83 FT; TH ALG A CURVE TO THE LT, RAD 200.00 FT, "
                                                "ARC 50.00 FT",
                                                "N 45-30-0 E 150.25 ft | curve R R 500 ft A 100 ft C 99.83 ft CB N "
                                                "51-13-46 E D 11-27-33 | curve L R 200 ft A 50 ft"}));

INSTANTIATE_TEST_SUITE_P(
    Lots, Traps,
    ::testing::Values(
        Trap{"TwoLotsUnderHeadings",
             "Lot 1: Beginning at an iron pin; thence N 0 E 100 feet; thence S 90 E 50 feet; thence S 0 E 100 "
             "feet to the point of beginning.\n\nLot 2: Commencing at the point of beginning of Lot 1; thence S 90 "
             "E 80 feet to the point of beginning; thence S 90 E 40 feet; thence N 0 E 60 feet to the point of "
             "beginning.",
             "N 0-0-0 E 100 ft | S 90-0-0 E 50 ft | S 0-0-0 E 100 ft pob | lot 2 tie S 90-0-0 E 80 ft pob | lot 2 S "
             "90-0-0 E 40 ft | lot 2 N 0-0-0 E 60 ft pob"},
        // Ties to the point a later lot starts from, and nothing else.
        Trap{"ALotOfTiesAlone",
             "PARCEL A: Commencing at a stone; thence N 10 E 200 feet to a point, hereinafter called Point A; thence "
             "S 80 E 50 feet to the point of beginning.\nPARCEL B: Beginning at Point A; thence N 0 E 30 feet; "
             "thence S 90 E 30 feet to the point of beginning.",
             "tie N 10-0-0 E 200 ft | tie S 80-0-0 E 50 ft pob | lot 2 N 0-0-0 E 30 ft | lot 2 S 90-0-0 E 30 ft "
             "pob"},
        // Without headings: the area ends a lot, and so does an empty line
        // after the lot came back to its point of beginning.
        Trap{"LotsAfterTheAreaAndAfterAnEmptyLine",
             "Beginning at a pin; thence N 0 E 10 feet; thence S 90 E 10 feet to the point of beginning, containing "
             "0.01 acres. Also beginning at a stake; thence S 0 E 20 feet; thence N 90 W 20 feet to the point of "
             "beginning.\n\nBeginning at a rock; thence N 45 E 5 feet to the point of beginning.",
             "N 0-0-0 E 10 ft | S 90-0-0 E 10 ft pob | lot 2 S 0-0-0 E 20 ft | lot 2 N 90-0-0 W 20 ft pob | lot 3 N "
             "45-0-0 E 5 ft pob"},
        // Points lettered as plats letter them: "Point E" and "POINT N" are
        // names, no courses.
        Trap{"PointsNamedByLettersOfDirections",
             "Lot 1: Beginning at a point, hereinafter called Point N; thence North, a distance of 30.00 feet to a "
             "point, hereinafter called Point E; thence East, a distance of 30.00 feet to Point S.\n\nLOT 2: BEG AT "
             "POINT E; TH W 20.00 FT TO POINT W; TH S 20.00 FT TO POINT I; TH E 10.00 FT TO POINT O.",
             "N 0-0-0 30 ft | N 90-0-0 E 30 ft | lot 2 N 90-0-0 W 20 ft | lot 2 S 0-0-0 20 ft | lot 2 N 90-0-0 E 10 "
             "ft"},
        // A Beginning after ties without a heading or an empty line is the
        // same lot's point of beginning.
        Trap{"BeginningAfterTiesIsNoNewLot",
             "Commencing at a corner; thence N 0 E 25 feet to the point of beginning. Beginning at said point; "
             "thence S 90 E 10 feet; thence S 0 E 25 feet to the point of beginning.",
             "tie N 0-0-0 E 25 ft pob | S 90-0-0 E 10 ft | S 0-0-0 E 25 ft pob"}));

// The area a description states is the description's, not its last call's.
TEST(DeedTraps, TheStatedAreaIsNotTheLastCallsLength) {
  const DeedReading r = readDeedBytes(
      "Beginning at a pin; thence N 0 E 100 feet; thence S 90 E 100 feet; thence S 45 W to the point of beginning, "
      "containing 0.11 acres, more or less.");
  ASSERT_TRUE(r.statedArea);
  EXPECT_DOUBLE_EQ(r.statedArea->value, 0.11);
  EXPECT_EQ(r.statedArea->unit, "acres");
  EXPECT_TRUE(r.statedArea->moreOrLess);
  EXPECT_EQ(toUtf8(std::u32string_view(r.text).substr(r.statedArea->start, r.statedArea->end - r.statedArea->start)),
            "containing 0.11 acres, more or less");
  ASSERT_FALSE(r.calls.empty());
  EXPECT_LE(r.calls.back().end, r.statedArea->start);
}

// An area in acres and a smaller unit is one area, and each lot keeps its
// own.
TEST(DeedTraps, AreasInTwoUnitsAndOneForEachLot) {
  const DeedReading r = readDeedBytes(
      "Lot 1: Beginning at a pin; thence N 0 E 100 feet; thence S 90 E 100 feet to the point of beginning, "
      "containing 19 acres and 24 perches.\nLot 2: Beginning at a stake; thence N 0 E 10 feet; thence S 90 E 20 "
      "feet to the point of beginning, containing 3 acres, 2 roods and 8 perches, more or less.\nLot 3: Beginning "
      "at a stone; thence N 0 E 10 feet to the point of beginning, containing 0.23 acres (10,000 square feet), "
      "more or less.");
  ASSERT_EQ(r.calls.size(), 5u);
  EXPECT_TRUE(r.allCertain());
  ASSERT_TRUE(r.calls[1].distance);
  EXPECT_DOUBLE_EQ(r.calls[1].distance->value, 100);  // not the 24 perches
  struct Want {
    double acres;
    bool moreOrLess;
    int lot;
  };
  const Want want[] = {{19.15, false, 0}, {3.55, true, 1}, {0.23, true, 2}};
  ASSERT_EQ(r.statedAreas.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(r.statedAreas[k].value, want[k].acres, 1e-9) << k;
    EXPECT_EQ(r.statedAreas[k].unit, "acres");
    EXPECT_EQ(r.statedAreas[k].moreOrLess, want[k].moreOrLess) << k;
    EXPECT_EQ(r.statedAreas[k].lot, want[k].lot);
  }
  ASSERT_TRUE(r.statedArea);
  EXPECT_EQ(r.statedArea->value, r.statedAreas[0].value);
}

}  // namespace
}  // namespace quorvel::deedtext
