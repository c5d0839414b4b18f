#include <gtest/gtest.h>

#include <string>

#include "core/row_error.h"

namespace quorvel {
namespace {

TEST(RowError, NamesTheRowFromOneAndTheFieldByItsCaption) {
  EXPECT_EQ(rowPlace(2, Distance), "Row 3, Distance");
  EXPECT_EQ(rowPlace(0, LR), "Row 1, LR");
  EXPECT_EQ(rowPlace(201, 0), "Row 202");
  const RowError e(2, Distance, notANumber("abc"));
  EXPECT_STREQ(e.what(), "Row 3, Distance: \"abc\" is not a number.");
  EXPECT_EQ(e.row(), 2);
  EXPECT_EQ(e.field(), Distance);
}

// A cell of a file read as map data can hold anything: the message shows
// it readably and briefly, and says what it is.
TEST(RowError, QuotesACellReadably) {
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {"12ft", "\"12ft\""},
      {" 1O0 ", "\" 1O0 \""},  // blanks and all: they may be what is wrong
      {std::string("a\tb\x01\x7f", 5), "\"a?b??\""},
      {std::string("\0x", 2), "\"?x\""},
      {"\xB0\x93", "\"\xB0\x93\""},  // Windows-1252 letters stay
      {"123456789012345678901234", "\"123456789012345678901234\""},
      {"1234567890123456789012345", "\"123456789012345678901234...\""},
  };
  for (const Case& c : cases) EXPECT_EQ(cellQuote(c.text), c.quoted) << c.text;
  EXPECT_EQ(tooLarge(" 1e999 "), "1e999 is too large");
  EXPECT_EQ(chordTooLong("300", " 100"), "300 is longer than the diameter of the curve (radius 100)");
}

TEST(RowError, ListNumberReadsStrictlyAndNamesWhatItCannotRead) {
  EXPECT_EQ(listNumber("", 0, Distance), 0);
  EXPECT_EQ(listNumber("1,000.5", 0, Distance), 1000.5);
  EXPECT_EQ(listNumber("3e38", 0, Chord), 3e38);
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"12ft", "Row 5, Chord: \"12ft\" is not a number."},
      {"1e999", "Row 5, Chord: 1e999 is too large."},
      {"-1e999", "Row 5, Chord: -1e999 is too large."},
  };
  for (const Case& c : cases) {
    try {
      (void)listNumber(c.text, 4, Chord);
      ADD_FAILURE() << c.text << ": no failure";
    } catch (const RowError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(rowSingle(3e38, "3e38", 0, Radius), 3e38f);
  try {
    (void)rowSingle(1e39, "1e39", 0, Radius);
    ADD_FAILURE() << "no failure";
  } catch (const RowError& e) {
    EXPECT_STREQ(e.what(), "Row 1, Radius: 1e39 is too large.");
    EXPECT_EQ(e.field(), Radius);
  }
}

}  // namespace
}  // namespace quorvel
