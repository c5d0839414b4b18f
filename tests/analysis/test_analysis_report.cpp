#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_fixture.h"
#include "analysis/analysis_report.h"

namespace quorvel {
namespace {

using test::analyzeRows;
using test::Row;

// The rectangle of test_adjustment.cpp: misclosure (east 0.30, north
// -0.40), 0.50 long toward S 36°52'12" E (atan 0.75 = 36.8698976 deg),
// perimeter 1,400.10, precision 2,800.2, area 120,119.94 sq ft = 2.7576
// acres = 1.2012 ha.
const std::initializer_list<Row> kRectangleRows = {
    {"N", "", "", "", "", "400.00", "", "", "", ""},
    {"E", "", "", "", "", "300.00", "", "", "", ""},
    {"S", "", "", "", "", "400.40", "", "", "", ""},
    {"W", "", "", "", "", "299.70", "", "", "", ""},
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The bearing is the one that closes the lot, from its end back to its
// point of beginning, labelled so (the summary used to give the opposite
// direction, S 36 52 12 E, without saying which).
TEST(AnalysisReport, SummaryLineInEachUnit) {
  const LotAnalysis lot = analyzeRows(kRectangleRows).lots.at(0);
  EXPECT_EQ(summaryLine(lot, Unit::Feet),
            "Misclosure 0.50 ft, end to POB N 36\xB0"
            "52'12\" W, precision 1:2,800, area 2.76 acres");
  EXPECT_EQ(summaryLine(lot, Unit::Meters),
            "Misclosure 0.50 m, end to POB N 36\xB0"
            "52'12\" W, precision 1:2,800, area 12.01 ha");
  EXPECT_EQ(summaryLine(lot, Unit::Other),
            "Misclosure 0.50, end to POB N 36\xB0"
            "52'12\" W, precision 1:2,800, area 120,119.94 sq units");

  const LotAnalysis closed = analyzeRows({{"N", "", "", "", "", "1000", "", "", "", ""},
                                          {"E", "", "", "", "", "1000", "", "", "", ""},
                                          {"S", "", "", "", "", "1000", "", "", "", ""},
                                          {"", "", "", "", "", "", "", "", "", "C"}})
                                 .lots.at(0);
  // Closed by its "C" row: the computed closing course is named.
  EXPECT_EQ(summaryLine(closed, Unit::Feet),
            "Misclosure 0.00 ft, closed by a computed course N 90\xB0"
            "00'00\" W 1,000.00 ft, area 22.96 acres");
  const LotAnalysis square = analyzeRows({{"N", "", "", "", "", "1000", "", "", "", ""},
                                          {"E", "", "", "", "", "1000", "", "", "", ""},
                                          {"S", "", "", "", "", "1000", "", "", "", ""},
                                          {"W", "", "", "", "", "1000", "", "", "", ""}})
                                 .lots.at(0);
  EXPECT_EQ(summaryLine(square, Unit::Feet), "Misclosure 0.00 ft, closes, area 22.96 acres");
  // A closing curve: its chord, and what curve it is.
  const LotAnalysis curved =
      analyzeRows({{"E", "", "", "", "", "1000", "", "", "", ""}, {"", "", "", "", "", "", "", "700", "L", "C"}})
          .lots.at(0);
  EXPECT_EQ(summaryLine(curved, Unit::Feet),
            "Misclosure 0.00 ft, closed by a computed course N 90\xB0"
            "00'00\" W 1,000.00 ft (chord of a curve of radius 700.00 ft to the left, arc 1,113.84 ft), area 3.33 "
            "acres");
  EXPECT_EQ(summaryLine(test::analyzeTable(CourseTable{}).lots.at(0), Unit::Feet), "No courses");
}

// From 1,000 up the ratio drops to the hundred below (3299.9 gives 3,200), under that to the whole
// number below, so the text never claims a better closure than was reached.
TEST(AnalysisReport, PrecisionIsRoundedDown) {
  EXPECT_EQ(precisionText(2800.2), "1:2,800");
  EXPECT_EQ(precisionText(3299.9), "1:3,200");
  EXPECT_EQ(precisionText(999.9), "1:999");
  EXPECT_EQ(precisionText(15.5), "1:15");
  EXPECT_EQ(precisionText(1.0), "1:1");
  EXPECT_EQ(precisionText(48236.0), "1:48,200");
}

TEST(AnalysisReport, SuspectsInWords) {
  Suspect s;
  // Rows count from 0 here and from 1 in the text.
  s.row = 6;
  s.field = SuspectField::Distance;
  s.kind = SuspectKind::DistanceDigits;
  s.original = "218.45";
  s.corrected = "281.45";
  s.misclosureAfter = 0.0213;
  EXPECT_EQ(suspectText(s, Unit::Feet),
            "Row 7: distance 218.45 may be 281.45 (digits transposed); misclosure then 0.02 ft");
  s.kind = SuspectKind::DistanceOff;
  // Only the size of the change is printed, without its sign.
  s.change = -63.004;
  s.column = Chord;
  EXPECT_EQ(suspectText(s, Unit::Meters), "Row 7: chord 218.45 may be 281.45 (off by 63.00); misclosure then 0.02 m");
  s.column = Distance;
  s.curve = true;
  EXPECT_EQ(suspectText(s, Unit::Other), "Row 7: arc 218.45 may be 281.45 (off by 63.00); misclosure then 0.02");

  // The column and curve flag set above stay as they are; the field alone must turn the wording to
  // "bearing".
  s.field = SuspectField::Bearing;
  s.original =
      "N 12\xB0"
      "30' E";
  s.corrected =
      "N 12\xB0"
      "45'10\" E";
  s.kind = SuspectKind::BearingOff;
  // In degrees: 0.25277778 x 3600 = 910 seconds, or 15'10".
  s.change = 0.25277778;
  EXPECT_EQ(suspectText(s, Unit::Feet),
            "Row 7: bearing N 12\xB0"
            "30' E may be N 12\xB0"
            "45'10\" E (angle off by 0\xB0"
            "15'10\"); misclosure then 0.02 ft");
  const std::pair<SuspectKind, const char*> reasons[] = {
      {SuspectKind::NorthSouth, "(N and S swapped)"},
      {SuspectKind::EastWest, "(E and W swapped)"},
      {SuspectKind::DegreeDigits, "(degree digits transposed)"},
      {SuspectKind::DegreesMinutes, "(degrees and minutes swapped)"},
      {SuspectKind::TurnSwapped, "(turned the wrong way)"},
  };
  for (const auto& [kind, reason] : reasons) {
    s.kind = kind;
    EXPECT_TRUE(contains(suspectText(s, Unit::Feet), reason)) << reason;
  }
}

TEST(AnalysisReport, ReportOfTheRectangle) {
  AnalysisOptions o;
  o.adjust = AdjustMethod::Transit;
  const std::string text = reportText(analyzeRows(kRectangleRows, o), Unit::Feet, "\r\n");
  EXPECT_EQ(text.rfind("Lot 1\r\nMisclosure 0.50 ft, end to POB N 36\xB0"
                       "52'12\" W, precision 1:2,800, area 2.76 acres\r\n",
                       0),
            0u);
  EXPECT_TRUE(contains(
      text, "Misclosure north -0.40, east 0.30; perimeter 1,400.10 ft; area 120,119.94 sq ft (2.76 acres)\r\n"));
  // 299.8499250 x 400.1999000 = 119,999.91.
  EXPECT_TRUE(contains(text, "Adjusted by the transit rule: area 119,999.91 sq ft (2.75 acres)\r\n"));
  EXPECT_TRUE(contains(text, "Point  Row  Bearing"));
  // The third course, S 400.40, arrives at north -0.40, east 300.00; adjusted
  // it runs due south 400.1999 to north 0, east 299.85.
  EXPECT_TRUE(contains(text,
                       "\r\n3        3  S 0\xB0"
                       "00'00\" E     400.40   -0.40  300.00  S 0\xB0"
                       "00'00\" E          400.20        0.00     299.85\r\n"));
  // Fitting the whole misclosure on one course leaves at least its other
  // component: 0.30 or 0.40, more than a fifth of 0.50.
  EXPECT_TRUE(contains(text, "\r\nNo single call explains the misclosure.\r\n"));
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

TEST(AnalysisReport, FailureAndClosedLots) {
  EXPECT_EQ(reportText(analyzeRows({{"N", "", "", "", "", "1O0", "", "", "", ""}}), Unit::Feet),
            "No analysis: Row 1, Distance: \"1O0\" is not a number.\n");
  const std::string closed = reportText(
      analyzeRows({{"N", "", "", "", "", "10", "", "", "", ""}, {"S", "", "", "", "", "10", "", "", "", ""}}),
      Unit::Feet);
  EXPECT_FALSE(contains(closed, "uspects"));
  EXPECT_FALSE(contains(closed, "No single call"));
  EXPECT_TRUE(contains(reportText(test::analyzeTable(CourseTable{}), Unit::Feet), "Lot 1\nNo courses\n"));
  // A closing curve that cannot be formed is named by its "C" row.
  const std::string open = reportText(analyzeRows({{"N", "", "", "", "", "100", "", "", "", ""},
                                                   {"E", "", "", "", "", "100", "", "", "", ""},
                                                   {"", "", "", "", "", "", "", "50", "L", "C"}}),
                                      Unit::Feet);
  EXPECT_TRUE(contains(open,
                       "\nRow 3, Radius: the closing curve cannot be formed (its radius is shorter than half the "
                       "distance back to the point of beginning).\n"))
      << open;
}

// Coordinates are offset by the start: point 3 lies at north 1000 + 400 - 400.4 = 999.6. The start
// has no course, so its row and call columns are empty. Bearings contain a seconds mark, so they
// are quoted with that mark doubled.
TEST(AnalysisReport, CornerListAsCsv) {
  AnalysisOptions o;
  o.startNorth = 1000;
  o.startEast = 500;
  const std::string csv = cornerCsv(analyzeRows(kRectangleRows, o));
  EXPECT_EQ(csv,
            "lot,point,row,north,east,bearing,azimuth,distance\n"
            "1,0,,1000,500,,,\n"
            "1,1,1,1400,500,\"N 0\xB0"
            "00'00\"\" E\",0,400\n"
            "1,2,2,1400,800,\"N 90\xB0"
            "00'00\"\" E\",90,300\n"
            "1,3,3,999.6,800,\"S 0\xB0"
            "00'00\"\" E\",180,400.4\n"
            "1,4,4,999.6,500.3,\"N 90\xB0"
            "00'00\"\" W\",270,299.7\n");
  // Choosing a rule appends the adjusted columns; the start itself does not move.
  o.adjust = AdjustMethod::Compass;
  const std::string adjusted = cornerCsv(analyzeRows(kRectangleRows, o));
  EXPECT_EQ(adjusted.rfind("lot,point,row,north,east,bearing,azimuth,distance,adjusted_north,adjusted_east,"
                           "adjusted_bearing,adjusted_azimuth,adjusted_distance\n1,0,,1000,500,,,,1000,500,,,\n",
                           0),
            0u);
}

}  // namespace
}  // namespace quorvel
