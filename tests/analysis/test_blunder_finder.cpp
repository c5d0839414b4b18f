#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/analysis_report.h"
#include "analysis/blunder_finder.h"

namespace quorvel {
namespace {

using test::Row;

// A pentagon through (east, north) (0, 0), (120, 410), (460, 520),
// (610, 180), (330, -90), its calls rounded to the second and the
// hundredth as a deed gives them (it closes to 1:300,000 or so). No two of
// its courses run within 25 degrees of the same direction.
std::vector<std::array<std::string, 10>> pentagon() {
  return {
      {"N", "16", "18", "50", "E", "427.20", "", "", "", ""}, {"N", "72", "4", "19", "E", "357.35", "", "", "", ""},
      {"S", "23", "48", "21", "E", "371.62", "", "", "", ""}, {"S", "46", "2", "30", "W", "388.97", "", "", "", ""},
      {"N", "74", "44", "42", "W", "342.05", "", "", "", ""},
  };
}

CourseTable tableOfRows(const std::vector<std::array<std::string, 10>>& rows) {
  CourseTable t;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int k = 0; k < 10; ++k) t.setCell(static_cast<int>(r), k + 1, rows[r][static_cast<size_t>(k)]);
  }
  t.getHighest();
  return t;
}

// A direction cell the number reading takes only part of, or minutes and
// seconds of 60 and more: the suspect shows the call as the program reads it, a
// well-formed bearing or number, never the cell's own text.
TEST(BlunderFinder, ASuspectShowsTheCallAsTheProgramReadsIt) {
  const struct {
    int row, field;
    const char* typed;
    const char* original;  // of the first suspect of that row
  } cases[] = {
      {1, Min, "nan4",
       "N 72\xB0"
       "00'19\" E"},
      {1, Sec, "559",
       "N 72\xB0"
       "13'19\" E"},
      {1, Sec, "nan19", nullptr},  // 19 seconds short closes to better than 1:5,000
  };
  for (const auto& c : cases) {
    auto rows = pentagon();
    rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.field - 1)] = c.typed;
    const ClosureAnalysis analysis = test::analyzeTable(tableOfRows(rows));
    const LotAnalysis& lot = analysis.lots.at(0);
    const std::string report = reportText(analysis, Unit::Feet);
    EXPECT_EQ(report.find("nan"), std::string::npos) << c.typed << ":\n" << report;
    const auto first =
        std::find_if(lot.suspects.begin(), lot.suspects.end(), [&](const Suspect& s) { return s.row == c.row; });
    if (!c.original) {
      EXPECT_EQ(first, lot.suspects.end()) << c.typed;
      continue;
    }
    ASSERT_NE(first, lot.suspects.end()) << c.typed << ":\n" << report;
    EXPECT_EQ(first->original, c.original) << c.typed;
  }
}

// A "C" row's course is computed back to the point of beginning: no call of
// the deed, so no suspect, even when the row holds a bearing (from a file)
// that turns the course after it.
TEST(BlunderFinder, TheComputedClosingCourseIsNoSuspect) {
  CourseTable t = tableOfRows({{"N", "", "", "", "", "400", "", "", "", ""},
                               {"E", "", "", "", "", "300", "", "", "", ""},
                               {"S", "", "", "", "", "400", "", "", "", ""},
                               {"N", "90", "", "", "E", "", "", "", "", "C"},
                               {"+", "", "", "", "", "100", "", "", "", ""},
                               {"E", "", "", "", "", "100", "", "", "", ""}});
  const LotAnalysis lot = test::analyzeTable(t).lots.at(0);
  ASSERT_FALSE(lot.suspects.empty());
  EXPECT_EQ(lot.suspects[0].row, 5);  // E 100 is W 100
  for (const Suspect& s : lot.suspects) EXPECT_NE(s.row, 3) << s.original << " may be " << s.corrected;
}

TEST(BlunderFinder, ACallThatClosesHasNoSuspects) {
  const LotAnalysis lot = test::analyzeTable(tableOfRows(pentagon())).lots.at(0);
  ASSERT_TRUE(lot.precision);
  EXPECT_GT(*lot.precision, 100000);
  EXPECT_TRUE(lot.suspects.empty());
}

struct Spoiled {
  const char* name;
  int row;
  int field;
  const char* typed;
  SuspectKind kind;
  SuspectField suspectField;
  const char* corrected;  // the deed's own call
};

void PrintTo(const Spoiled& s, std::ostream* os) { *os << s.name; }

class OneBlunder : public ::testing::TestWithParam<Spoiled> {};

TEST_P(OneBlunder, IsNamedFirstWithTheDeedsCall) {
  const Spoiled& c = GetParam();
  auto rows = pentagon();
  rows[static_cast<size_t>(c.row)][static_cast<size_t>(c.field - 1)] = c.typed;
  const LotAnalysis lot = test::analyzeTable(tableOfRows(rows)).lots.at(0);
  ASSERT_TRUE(lot.precision);
  EXPECT_LT(*lot.precision, 5000);
  ASSERT_FALSE(lot.suspects.empty());
  const Suspect& s = lot.suspects[0];
  EXPECT_EQ(s.row, c.row);
  EXPECT_EQ(s.kind, c.kind);
  EXPECT_EQ(s.field, c.suspectField);
  EXPECT_EQ(s.corrected, c.corrected);
  // Back to the deed's call, what is left is the rounding of the calls.
  EXPECT_LT(s.misclosureAfter, 0.02);
  for (const Suspect& t : lot.suspects) EXPECT_LE(t.misclosureAfter, kSuspectShare * lot.misclosureLength);
}

INSTANTIATE_TEST_SUITE_P(
    Pentagon, OneBlunder,
    ::testing::Values(
        Spoiled{"DistanceDigits", 0, Distance, "472.20", SuspectKind::DistanceDigits, SuspectField::Distance, "427.20"},
        Spoiled{"DistanceDigitsAcrossThePoint", 1, Distance, "353.75", SuspectKind::DistanceDigits,
                SuspectField::Distance, "357.35"},
        Spoiled{"NorthForSouth", 1, NS, "S", SuspectKind::NorthSouth, SuspectField::Bearing,
                "N 72\xB0"
                "04'19\" E"},
        Spoiled{"WestForEast", 2, EW, "W", SuspectKind::EastWest, SuspectField::Bearing,
                "S 23\xB0"
                "48'21\" E"},
        Spoiled{"DegreeDigits", 3, Deg, "64", SuspectKind::DegreeDigits, SuspectField::Bearing,
                "S 46\xB0"
                "02'30\" W"},
        Spoiled{"DistanceOffBy50", 4, Distance, "392.05", SuspectKind::DistanceOff, SuspectField::Distance, "342.05"}));

TEST(BlunderFinder, DegreesAndMinutesSwappedComesBackWhole) {
  auto rows = pentagon();
  rows[2][Deg - 1] = "48";
  rows[2][Min - 1] = "23";
  const LotAnalysis lot = test::analyzeTable(tableOfRows(rows)).lots.at(0);
  ASSERT_FALSE(lot.suspects.empty());
  EXPECT_EQ(lot.suspects[0].row, 2);
  EXPECT_EQ(lot.suspects[0].kind, SuspectKind::DegreesMinutes);
  EXPECT_EQ(lot.suspects[0].corrected,
            "S 23\xB0"
            "48'21\" E");
  const std::vector<std::pair<int, std::string>> cells = {{NS, "S"}, {Deg, "23"}, {Min, "48"}, {Sec, "21"}, {EW, "E"}};
  EXPECT_EQ(lot.suspects[0].cells, cells);
}

TEST(BlunderFinder, ABearingOffByADegreeIsTurnedBack) {
  auto rows = pentagon();
  rows[3][Deg - 1] = "47";
  const LotAnalysis lot = test::analyzeTable(tableOfRows(rows)).lots.at(0);
  ASSERT_FALSE(lot.suspects.empty());
  const Suspect& s = lot.suspects[0];
  EXPECT_EQ(s.row, 3);
  EXPECT_EQ(s.kind, SuspectKind::BearingOff);
  // Turned back by about a degree, to within the rounding of the other calls.
  EXPECT_NEAR(s.change, -1.0, 0.01);
  EXPECT_LT(s.misclosureAfter, 0.05);
  EXPECT_EQ(s.cells[0], (std::pair<int, std::string>{NS, "S"}));
  EXPECT_EQ(s.cells[1], (std::pair<int, std::string>{Deg, "46"}));
}

TEST(BlunderFinder, OfTwoBlundersTheLargerIsNamedWithTheOtherLeft) {
  // 45 too long on row 0, and E for W on row 3 (which moves the end by
  // twice its departure, 2 x 388.97 sin 46.04 = 559.9): putting row 3 right
  // leaves the 45 of row 0.
  auto rows = pentagon();
  rows[0][Distance - 1] = "472.20";
  rows[3][EW - 1] = "E";
  const LotAnalysis lot = test::analyzeTable(tableOfRows(rows)).lots.at(0);
  ASSERT_FALSE(lot.suspects.empty());
  EXPECT_EQ(lot.suspects[0].row, 3);
  EXPECT_EQ(lot.suspects[0].kind, SuspectKind::EastWest);
  EXPECT_NEAR(lot.suspects[0].misclosureAfter, 45, 0.05);
}

TEST(BlunderFinder, TwoEqualBlundersAreNoSingleCallsDoing) {
  // 45 too long on row 1 (N 72 E) and on row 4 (N 75 W): the misclosure is
  // 45 x 2 |cos(213.2 / 2)| = 25.7 long, due north within a degree or two,
  // and either fix alone leaves 45. No course runs within 15 degrees of
  // north or south.
  auto rows = pentagon();
  rows[1][Distance - 1] = "402.35";
  rows[4][Distance - 1] = "387.05";
  const LotAnalysis lot = test::analyzeTable(tableOfRows(rows)).lots.at(0);
  ASSERT_TRUE(lot.precision);
  EXPECT_LT(*lot.precision, 100);
  EXPECT_TRUE(lot.suspects.empty());
}

// An angle turned from the previous course: the rows after it that turn
// from it as well are walked again with it.
TEST(BlunderFinder, AnAngleTurnedTheWrongWay) {
  // A square N 300, then "+90" three times: E, S, W. Typed "-" on the
  // second turn, the last two courses swing round with it.
  const CourseTable t = test::tableOf({
      {"N", "", "", "", "", "300", "", "", "", ""},
      {"+", "90", "", "", "", "300", "", "", "", ""},
      {"-", "90", "", "", "", "300", "", "", "", ""},
      {"+", "90", "", "", "", "300", "", "", "", ""},
  });
  const LotAnalysis lot = test::analyzeTable(t).lots.at(0);
  ASSERT_FALSE(lot.suspects.empty());
  EXPECT_EQ(lot.suspects[0].row, 2);
  EXPECT_EQ(lot.suspects[0].kind, SuspectKind::TurnSwapped);
  EXPECT_EQ(lot.suspects[0].corrected, "+90\xB0");
  EXPECT_LT(lot.suspects[0].misclosureAfter, 1e-9);
}

// A chord typed with two digits transposed; and an arc too long by 50,
// which the finder fits along the chord's fixed bearing.
TEST(BlunderFinder, CurveCallsAreSuspectsToo) {
  // Chord N 45 W 300 on radius 500, back S 45 E 300 (the chord), then
  // nothing else: the lot closes when the chord is 300.
  const LotAnalysis chord = test::analyzeRows({
                                                  {"N", "45", "", "", "W", "", "330", "500", "L", ""},
                                                  {"S", "45", "", "", "E", "300", "", "", "", ""},
                                              })
                                .lots.at(0);
  ASSERT_FALSE(chord.suspects.empty());
  // 330 is no transposition of 300 (the two zeros are alike): fitted along
  // the chord.
  EXPECT_EQ(chord.suspects[0].row, 0);
  EXPECT_EQ(chord.suspects[0].column, Chord);
  EXPECT_EQ(chord.suspects[0].kind, SuspectKind::DistanceOff);
  EXPECT_EQ(chord.suspects[0].corrected, "300");

  // The arc of chord 300 on radius 500 is 304.6926531; typed 354.69 the
  // chord comes out 345.6...; the fit brings the arc back to 304.69.
  const LotAnalysis arc = test::analyzeRows({
                                                {"N", "45", "", "", "W", "354.69", "", "500", "L", ""},
                                                {"S", "45", "", "", "E", "300", "", "", "", ""},
                                            })
                              .lots.at(0);
  ASSERT_FALSE(arc.suspects.empty());
  EXPECT_EQ(arc.suspects[0].row, 0);
  EXPECT_EQ(arc.suspects[0].column, Distance);
  EXPECT_EQ(arc.suspects[0].kind, SuspectKind::DistanceOff);
  EXPECT_EQ(arc.suspects[0].corrected, "304.69");
  EXPECT_LT(arc.suspects[0].misclosureAfter, 0.01);
}

TEST(BlunderFinder, CandidatesOfOneCourse) {
  // A course N 37 15 20 E 218.45 walked from (0, 0), and a misclosure of
  // (1, 0): the candidates are the four transpositions of 218.45 (2-1, 1-8,
  // 8-4 across the point, 4-5), the fit along the course, N/S, E/W, the
  // degree digits (73 is within 90), degrees and minutes (15 37), and the
  // turned bearing.
  CourseRow row;
  row.fields = {"N", "37", "15", "20", "E", "218.45", "", "", "", ""};
  GroundCourse c;
  c.row = 4;
  c.azimuth = 37 + 15 / 60.0 + 20 / 3600.0;
  c.length = 218.45;
  c.end = {218.45 * std::sin(c.azimuth * kGroundPi / 180), 218.45 * std::cos(c.azimuth * kGroundPi / 180)};
  const std::vector<Suspect> all = suspectCandidates(row, 4, c, 1, 0);
  std::vector<std::string> corrected;
  for (const Suspect& s : all) {
    EXPECT_EQ(s.row, 4);
    EXPECT_EQ(s.misclosureAfter, 0);
    corrected.push_back(s.corrected);
  }
  // Along the course: 218.45 - sin(37.2556 deg) = 218.45 - 0.6055 = 217.84.
  const std::vector<std::string> want = {"128.45", "281.45", "214.85", "218.54", "217.84",
                                         "S 37\xB0"
                                         "15'20\" E",
                                         "N 37\xB0"
                                         "15'20\" W",
                                         "N 73\xB0"
                                         "15'20\" E",
                                         "N 15\xB0"
                                         "37'20\" E",
                                         // v - m = (132.2433 - 1, 173.8738): N 37.0462 E, rounded to the second.
                                         "N 37\xB0"
                                         "02'46\" E"};
  EXPECT_EQ(corrected, want);
}

}  // namespace
}  // namespace quorvel
