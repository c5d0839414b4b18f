#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "io/map_file.h"
#include "io/samples.h"

namespace quorvel {
namespace {

// A row has ten fields, so even an empty one needs nine separators.
const std::string kEmptyRowLine = "\t\t\t\t\t\t\t\t\t\r\n";  // nine TABs

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Fills the fields from the first one on and leaves the rest as a new CourseRow has them. The list
// must not be longer than the row's field array, since k is not checked.
CourseRow rowOf(std::initializer_list<const char*> fields) {
  CourseRow row;
  size_t k = 0;
  for (const char* f : fields) row.fields[k++] = f;
  return row;
}

TEST(MapFileWrite, EmptyTableWritesSixteenEmptyRowsThenHeaderAndUnitLines) {
  CourseTable table;
  table.getHighest();  // 10
  EXPECT_EQ(writeMapData(table, "", Unit::Feet, "Standard"), repeat(kEmptyRowLine, 16) + "~\r\n*spec=0Standard\r\n");
}

TEST(MapFileWrite, RowBlockEndsAtRowExtentPlusFiveOrRow201) {
  struct Case {
    int16_t rowExtent;
    int lines;
  };
  // The last row written is the smaller of extent + 5 and 201, and counting row 0 adds one line.
  // Extent 50 gives rows 0 to 55, so 56 lines; 196 reaches row 201 exactly, so 197 and 202 give
  // the same 202 lines; -5 leaves row 0 alone and -6 leaves none.
  for (Case c : {Case{50, 56}, Case{0, 6}, Case{196, 202}, Case{197, 202}, Case{202, 202}, Case{-5, 1}, Case{-6, 0}}) {
    CourseTable table;
    table.setRowExtent(c.rowExtent);
    EXPECT_EQ(writeMapData(table, "", Unit::Feet, "Standard"),
              repeat(kEmptyRowLine, c.lines) + "~\r\n*spec=0Standard\r\n")
        << "RowExtent " << c.rowExtent;
  }
}

TEST(MapFileWrite, LastUsedRow201WritesRowsZeroTo201Only) {
  CourseTable table;
  table.setCell(201, Tag, "C");
  table.getHighest();  // 202
  const std::string text = writeMapData(table, "", Unit::Feet, "Standard");
  EXPECT_EQ(text, repeat(kEmptyRowLine, 201) + "\t\t\t\t\t\t\t\t\tC\r\n~\r\n*spec=0Standard\r\n");
}

TEST(MapFileWrite, TwoCoursesLotSevenFeetStandard) {
  CourseTable table;
  table.setRow(0, rowOf({"N", "45", "10", "0", "E", "100"}));
  table.setRow(1, rowOf({"N", "45", "10", "0", "E", "100"}));
  table.getHighest();
  ASSERT_EQ(table.rowExtent(), 10);
  const std::string course = "N\t45\t10\t0\tE\t100\t\t\t\t\r\n";
  EXPECT_EQ(writeMapData(table, "Lot 7", Unit::Feet, "Standard"),
            course + course + repeat(kEmptyRowLine, 14) + "~Lot 7\r\n*spec=0Standard\r\n");
}

TEST(MapFileWrite, UnitDigitAndScaleTextAsGiven) {
  CourseTable table;
  table.setRowExtent(-5);  // just one row line, to keep the expected text short
  // The unit is one digit, 0 for Feet, 1 for Meters and 2 for Other, and the scale text follows
  // with no separator. That is why "1000:1" with unit 2 appears as "21000:1" on the line after
  // this one.
  EXPECT_EQ(writeMapData(table, "a\r\nb", Unit::Meters, " 200"), kEmptyRowLine + "~a\r\nb\r\n*spec=1 200\r\n");
  EXPECT_EQ(writeMapData(table, "", Unit::Other, "1000:1"), kEmptyRowLine + "~\r\n*spec=21000:1\r\n");
}

TEST(MapFileWrite, DegreeSignAndOtherBytesAreWrittenUnchanged) {
  CourseTable table;
  table.setRowExtent(-5);
  // These bytes are not valid UTF-8, so any conversion of the text on its way out would change or
  // reject them.
  table.setCell(0, NS, "\xB0\x80\x9F");
  EXPECT_EQ(writeMapData(table, "caf\xE9", Unit::Feet, "Small"),
            "\xB0\x80\x9F\t\t\t\t\t\t\t\t\t\r\n~caf\xE9\r\n*spec=0Small\r\n");
}

TEST(MapFileRead, FieldsSplitAtTabsMissingEmptyExtraIgnored) {
  // Row 0 has two fields and the other eight read as empty; row 1 has twelve and loses the last
  // two. The blank line still counts as a row, otherwise the "C" would move up from row 3 to row
  // 2.
  const MapFileData d = readMapData(
      "N\t45\r\n"
      "S\t1\t2\t3\tW\t4\t5\t6\tL\tB\textra\tmore\r\n"
      "\r\n"
      "\t\t\t\t\t\t\t\t\tC\r\n"
      "~\r\n*spec=0Standard\r\n");
  ASSERT_EQ(d.rows.size(), 4u);
  EXPECT_EQ(d.rows[0], rowOf({"N", "45", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(d.rows[1], rowOf({"S", "1", "2", "3", "W", "4", "5", "6", "L", "B"}));
  EXPECT_TRUE(d.rows[2].empty());
  EXPECT_EQ(d.rows[3].field(Tag), "C");
}

TEST(MapFileRead, RoundTripReproducesRowsHeaderUnitAndScale) {
  CourseTable table;
  table.setRow(0, rowOf({"N", "45", "30", "15.5", "E", "100.50", "", "", "", "B"}));
  table.setRow(3, rowOf({"", "", "", "", "", "78.54", "70.71", "50", "R", ""}));
  table.setRow(7, rowOf({"", "", "", "", "", "", "", "", "", "C"}));
  table.setCell(5, Distance, "  ");  // blanks are text too
  table.getHighest();
  const std::string header =
      "Lot 7\r\nBlock 2\r\n\r\nTown of \xB0"
      "ak";
  const MapFileData d = readMapData(writeMapData(table, header, Unit::Meters, " 200"));

  CourseTable back;
  back.setCell(150, NS, "old");
  putRows(d, back);
  for (int r = 0; r < kTableRows; ++r) EXPECT_EQ(back.row(r), table.row(r)) << "row " << r;
  EXPECT_TRUE(d.headerLineFound);
  EXPECT_TRUE(d.markerFound);
  EXPECT_EQ(d.header, header);
  EXPECT_EQ(d.unit, Unit::Meters);
  EXPECT_EQ(d.scaleText, " 200");
}

TEST(MapFileRead, EmptyHeaderIsWrittenAsTildeAndReadBackEmpty) {
  CourseTable table;
  table.getHighest();
  const std::string text = writeMapData(table, "", Unit::Other, "Maximum");
  ASSERT_NE(text.find("\r\n~\r\n"), std::string::npos);
  const MapFileData d = readMapData(text);
  EXPECT_TRUE(d.headerLineFound);
  EXPECT_EQ(d.header, "");
  EXPECT_EQ(d.unit, Unit::Other);
  EXPECT_EQ(d.scaleText, "Maximum");
}

TEST(MapFileRead, SampleExplanationSurvivesSaveAndOpen) {
  // Samples are numbered from 1. An explanation comes back unchanged only if its line ends are CR
  // LF and it holds no "*spec=", because reading turns other line ends into CR LF and cuts the
  // header at the first marker.
  for (int k = 1; k <= kSampleCount; ++k) {
    CourseTable table;
    const std::string explanation = *loadSample(k, table);
    const MapFileData d = readMapData(writeMapData(table, explanation, Unit::Feet, "Standard"));
    EXPECT_EQ(d.header, explanation) << "sample " << k;
  }
}

// The header and "*spec=" part of a file, after one course row.
struct TailCase {
  // Also serves as the last part of the test's name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  std::string tail;  // everything from the header line on
  bool headerLineFound;
  std::string header;
  // Empty when the text settles no unit: there is no "~" line, or the marker is not followed by 0,
  // 1 or 2. A header without any marker gives Feet instead.
  std::optional<Unit> unit;
  // An empty string differs from no value: the first means that nothing followed the marker, the
  // second that there was no header line.
  std::optional<std::string> scale;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TailCase. Failures then show the case's name.
void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }

class MapFileHeaderAndUnit : public ::testing::TestWithParam<TailCase> {};

TEST_P(MapFileHeaderAndUnit, HeaderUnitAndScale) {
  const TailCase& c = GetParam();
  // Five TABs put the 10 in the sixth field, Distance, which shows that the tail does not disturb
  // the row before it.
  const MapFileData d = readMapData("N\t\t\t\t\t10\r\n" + c.tail);
  ASSERT_EQ(d.rows.size(), 1u);
  EXPECT_EQ(d.rows[0].field(Distance), "10");
  EXPECT_EQ(d.headerLineFound, c.headerLineFound);
  EXPECT_EQ(d.header, c.header);
  EXPECT_EQ(d.unit, c.unit);
  EXPECT_EQ(d.scaleText, c.scale);
}

// The header runs from "~" to the first "*spec=", less one line end before the marker. The next
// character is taken as the unit whether or not it is valid, and the rest, less its final line
// end, is the scale. In SplitAtFirstMarker the blank after the first marker is thus used up as a
// unit that means nothing, and the scale is "A" with the whole second marker line behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapFileHeaderAndUnit,
    ::testing::Values(
        TailCase{"MetersWithBlankBeforeScale", "~Lot\r\n*spec=1 200\r\n", true, "Lot", Unit::Meters,
                 std::string(" 200")},
        TailCase{"MultiLineHeader", "~one\r\ntwo\r\n\r\nfour\r\n*spec=2Small\r\n", true, "one\r\ntwo\r\n\r\nfour",
                 Unit::Other, std::string("Small")},
        TailCase{"SplitAtFirstMarker", "~Lot *spec= A\r\n*spec=0Small\r\n", true, "Lot ", std::nullopt,
                 std::string("A\r\n*spec=0Small")},
        TailCase{"MarkerInsideTheHeaderLine", "~Lot 7*spec=1Maximum\r\n", true, "Lot 7", Unit::Meters,
                 std::string("Maximum")},
        TailCase{"DigitOutOfRangeKeepsUnit", "~x\r\n*spec=3Standard\r\n", true, "x", std::nullopt,
                 std::string("Standard")},
        TailCase{"NonDigitKeepsUnit", "~x\r\n*spec=FStandard\r\n", true, "x", std::nullopt, std::string("Standard")},
        TailCase{"NothingAfterMarkerKeepsUnitEmptiesScale", "~x\r\n*spec=\r\n", true, "x", std::nullopt,
                 std::string("")},
        TailCase{"NoMarkerGivesFeetAndStandard", "~Lot\r\nsecond line\r\n", true, "Lot\r\nsecond line", Unit::Feet,
                 std::string("Standard")},
        TailCase{"NoHeaderLineKeepsEverything", "", false, "", std::nullopt, std::nullopt},
        TailCase{"LoneLineFeeds", "~one\ntwo\n*spec=1Small\n", true, "one\r\ntwo", Unit::Meters, std::string("Small")},
        TailCase{"LoneCarriageReturns", "~one\rtwo\r*spec=0Small", true, "one\r\ntwo", Unit::Feet,
                 std::string("Small")},
        TailCase{"NoLineEndAtTheEnd", "~Lot\r\n*spec=0Minimum", true, "Lot", Unit::Feet, std::string("Minimum")}),
    [](const ::testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

TEST(MapFileRead, CourseLinesWithoutHeaderLoadRowsOnly) {
  const MapFileData d = readMapData("N\t\t\t\t\t100\r\nE\t\t\t\t\t50\r\n*spec=1Small\r\n");
  ASSERT_EQ(d.rows.size(), 3u);  // a "*spec=" line before any "~" is just another row
  EXPECT_EQ(d.rows[1].field(NS), "E");
  EXPECT_EQ(d.rows[2].field(NS), "*spec=1Small");
  EXPECT_FALSE(d.headerLineFound);
  // Without "~" not even the defaults Feet and Standard are filled in, so a caller can tell that
  // the text said nothing about them.
  EXPECT_FALSE(d.unit.has_value());
  EXPECT_FALSE(d.scaleText.has_value());
}

TEST(MapFileRead, LinesBeyondRow201AreIgnoredHeaderStillFound) {
  std::string text;
  for (int i = 0; i < 250; ++i) text += "N\t" + std::to_string(i) + "\r\n";
  text += "~Lot\r\n*spec=1Small\r\n";
  const MapFileData d = readMapData(text);
  ASSERT_EQ(d.rows.size(), 202u);
  EXPECT_EQ(d.rows[201].field(Deg), "201");
  EXPECT_EQ(d.header, "Lot");
  EXPECT_EQ(d.unit, Unit::Meters);

  CourseTable table;
  putRows(d, table);
  EXPECT_EQ(table.cell(0, Deg), "0");
  EXPECT_EQ(table.cell(201, Deg), "201");
}

TEST(MapFileRead, EmptyFileGivesNoRowsAndNoHeader) {
  const MapFileData d = readMapData("");
  // Empty text has no lines at all, unlike a blank line, which would give one empty row.
  EXPECT_TRUE(d.rows.empty());
  EXPECT_FALSE(d.headerLineFound);
}

TEST(MapFileRead, OpeningAfterALongerDescriptionLeavesNoOldRows) {
  CourseTable table;
  for (int r = 0; r < 40; ++r) table.setCell(r, Distance, "100");
  table.setCell(201, Tag, "B");
  putRows(readMapData("S\t\t\t\t\t5\r\n~\r\n*spec=0Standard\r\n"), table);
  EXPECT_EQ(table.cell(0, NS), "S");
  EXPECT_EQ(table.cell(0, Distance), "5");
  for (int r = 1; r < kTableRows; ++r) EXPECT_TRUE(table.row(r).empty()) << "row " << r;
  table.getHighest();
  EXPECT_EQ(table.rowExtent(), 10);
}

class MapFileDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quorvel_map_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left under the same name; a missing folder
    // is no error here.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(MapFileDisk, WriteThenReadGivesTheSameBytes) {
  const std::string path = (dir_ / "lot.map").string();
  std::string bytes = "N\t45\r\n~\xB0";
  // Added on its own because a literal converted to std::string ends at its first NUL. Together
  // with the CR LF and the high bytes it shows that nothing is translated or cut short.
  bytes += '\0';
  bytes += "\x9F\r\n*spec=0Standard\r\n";
  ASSERT_TRUE(writeFileBytes(path, bytes));
  EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
  EXPECT_EQ(readFileBytes(path), bytes);
}

TEST_F(MapFileDisk, WritingReplacesALongerFile) {
  const std::string path = (dir_ / "backup.map").string();
  ASSERT_TRUE(writeFileBytes(path, std::string(1000, 'x')));
  ASSERT_TRUE(writeFileBytes(path, "short"));
  EXPECT_EQ(readFileBytes(path), "short");
}

TEST_F(MapFileDisk, FilesBeyondTheLimitAreRefused) {
  const std::string path = (dir_ / "big.map").string();
  ASSERT_TRUE(writeFileBytes(path, std::string(200000, 'N')));
  // The limit is inclusive: 200000 bytes are refused at 199999 and accepted at exactly 200000.
  EXPECT_FALSE(readFileBytes(path, 199999).has_value());
  EXPECT_EQ(readFileBytes(path, 200000).value_or("").size(), 200000u);
  EXPECT_FALSE(readFileBytes("/dev/zero", 100000).has_value());
}

TEST(MapFileName, SaveAsAppendsMapUnlessTheNameEndsInAnExtension) {
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {
      {"/home/u/survey", "/home/u/survey.map"},
      {"/home/u/survey.old", "/home/u/survey.old"},
      {"/home/u/survey.txt", "/home/u/survey.txt"},
      {"/home/u/survey.mapx", "/home/u/survey.mapx.map"},
      {"/home/u/lot.ma", "/home/u/lot.ma.map"},
      {"/home/u/ab", "/home/u/ab.map"},        // three characters or fewer get .map ...
      {"/home/u/.ab", "/home/u/.ab"},          // ... unless they begin with "."
      {"/home/u.d/lot", "/home/u.d/lot.map"},  // the folder's dot does not count
      {"lot", "lot.map"},
  };
  // For names longer than three characters the dot has to be fourth from the end. "survey.old" has
  // it there and stays as it is; "survey.mapx" has an "m" and "lot.ma" a "t" in that place, so
  // both get ".map" added.
  for (const auto& c : cases) EXPECT_EQ(withMapExtension(c.chosen), c.saved) << c.chosen;
}

TEST_F(MapFileDisk, FailuresAreReported) {
  EXPECT_FALSE(readFileBytes((dir_ / "missing.map").string()).has_value());
  EXPECT_FALSE(readFileBytes(dir_.string()).has_value());
  // Parent folders are not created on the way; the write reports false instead.
  EXPECT_FALSE(writeFileBytes((dir_ / "no" / "such" / "dir.map").string(), "x"));
  EXPECT_FALSE(writeFileBytes(dir_.string(), "x"));
}

}  // namespace
}  // namespace quorvel
