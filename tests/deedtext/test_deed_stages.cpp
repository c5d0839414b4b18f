// The reader's stages one by one: the clean-up and its repairs, the tokens,
// the call pieces and the checks of a curve's data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "deedtext/calls.h"
#include "deedtext/cleanup.h"
#include "deedtext/curve_checks.h"
#include "deedtext/tokens.h"

namespace quorvel::deedtext {
namespace {

struct RepairCase {
  const char* name;
  const char* raw;      // UTF-8
  const char* clean;    // the clean text
  Repair::Kind kind;    // the one repair
  const char* changed;  // the raw characters it changed
  bool doubtful;
  const char* after;  // a word after the repair, to find in both texts
};

void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class Repairs : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repairs, AreKeptWithTheirRangeAndReason) {
  const RepairCase& c = GetParam();
  const std::u32string raw = decodeDeedText(c.raw);
  const CleanText ct = cleanUp(raw);
  EXPECT_EQ(cleanToUtf8(ct.chars), c.clean);
  ASSERT_EQ(ct.repairs.size(), 1u);
  const Repair& r = ct.repairs[0];
  EXPECT_EQ(r.kind, c.kind);
  EXPECT_EQ(toUtf8(std::u32string_view(raw).substr(r.start, r.end - r.start)), c.changed);
  EXPECT_EQ(r.doubtful, c.doubtful);
  EXPECT_FALSE(r.reason.empty());
  // The clean range holds what the raw range became, and the text after it
  // maps back to where it stands in the raw text.
  EXPECT_EQ(ct.rawRange(r.cleanStart, r.cleanEnd), std::make_pair(r.start, r.end));
  const size_t cleanAt = ct.chars.find(c.after), rawAt = toUtf8(raw).find(c.after);
  ASSERT_NE(cleanAt, std::string::npos);
  ASSERT_NE(rawAt, std::string::npos);
  EXPECT_EQ(ct.rawPosition(cleanAt), decodeDeedText(toUtf8(raw).substr(0, rawAt)).size());
}

INSTANTIATE_TEST_SUITE_P(CleanUp, Repairs,
                         ::testing::Values(RepairCase{"HtmlBreak", "100 feet<br />thence N", "100 feet thence N",
                                                      Repair::Kind::Markup, "<br />", false, "thence"},
                                           RepairCase{"HtmlEntity", "Smith &amp; Jones land", "Smith & Jones land",
                                                      Repair::Kind::Markup, "&amp;", false, "Jones"},
                                           RepairCase{"MisreadUtf8",
                                                      "twenty\xC3\xA2\xE2\x82\xAC\xE2\x80\x9C"
                                                      "two feet",
                                                      "twenty-two feet", Repair::Kind::Encoding,
                                                      "\xC3\xA2\xE2\x82\xAC\xE2\x80\x9C", false, "two"},
                                           RepairCase{"BrokenLine", "a dis-\ntance of 10 feet", "a distance of 10 feet",
                                                      Repair::Kind::BrokenLine, "dis-\ntance", false, "of"},
                                           RepairCase{"SpacedWord", "thence be ars N 10 E", "thence bears N 10 E",
                                                      Repair::Kind::SpacedWord, "be ars", true, "N 10"},
                                           RepairCase{"RunTogether", "ThenceSouth 10 East", "Thence South 10 East",
                                                      Repair::Kind::RunTogether, "ThenceSouth", false, "10"},
                                           RepairCase{"LettersForDigits", "N 5 E 2OO.00 feet", "N 5 E 200.00 feet",
                                                      Repair::Kind::DigitLookalike, "2OO", true, "feet"},
                                           RepairCase{"SplitDecimal", "N 5 E 441. 32 feet", "N 5 E 441.32 feet",
                                                      Repair::Kind::SplitDecimal, "441. 32", true, "feet"}));

TEST(CleanUp, TypographyIsFoldedWithoutARepair) {
  const std::u32string raw = decodeDeedText(
      "N 45\xC2\xBA"
      "30\xE2\x80\xB2"
      "15\xE2\x80\xB3 E \xE2\x80\x94 100\xC2\xA0"
      "feet");
  const CleanText ct = cleanUp(raw);
  EXPECT_EQ(cleanToUtf8(ct.chars),
            "N 45\xC2\xB0"
            "30'15\" E - 100 feet");
  EXPECT_TRUE(ct.repairs.empty());
  EXPECT_EQ(ct.rawLength, raw.size());
}

// A recogniser's second choices: a digit for a letter inside a number is
// taken (and doubted); an offer for a word is kept for later.
TEST(CleanUp, OfferedAlternativesInsideNumbersAreTaken) {
  const std::u32string raw = U"thence N 5 E 1B0 feet, Nolth";
  const std::vector<Alternative> offered{{14, 15, U"8"}, {25, 26, U"r"}};
  const CleanText ct = cleanUp(raw, offered);
  EXPECT_EQ(ct.chars, "thence N 5 E 180 feet, Nolth");
  ASSERT_EQ(ct.repairs.size(), 1u);
  EXPECT_EQ(ct.repairs[0].kind, Repair::Kind::Offered);
  EXPECT_TRUE(ct.repairs[0].doubtful);
  EXPECT_EQ(ct.repairs[0].start, 13u);
  EXPECT_EQ(ct.repairs[0].end, 16u);
  ASSERT_EQ(ct.alternatives.size(), 1u);
  EXPECT_EQ(ct.alternatives[0].start, 25u);
  EXPECT_EQ(ct.alternatives[0].text, U"r");

  const DeedReading taken = readDeedText(raw, offered), plain = readDeedText(raw);
  ASSERT_EQ(taken.calls.size(), 1u);
  ASSERT_TRUE(taken.calls[0].distance);
  EXPECT_DOUBLE_EQ(taken.calls[0].distance->value, 180);
  EXPECT_TRUE(taken.calls[0].uncertain);
  EXPECT_NE(taken.calls[0].reason.find("180"), std::string::npos) << taken.calls[0].reason;
  ASSERT_EQ(plain.calls.size(), 1u);
  EXPECT_FALSE(plain.calls[0].distance && plain.calls[0].distance->value == 180);
}

// A recogniser's candidates weighed by the same rules as the text itself:
// the degree sign between degrees and minutes, read as a letter o or (where
// the recogniser offered the sign for that one 0) as a 0; a figure offered
// for a letter only among figures, never for a quadrant letter or a mark.
TEST(CleanUp, TheRecognisersCandidatesAreWeighedWhereTheTextCannotBeRead) {
  struct Offer {
    size_t at;
    const char32_t* text;
  };
  struct Case {
    const char* raw;
    std::vector<Offer> offers;
    const char* clean;
  } cases[] = {
      {"N 45o30' E",
       {},
       "N 45\xC2\xB0"
       "30' E"},
      {"N 45O30'15\" E",
       {},
       "N 45\xC2\xB0"
       "30'15\" E"},
      {"S 10o 15' W", {}, "S 10\xC2\xB0 15' W"},
      {"N 45030' E",
       {{4, U"\u00B0"}},
       "N 45\xC2\xB0"
       "30' E"},
      {"N 4015' E",
       {{3, U"\u00B0"}},
       "N 4\xC2\xB0"
       "15' E"},
      // Two zeros offered as the sign: no choice is made; none offered: the
      // later stages judge the angle.
      {"N 40030' E", {{3, U"\u00B0"}, {4, U"\u00B0"}}, "N 40030' E"},
      {"N 45030' E", {}, "N 45030' E"},
      // A figure among figures, but not a bearing's S or a book's mark.
      {"1B.5 feet", {{1, U"8"}}, "18.5 feet"},
      {"S45\xC2\xB0"
       "30'E",
       {{0, U"5"}},
       "S45\xC2\xB0"
       "30'E"},
      {"Block B12", {{6, U"8"}}, "Block B12"},
      {"Book 2O4B", {{8, U"8"}}, "Book 2O4B"},
      {"South 10 feet", {{0, U"5"}, {1, U"0"}}, "South 10 feet"},
  };
  for (const Case& c : cases) {
    const std::u32string raw = decodeDeedText(c.raw);
    std::vector<Alternative> offered;
    for (const Offer& o : c.offers) offered.push_back({o.at, o.at + 1, o.text});
    const CleanText ct = cleanUp(raw, offered);
    EXPECT_EQ(cleanToUtf8(ct.chars), c.clean) << c.raw;
    const bool changed = std::string(c.raw) != c.clean;
    EXPECT_EQ(!ct.repairs.empty(), changed) << c.raw;
    for (const Repair& r : ct.repairs) {
      EXPECT_TRUE(r.doubtful) << c.raw;
      EXPECT_EQ(r.kind, c.offers.empty() ? Repair::Kind::DigitLookalike : Repair::Kind::Offered) << c.raw;
    }
  }
}

std::string tokenKinds(const Tokens& t) {
  std::string s;
  for (size_t i = 0; i < t.size(); ++i) {
    const char* k[] = {"w", "n", "m", "g"};
    s += (s.empty() ? "" : " ") + std::string(k[static_cast<int>(t[i].kind)]) + ":" + std::string(t.text(i));
  }
  return s;
}

TEST(Tokens, WordsNumbersMarksAndGarbledEachWithItsRange) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  const Case cases[] = {
      {"N 45\xC2\xB0"
       "30'15\" E 2,417.25 ft.",
       "w:N n:45 m:\xB0 n:30 m:' n:15 m:\" w:E n:2,417.25 w:ft m:."},
      {"N45-30E 1e308 feet", "w:N n:45 m:- n:30 w:E g:1e308 w:feet"},
      {"thence S. 41 E. 40 poles;", "w:thence w:S m:. n:41 w:E m:. n:40 w:poles m:;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CleanText ct = cleanUp(decodeDeedText(c.text));
    const Tokens t(ct);
    EXPECT_EQ(tokenKinds(t), c.tokens);
  }
}

TEST(Tokens, FlagsTellHowANumberAndAWordAreWritten) {
  const CleanText ct = cleanUp(decodeDeedText("THENCE North 2,417.25\nfeet 12"));
  const Tokens t(ct);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_TRUE(t[0].is(AllCapitals));
  EXPECT_TRUE(t[1].is(Capital));
  EXPECT_FALSE(t[1].is(AllCapitals));
  EXPECT_TRUE(t[2].is(Point));
  EXPECT_TRUE(t[2].is(Grouped));
  EXPECT_DOUBLE_EQ(t.value(2), 2417.25);
  EXPECT_TRUE(t[3].is(LineBefore));
  EXPECT_TRUE(t.isInteger(4));
  EXPECT_FALSE(t.isInteger(2));
  EXPECT_TRUE(t.isKey(0, Key::Thence));
}

std::string pieceKinds(const Tokens& t) {
  std::string s;
  for (const Piece& p : readPieces(t)) {
    const char* k[] = {"bearing", "length", "angle", "keyword", "station", "area", "skip"};
    const size_t a = t[p.t0].start, b = t[p.t1 - 1].start + t[p.t1 - 1].len;
    s += (s.empty() ? "" : " | ") + std::string(k[static_cast<int>(p.kind)]) + ":" + t.clean().chars.substr(a, b - a);
  }
  return s;
}

TEST(CallPieces, EachPieceCoversItsWords) {
  struct Case {
    const char* text;
    const char* pieces;
  };
  const Case cases[] = {
      {"thence N 45 deg. 30 min. E. 100 feet;",
       "keyword:thence | bearing:N 45 deg. 30 min. E. | length:100 feet | keyword:;"},
      {"thence by a 2 degree curve to the left to station 14+75.00",
       "keyword:thence | angle:2 degree | keyword:curve | keyword:left | station:station 14+75.00"},
      {"Lot 7, Block 3; containing 0.85 acres, more or less.",
       "skip:Lot 7 | keyword:, | skip:Block 3 | keyword:; | area:containing 0.85 acres, more or less | keyword:."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CleanText ct = cleanUp(decodeDeedText(c.text));
    EXPECT_EQ(pieceKinds(Tokens(ct)), c.pieces);
  }
}

// The checks of a curve's data against each other, one case a row.
struct CurveCase {
  const char* name;
  double radius, arc, chord, delta;  // feet and degrees, 0 where not given
  const char* doubt;                 // a part of the reason, "" for none
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveChecks : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveChecks, DataAgreeOrTheCallIsDoubted) {
  const CurveCase& c = GetParam();
  CurveFacts f;
  f.data.side = 'R';
  if (c.radius) f.data.radius = Length{c.radius, LengthUnit::Feet};
  if (c.arc) f.data.arc = Length{c.arc, LengthUnit::Feet};
  if (c.chord) f.data.chord = Length{c.chord, LengthUnit::Feet};
  if (c.delta) f.data.delta = Angle{c.delta, 0, 0};
  DeedCall call;
  call.kind = CallKind::Curve;
  std::optional<double> endDir;
  finishCurve(call, f, 0.0, LengthUnit::Feet, endDir);
  if (*c.doubt) {
    EXPECT_TRUE(call.uncertain);
    EXPECT_NE(call.reason.find(c.doubt), std::string::npos) << call.reason;
  } else {
    EXPECT_FALSE(call.uncertain) << call.reason;
    ASSERT_TRUE(endDir);
    EXPECT_GT(*endDir, 0);
  }
}

// R 500, delta 20: arc 174.53, chord 173.65.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveChecks,
    ::testing::Values(
        CurveCase{"ArcAndDeltaAgree", 500, 174.53, 0, 20, ""},
        CurveCase{"ArcAndChordAgree", 500, 174.53, 173.65, 0, ""},
        CurveCase{"ChordAndDeltaAgree", 500, 0, 173.65, 20, ""},
        CurveCase{"ArcDisagreesWithDelta", 500, 184.53, 0, 20, "arc length does not fit"},
        CurveCase{"ChordDisagreesWithArc", 500, 174.53, 163.65, 0, "chord does not fit the radius and the arc"},
        CurveCase{"ChordDisagreesWithDelta", 500, 0, 163.65, 20, "chord does not fit the radius and the central"},
        CurveCase{"ChordLongerThanTheDiameter", 50, 0, 120, 0, "longer than the diameter"},
        CurveCase{"ArcOverHalfTheCircle", 50, 200, 0, 0, "longer than half the circle"},
        CurveCase{"NoRadius", 0, 174.53, 0, 20, "no radius given"},
        CurveCase{"RadiusAlone", 500, 0, 0, 0, "no arc length, chord or central angle"}));

TEST(CurveChecks, TheDegreeOfCurveGivesTheRadiusByArcOrByChord) {
  const double kPi = std::acos(-1.0);
  const struct {
    bool chordDefinition;
    double radius;
  } cases[] = {{false, 18000 / (kPi * 4)}, {true, 50 / std::sin(2 * kPi / 180)}};
  for (const auto& c : cases) {
    CurveFacts f;
    f.data.side = 'L';
    f.data.degreeOfCurve = 4;
    f.data.chordDefinition = c.chordDefinition;
    f.data.arc = Length{225, LengthUnit::Feet};
    DeedCall call;
    std::optional<double> endDir;
    finishCurve(call, f, 0.0, LengthUnit::Feet, endDir);
    ASSERT_TRUE(call.radius);
    EXPECT_NEAR(call.radius->value, c.radius, 0.005) << c.chordDefinition;
    EXPECT_FALSE(call.uncertain) << call.reason;
  }
}

}  // namespace
}  // namespace quorvel::deedtext
