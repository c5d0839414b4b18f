#include <gtest/gtest.h>

#include "deedtext/deed_rows.h"

namespace quorvel::deedtext {
namespace {

using Row = std::array<std::string, kFieldCount>;

// Keeps just the fields of the rows, in table order. The unit is that of the table the rows are
// meant for, not of the deed.
std::vector<Row> rowsOf(const std::string& text, Unit unit = Unit::Feet) {
  std::vector<Row> out;
  for (const CourseRow& r : deedRows(readDeedBytes(text), unit).rows) out.push_back(r.fields);
  return out;
}

TEST(DeedRows, LinesAsAUserTypesThem) {
  const auto rows = rowsOf(
      "Beginning at a stake; thence N 45\xC2\xB0"
      "30'15\" E 100.00 feet; thence due West 12 rods; thence North 350 "
      "feet; thence S 8 E 10.05 chains; thence S 10 W 775 varas; thence N 80 W 30.48 metres.");
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], (Row{"N", "45", "30", "15", "E", "100", "", "", "", ""}));
  EXPECT_EQ(rows[1], (Row{"W", "", "", "", "", "198", "", "", "", ""}));  // 12 x 16.5
  EXPECT_EQ(rows[2], (Row{"N", "", "", "", "", "350", "", "", "", ""}));
  EXPECT_EQ(rows[3], (Row{"S", "8", "0", "0", "E", "663.3", "", "", "", ""}));     // 10.05 x 66
  EXPECT_EQ(rows[4], (Row{"S", "10", "0", "0", "W", "2152.78", "", "", "", ""}));  // 775 x 2.7777778
  EXPECT_EQ(rows[5], (Row{"N", "80", "0", "0", "W", "100", "", "", "", ""}));      // 30.48 / 0.3048, exactly
}

TEST(DeedRows, MetresWindowKeepsMetresAndConvertsFeet) {
  const auto rows = rowsOf("Beginning at a stake; thence N 10 E 12.345 metres; thence S 80 E 100 feet.", Unit::Meters);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][Distance - 1], "12.345");
  EXPECT_EQ(rows[1][Distance - 1], "30.48");  // 100 x 0.3048, exactly
}

// "B" goes on the row whose end is the point of beginning, here the second tie, and not on the
// first boundary row.
TEST(DeedRows, LastTieCarriesThePointOfBeginning) {
  const auto rows = rowsOf(
      "Commencing at a corner; thence N 0 E 25 feet; thence S 90 E 10 feet to the point of beginning; thence N 0 E "
      "100 feet; thence S 90 E 50 feet to the point of beginning.");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][Tag - 1], "");
  EXPECT_EQ(rows[1][Tag - 1], "B");
  EXPECT_EQ(rows[3][Tag - 1], "");  // no closing row is added
}

// Each lot after the first starts after an "N" row, and each has its own
// point of beginning after its ties.
TEST(DeedRows, EachLotAfterAnNRowWithItsOwnPointOfBeginning) {
  const auto rows = rowsOf(
      "Lot 1: Commencing at a corner; thence N 0 E 25 feet to the point of beginning; thence S 90 E 10 feet; "
      "thence S 0 E 25 feet.\n\nLot 2: Commencing at a stone; thence N 90 W 5 feet; thence N 0 E 5 feet to the "
      "point of beginning; thence N 0 E 10 feet to the point of beginning.");
  ASSERT_EQ(rows.size(), 7u);
  const char* tags[] = {"B", "", "", "N", "", "B", ""};
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k][Tag - 1], tags[k]) << k;
  EXPECT_EQ(rows[3], (Row{"", "", "", "", "", "", "", "", "", "N"}));
  EXPECT_EQ(rows[4][Distance - 1], "5");
}

TEST(DeedRows, CurvesTangentAndNot) {
  const auto rows = rowsOf(
      "Beginning at a stake; thence N 0 E 100 feet; thence along a curve to the right having a radius of 500.00 "
      "feet, an arc length of 109.08 feet; thence along a non-tangent curve to the right having a radius of 500.00 "
      "feet, a central angle of 20\xC2\xB0"
      "00'00\", a chord bearing of N 40\xC2\xB0"
      "00'00\" E and a chord of "
      "173.65 feet.");
  // Three calls make four rows: the tangent curve needs none but its own, while the non-tangent
  // one is preceded by a row that sets its direction.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], (Row{"", "", "", "", "", "109.08", "", "500", "R", ""}));
  // The tangent where the second curve starts: its chord turned back by half
  // its central angle, with no length.
  EXPECT_EQ(rows[2], (Row{"N", "30", "0", "0", "E", "0", "", "", "", ""}));
  // 500 x 20 degrees in radians = 174.53
  EXPECT_EQ(rows[3], (Row{"", "", "", "", "", "174.53", "173.65", "500", "R", ""}));
}

// The pine gives no row. "Westerly" is no bearing, and its 200 feet are left out too, so the row
// stays empty but holds its place. A bearing without a distance is kept with the distance box
// blank.
TEST(DeedRows, MissingDataIsNotInventedAndReferencesMakeNoRows) {
  const auto rows = rowsOf(
      "Beginning at a stake, from which a pine bears N 10 W 5 feet; thence N 45 E 100 feet; thence westerly 200 "
      "feet; thence N 10 W; thence to the point of beginning.");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], Row{});  // a distance without a bearing
  EXPECT_EQ(rows[2], (Row{"N", "10", "0", "0", "W", "", "", "", "", ""}));
  EXPECT_EQ(rows[3], (Row{"", "", "", "", "", "", "", "", "", "C"}));  // the deed closes itself
}

struct ClosingCase {
  const char* name;
  const char* last;  // the lot's last call
  Row row;           // the row it makes
};

void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }

class LastCall : public ::testing::TestWithParam<ClosingCase> {};

// "thence ... to the point of beginning" with no distance closes the lot
// with the table's closing course; with a distance it is a course like any.
TEST_P(LastCall, MakesTheClosingRowWhenItGivesNoDistance) {
  const ClosingCase& c = GetParam();
  const auto rows = rowsOf(std::string("Beginning at a stake; thence N 0 E 100 feet; thence S 90 E 100 feet; thence ") +
                           c.last + ".");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.back(), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Closing, LastCall,
    ::testing::Values(ClosingCase{"NothingButTheBeginning", "to the point of beginning",
                                  Row{"", "", "", "", "", "", "", "", "", "C"}},
                      ClosingCase{"ABearingWithoutDistance", "S 45 W to the point of beginning",
                                  Row{"", "", "", "", "", "", "", "", "", "C"}},
                      ClosingCase{"AGeneralDirection", "southwesterly along the road to the place of beginning",
                                  Row{"", "", "", "", "", "", "", "", "", "C"}},
                      ClosingCase{"ACurveWithItsRadiusAndSide",
                                  "along a curve to the right having a radius of 300 feet to the point of beginning",
                                  Row{"", "", "", "", "", "", "", "300", "R", "C"}},
                      ClosingCase{"ACourseWithItsDistance", "S 45 W 141.42 feet to the point of beginning",
                                  Row{"S", "45", "0", "0", "W", "141.42", "", "", "", ""}}));

TEST(DeedRows, PutIntoTheTableReplacesItWhole) {
  CourseTable table;
  for (int r = 0; r < 30; ++r) table.setCell(r, NS, "S");
  putDeedRows(deedRows(readDeedBytes("thence N 45 E 100 feet"), Unit::Feet), table);
  EXPECT_EQ(table.cell(0, NS), "N");
  EXPECT_EQ(table.cell(1, NS), "");
  EXPECT_EQ(table.cell(29, NS), "");
  EXPECT_EQ(table.rowExtent(), 10);
}

}  // namespace
}  // namespace quorvel::deedtext
