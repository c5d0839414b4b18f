#include <gtest/gtest.h>

#include <string>

#include "output/course_text.h"
#include "support/fake_clipboard.h"

namespace quorvel {
namespace {

struct RowCase {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  CourseRow row;
  std::string text;
};

// The arguments follow the table's column order, and the tenth cell, the tag, stays empty. The
// defaults leave out the curve fields for straight courses.
CourseRow fields(std::string ns, std::string deg, std::string min, std::string sec, std::string ew,
                 std::string distance, std::string chord = "", std::string radius = "", std::string lr = "") {
  CourseRow r;
  r.fields = {ns, deg, min, sec, ew, distance, chord, radius, lr, ""};
  return r;
}

// googletest finds this by the namespace of RowCase and then shows the case's name in a failure
// instead of its raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class CourseTextRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(CourseTextRow, Text) { EXPECT_EQ(courseText(GetParam().row), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Examples, CourseTextRow,
    ::testing::Values(
        RowCase{"DegreesMinutes", fields("N", "45", "30", "", "E", "100.5"), " N 45\xB0 30' E 100.5"},
        RowCase{"WithSeconds", fields("N", "45", "30", "15", "E", "100.5"), " N 45\xB0 30' 15\" E 100.5"},
        RowCase{"ZeroMinutesLeftOut", fields("S", "12", "0", "", "W", "80"), " S 12\xB0 W 80"},
        // Seconds never follow the degrees alone: S 75 20" would read as 75 20'.
        RowCase{"ZeroMinutesBeforeSecondsShown", fields("S", "75", "0", "20", "W", "263.85"),
                " S 75\xB0 0' 20\" W 263.85"},
        RowCase{"ZeroMinutesAsTyped", fields("S", "75", "00", "20", "W", "263.85"), " S 75\xB0 00' 20\" W 263.85"},
        RowCase{"EmptyMinutesBeforeSeconds", fields("S", "75", "", "20", "W", "263.85"), " S 75\xB0 0' 20\" W 263.85"},
        RowCase{"SecondsOnly", fields("N", "", "", "15", "E", "10"), " N 0' 15\" E 10"},
        RowCase{"MinutesOnly", fields("N", "", "30", "", "E", "10"), " N 30' E 10"},
        RowCase{"EastAsMainDirection", fields("E", "", "", "", "", "200"), " E 200"},
        RowCase{"SideWithoutAngleDropped", fields("N", "", "", "", "E", "50"), " N 50"},
        RowCase{"SideDroppedWhenAnglePartsReadZero", fields("S", "0", "0.0", "00", "W", "75"), " S 75"},
        RowCase{"CurveByArcChordRadius", fields("", "", "", "", "", "78.54", "70.71", "50", "R"),
                " 78.54, ch 70.71, r 50 R"},
        RowCase{"ChordFirstStartsWithComma", fields("", "", "", "", "", "", "300", "500", "L"), ", ch 300, r 500 L"},
        RowCase{"TextAsTyped", fields("N", "045", "", "", "W", "100.50"), " N 045\xB0 W 100.50"},
        RowCase{"OddTurnLetterAddsNothing", fields("", "", "", "", "", "10", "", "20", "X"), " 10, r 20"},
        RowCase{"LowerCaseTurnAddsNothing", fields("", "", "", "", "", "10", "", "20", "r"), " 10, r 20"},
        RowCase{"ZeroDistanceLeftOut", fields("N", "45", "", "", "W", "0"), " N 45\xB0 W"},
        RowCase{"IncrementalAngle", fields("+", "20", "", "", "", "400"), " + 20\xB0 400"},
        RowCase{"EmptyRow", fields("", "", "", "", "", ""), ""}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// A CourseList as a redraw would leave it for rows 0..RowExtent + 1, with the
// table's tags copied in.
CourseList listFor(const CourseTable& table, int rows) {
  CourseList list(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) list[static_cast<size_t>(r)].tag = table.cell(r, Tag);
  return list;
}

// Rows 0..n-1 holding N/E/S/W courses of 100, 200, ...
CourseTable coursesInFirstRows(int n) {
  CourseTable table;
  const char* bearings[] = {"N", "E", "S", "W", "N"};
  // Bearings repeat after five rows, and distances are 100 times the row number counted from 1.
  for (int r = 0; r < n; ++r) {
    table.setCell(r, NS, bearings[r % 5]);
    table.setCell(r, Distance, std::to_string(100 * (r + 1)));
  }
  return table;
}

TEST(Describecourses, FourCoursesCopyRowsZeroToEleven) {
  CourseTable table = coursesInFirstRows(4);  // nothing from row 4 on: RowExtent 10
  CourseList list = listFor(table, 12);
  EXPECT_EQ(courseListText(table, list), " N 100\r\n E 200\r\n S 300\r\n W 400\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(table.rowExtent(), 10);
}

TEST(Describecourses, FiveCoursesEndAtRowExtentFivePlusOne) {
  CourseTable table = coursesInFirstRows(5);  // text in row 4: RowExtent 5, rows 0..6
  CourseList list = listFor(table, 12);
  EXPECT_EQ(courseListText(table, list), " N 100\r\n E 200\r\n S 300\r\n W 400\r\n N 500\r\n\r\n\r\n");
  EXPECT_EQ(table.rowExtent(), 5);
}

TEST(Describecourses, CloseMarkersFollowTheFirstOriginRow) {
  CourseTable table;
  table.setCell(0, NS, "N");
  table.setCell(0, Distance, "10");
  table.setCell(1, Tag, "C");  // before any "O": back to pob
  table.setCell(2, NS, "E");
  table.setCell(2, Distance, "5");
  table.setCell(2, Tag, "O");
  table.setCell(3, Tag, "N");
  table.setCell(4, Tag, "C");  // after "O", an "N" between: still Close
  table.setCell(5, Radius, "50");
  table.setCell(5, LR, "R");
  table.setCell(5, Tag, "C");  // a closing curve
  CourseList list = listFor(table, 12);
  describeCourses(table, list);
  EXPECT_EQ(list[0].description, " N 10");
  EXPECT_EQ(list[1].description, " Back to pob");
  EXPECT_EQ(list[2].description, " E 5");
  EXPECT_EQ(list[3].description, "New");
  EXPECT_EQ(list[4].description, " Close");
  EXPECT_EQ(list[5].description, " Close, r 50 R");
}

TEST(Describecourses, ClosingCurveBeforeOriginReadsBackToPob) {
  CourseTable table;
  table.setCell(0, Radius, "50");
  table.setCell(0, LR, "R");
  table.setCell(0, Tag, "C");
  CourseList list = listFor(table, 12);
  describeCourses(table, list);
  EXPECT_EQ(list[0].description, " Back to pob, r 50 R");
}

TEST(Describecourses, NewLotIgnoresTheRowsFields) {
  CourseTable table;
  table.setCell(0, NS, "N");
  table.setCell(0, Distance, "10");
  table.setCell(0, Tag, "N");
  CourseList list = listFor(table, 12);
  describeCourses(table, list);
  EXPECT_EQ(list[0].description, "New");
}

TEST(Describecourses, TagsComeFromTheListFieldsFromTheTable) {
  CourseTable table;
  table.setCell(0, NS, "N");
  table.setCell(0, Distance, "10");
  table.setCell(1, Tag, "C");
  CourseList list = listFor(table, 12);  // the last redraw saw these tags
  // Edits after the redraw: a tag changed, a distance changed.
  table.setCell(1, Tag, "");
  table.setCell(2, Tag, "C");
  table.setCell(0, Distance, "20");
  list[3].tag = " O ";  // tags are compared trimmed
  list[4].tag = "C";
  list[5].tag = "c";  // lower case is no tag
  describeCourses(table, list);
  EXPECT_EQ(list[0].description, " N 20");
  EXPECT_EQ(list[1].description, " Back to pob");
  EXPECT_EQ(list[2].description, "");
  EXPECT_EQ(list[4].description, " Close");
  EXPECT_EQ(list[5].description, "");
}

TEST(Describecourses, RowsBeyondTheListAreSkipped) {
  CourseTable table;
  table.setCell(30, NS, "S");
  table.setCell(30, Distance, "9");
  table.setCell(2, NS, "W");
  table.setCell(2, Distance, "4");
  CourseList list = listFor(table, 12);  // the redraw happened before the table grew
  EXPECT_EQ(courseListText(table, list), "\r\n\r\n W 4\r\n" + std::string("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
  EXPECT_EQ(table.rowExtent(), 31);
  ASSERT_EQ(list.size(), 12u);
}

TEST(Describecourses, BeforeAnyRedrawTheCopyIsEmpty) {
  CourseTable table;
  table.setCell(0, NS, "N");
  table.setCell(0, Distance, "10");
  CourseList list;
  // An empty list gives no lines at all, not even a single line end, although the table holds a
  // course.
  EXPECT_EQ(courseListText(table, list), "");
}

TEST(Describecourses, OldDescriptionsOfShorterRangeStay) {
  CourseTable table;
  CourseList list = listFor(table, 20);
  list[15].description = "kept";
  describeCourses(table, list);  // RowExtent 10: rows 0..11 only
  EXPECT_EQ(list[15].description, "kept");
  EXPECT_EQ(list[11].description, "");
}

TEST(filePrintText, ReplacesTheClipboardWithTheCallsEndedByCrLf) {
  CourseTable table;
  table.setCell(0, NS, "N");
  table.setCell(0, Deg, "45");
  table.setCell(0, Min, "30");
  table.setCell(0, EW, "E");
  table.setCell(0, Distance, "100.5");
  table.setCell(1, Tag, "C");
  CourseList list = listFor(table, 12);
  test::FakeClipboard clipboard;
  clipboard.setText("old");
  filePrintText(table, list, clipboard);
  EXPECT_EQ(clipboard.clears, 1);
  // RowExtent 10: rows 0 to 11, ten of them empty
  EXPECT_EQ(clipboard.text(), " N 45\xB0 30' E 100.5\r\n Back to pob\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

}  // namespace
}  // namespace quorvel
