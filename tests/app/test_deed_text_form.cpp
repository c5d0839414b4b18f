// The legal description dialog's form: its table lines, marks, highlights in
// the text box's positions, unit, summary and what Insert writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/deed_text_form.h"

namespace quorvel {
namespace {

// A tie to the point of beginning, a course in chains and links with a bearing
// tree, an unread run of figures, a curve by radius, arc and chord, and a
// course whose degree sign was damaged.
const std::string kLot =
    "Lot 7 of Hilltop Acres \xE2\x80\x94 M\xC3\xBCller tract  \n"
    "Commencing at the northeast corner of Section 12; thence S 00\xC2\xB0"
    "10' W 330.00 feet to the point of beginning; thence N 45\xC2\xB0"
    "30'15\" E 2 chains 50 links to an iron rod, from which a white oak bears S 40 E 12 links; 12 34 56 78; "
    "thence along a curve to the right having a radius of 500.00 feet, an arc length of 109.08 feet and a chord "
    "which bears N 06\xC2\xB0"
    "30'00\" E 108.87 feet; thence S 3\xC2\xA6"
    "15' W 100 feet to the point of beginning.";

// Where `words` starts in `text`, in UTF-16 code units: one per UTF-8 lead
// byte, two for a four-byte sequence.
size_t utf16At(const std::string& text, const std::string& words) {
  const size_t bytes = text.find(words);
  EXPECT_NE(bytes, std::string::npos) << words;
  size_t units = 0;
  for (size_t i = 0; i < bytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::vector<std::vector<std::string>> cellsOf(const DeedTextForm& form) {
  std::vector<std::vector<std::string>> out;
  for (const DeedFormLine& l : form.lines()) out.push_back(l.cells);
  return out;
}

TEST(DeedTextForm, OneLinePerCallAndPassageInTheTextsOrder) {
  DeedTextForm form(Unit::Feet);
  form.setText(kLot);
  const std::vector<std::vector<std::string>> expected = {
      {"1", "Tie",
       "S 0\xC2\xB0"
       "10'0\" W",
       "330", "", "1", "to the point of beginning"},
      {"2", "Course",
       "N 45\xC2\xB0"
       "30'15\" E",
       "165", "", "2", ""},
      {"3", "Reference",
       "S 40\xC2\xB0"
       "0'0\" E",
       "7.92", "", "", ""},
      {"", "Not read", "", "", "", "",
       "\xE2\x80\x9C"
       "12 34 56 78\xE2\x80\x9D"},
      // Not tangent to the course before: a bearing row first, then the arc.
      {"4", "Course", "curve", "109.08",
       "right, radius 500, chord 108.87, chord bearing N 6\xC2\xB0"
       "30'0\" E, non-tangent, starting N 0\xC2\xB0"
       "15'0.63\" E",
       "3\xE2\x80\x93"
       "4",
       ""},
      {"5", "Course",
       "S 3\xC2\xB0"
       "15'0\" W",
       "100", "", "5", "'\xC2\xA6' read as a mark of the angle, to the point of beginning"},
  };
  EXPECT_EQ(cellsOf(form), expected);
  std::vector<bool> marked;
  for (const DeedFormLine& l : form.lines()) marked.push_back(l.uncertain);
  EXPECT_EQ(marked, (std::vector<bool>{false, false, false, true, false, true}));
  EXPECT_EQ(form.columns()[ColDistance], "Distance (ft)");
  EXPECT_EQ(form.summary(), "5 calls, 1 uncertain, 1 passage not read; 5 rows to insert.");
}

TEST(DeedTextForm, MetresConvertEveryLengthByTheProgramsFactor) {
  DeedTextForm form(Unit::Feet);
  form.setText(kLot);
  form.setUnit(Unit::Meters);
  EXPECT_EQ(form.columns()[ColDistance], "Distance (m)");
  // feet x 0.3048 (the exact foot) to hundredths: 330 -> 100.58, 165 ->
  // 50.29, 7.92 -> 2.41, arc 109.08 -> 33.25, radius 500 -> 152.4 (152.39 by
  // the factor 3.281 it used), chord 108.87 -> 33.18.
  std::vector<std::string> distances;
  for (const DeedFormLine& l : form.lines()) distances.push_back(l.cells[ColDistance]);
  EXPECT_EQ(distances, (std::vector<std::string>{"100.58", "50.29", "2.41", "", "33.25", "30.48"}));
  EXPECT_EQ(form.lines()[4].cells[ColCurve].rfind("right, radius 152.4, chord 33.18, ", 0), 0u)
      << form.lines()[4].cells[ColCurve];
  EXPECT_EQ(form.rows().rows[0].field(Distance), "100.58");
  // The window's "Other" unit lengths are feet.
  EXPECT_EQ(DeedTextForm(Unit::Other).unit(), Unit::Feet);
  EXPECT_EQ(DeedTextForm(Unit::Meters).unit(), Unit::Meters);
}

TEST(DeedTextForm, HighlightsAreTextBoxPositions) {
  // A character outside the basic plane counts two positions in the box, and a
  // byte order mark the reader drops still counts one.
  for (const std::string& before : {std::string(), std::string("\xF0\x9D\x94\x8F "), std::string("\xEF\xBB\xBF")}) {
    SCOPED_TRACE(before.size());
    const std::string text = before + kLot;
    DeedTextForm form(Unit::Feet);
    form.setText(text);
    ASSERT_EQ(form.lines().size(), 6u);
    const std::string course = "thence N 45\xC2\xB0";
    const TextSpan second = form.highlight(1);
    EXPECT_EQ(second.start, utf16At(text, course));
    EXPECT_EQ(second.end, utf16At(text, " to an iron rod"));
    EXPECT_EQ(form.highlight(3), (TextSpan{utf16At(text, "12 34"), utf16At(text, "; thence along")}));
    EXPECT_EQ(form.unreadSpans(), std::vector<TextSpan>{form.highlight(3)});
    EXPECT_EQ(form.uncertainSpans(), std::vector<TextSpan>{form.highlight(5)});
    EXPECT_EQ(form.highlight(6), TextSpan{});
    EXPECT_EQ(form.highlight(-1), TextSpan{});

    EXPECT_EQ(form.lineAt(second.start), 1);
    EXPECT_EQ(form.lineAt(second.end - 1), 1);
    EXPECT_EQ(form.lineAt(second.end), -1);  // between the call and the tree
    EXPECT_EQ(form.lineAt(utf16At(text, "white oak")), 2);
    EXPECT_EQ(form.lineAt(0), -1);  // the title line is no call
  }
}

TEST(DeedTextForm, AnUnreadFigureInsideACallIsFoundBeforeTheCall) {
  DeedTextForm form(Unit::Feet);
  const std::string text = "thence N 45 E 100 feet; thence N 4x5 E 1O0 feet; thence S 10 W 50 feet.";
  form.setText(text);
  const size_t figure = utf16At(text, "x5") - 1;  // the "4" the reader could not read
  const int line = form.lineAt(figure);
  ASSERT_GE(line, 0);
  EXPECT_EQ(form.lines()[static_cast<size_t>(line)].kind, DeedFormLine::Kind::Unread);
  EXPECT_EQ(form.highlight(line), (TextSpan{figure, figure + 1}));
  // The passages follow the call they stand in.
  EXPECT_EQ(form.lines()[1].kind, DeedFormLine::Kind::Call);
  EXPECT_EQ(form.lines()[2].kind, DeedFormLine::Kind::Unread);
}

TEST(DeedTextForm, InsertWritesTheRowsAndTheFirstLine) {
  DeedTextForm form(Unit::Feet);
  EXPECT_FALSE(form.canInsert());
  EXPECT_EQ(form.summary(), "0 calls, 0 uncertain, 0 passages not read; 0 rows to insert.");
  form.setText(kLot);
  ASSERT_TRUE(form.canInsert());
  // The first line without its blanks, in the program's code page.
  EXPECT_EQ(form.header(), "Lot 7 of Hilltop Acres \x97 M\xFCller tract");
  const auto& rows = form.rows().rows;
  ASSERT_EQ(rows.size(), 5u);
  const std::vector<std::string> first = {"S", "0", "10", "0", "W", "330", "", "", "", "B"};
  for (int k = NS; k <= Tag; ++k) EXPECT_EQ(rows[0].field(k), first[static_cast<size_t>(k - 1)]) << k;
  EXPECT_EQ(rows[3].field(Distance), "109.08");
  EXPECT_EQ(rows[3].field(LR), "R");
  // Text without a call offers nothing to insert.
  form.setText("Lot 7 of Hilltop Acres");
  EXPECT_FALSE(form.canInsert());
  EXPECT_TRUE(form.lines().empty());
}

TEST(DeedTextForm, NotesAndAFullTableGoUnderTheSummary) {
  std::string text = "Bearings are magnetic, the variation being 2 degrees West. ";
  for (int k = 0; k < 210; ++k) text += "thence N 10 E 10 feet; ";
  DeedTextForm form(Unit::Feet);
  form.setText(text);
  const std::string summary = form.summary();
  EXPECT_EQ(summary.rfind("210 calls, 0 uncertain, 0 passages not read; 202 rows to insert.\n"
                          "The table holds 202 rows: the calls after those are left out.",
                          0),
            0u)
      << summary;
  EXPECT_NE(summary.find("\nNote: "), std::string::npos) << summary;
  // The calls left out show no row.
  EXPECT_EQ(form.lines()[201].cells[ColRows], "202");
  EXPECT_EQ(form.lines()[202].cells[ColRows], "");
}

}  // namespace
}  // namespace quorvel
