// Nothing in the text can crash or hang the reader: random bytes, random
// deed words, and long adversarial texts whose work must grow in step with
// their length.
#include <gtest/gtest.h>

#include <random>

#include "deedtext/deed_rows.h"
#include "deedtext/deed_text.h"

namespace quorvel::deedtext {
namespace {

void checkReading(const DeedReading& r) {
  for (const DeedCall& c : r.calls) {
    ASSERT_LE(c.start, c.end);
    ASSERT_LE(c.end, r.text.size());
  }
  for (const Passage& p : r.unread) {
    ASSERT_LE(p.start, p.end);
    ASSERT_LE(p.end, r.text.size());
  }
  deedRows(r, Unit::Feet);
  deedRows(r, Unit::Meters);
}

TEST(DeedRobustness, RandomBytes) {
  std::mt19937 rng(12);
  for (int round = 0; round < 1500; ++round) {
    std::string s(rng() % 400, '\0');
    for (char& c : s) c = static_cast<char>(rng() % 256);
    checkReading(readDeedBytes(s));
  }
}

TEST(DeedRobustness, RandomDeedWords) {
  static const char* words[] = {
      "thence",      "N",       "S",        "E",       "W",          "North",     "East",
      "45",          "30",      "15.5",     "0",       "37024",      "\xC2\xB0",  "'",
      "\"",          "-",       "\xC2\xA6", "`",       "?",          "feet",      "ft.",
      "chains",      "links",   "poles",    "varas",   "metres",     "curve",     "to",
      "the",         "right",   "left",     "radius",  "of",         "arc",       "length",
      "chord",       "bears",   "central",  "angle",   "delta",      "concave",   "northeasterly",
      "non-tangent", "tangent", "radial",   "line",    "point",      "beginning", "commencing",
      "(",           ")",       "1.",       "(2)",     ";",          ",",         ".",
      "from",        "which",   "at",       "in",      "all",        "same",      "course",
      "number",      "one",     "hundred",  "and",     "1/2",        "\xC2\xBD",  "Book",
      "Page",        "Station", "41+12.3",  "T.",      "R.",         "N1/2",      "=",
      "more",        "or",      "less",     "azimuth", "deflecting", "variation", "degree",
      "degrees",     "minutes", "seconds",  "a",       "distance",   "said",      "true",
      "P.O.B.",      "Section", "#5",       "60d",     "sixty-two",  "fourteen",  "acres",
      "R=",          "L=",      "CB",       "\xCE\x94"};
  std::mt19937 rng(34);
  for (int round = 0; round < 1500; ++round) {
    std::string s;
    const size_t n = rng() % 120;
    for (size_t k = 0; k < n; ++k) {
      s += words[rng() % (sizeof words / sizeof *words)];
      s += (rng() % 5 == 0) ? "" : " ";
    }
    checkReading(readDeedBytes(s));
  }
}

// An ordinal of more digits than any integer holds ("...th line") is skipped
// like any other; its digits decide the suffix (found by the fuzz target: the
// number was converted to an integer it does not fit).
TEST(DeedRobustness, OrdinalsBeyondAnyInteger) {
  for (const std::string& ordinal : {std::string("21st"), std::string(40, '6') + "th", std::string(400, '1') + "1th"}) {
    SCOPED_TRACE(ordinal.substr(0, 8));
    const DeedReading r =
        readDeedBytes("thence N 45 E 100 feet along the " + ordinal + " line; thence S 45 W 100 feet");
    checkReading(r);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_TRUE(r.allCertain());
    EXPECT_EQ(r.calls[0].distance->value, 100);
    EXPECT_EQ(r.calls[1].bearing->ns, 'S');
  }
}

// The reader's steps for a text made of `unit` repeated `times` times.
uint64_t workFor(const std::string& unit, int times) {
  std::string s;
  for (int k = 0; k < times; ++k) s += unit;
  return readDeedBytes(s).work;
}

TEST(DeedRobustness, WorkGrowsWithTheTextsLength) {
  const char* units[] = {
      "thence N 45\xC2\xB0"
      "30'15\" E 100.00 feet; ",
      "N 45 ",
      "thence ",
      "one hundred and ",
      "(((( ",
      "1/2 1/2 ",
      "4-5-6-7-8-",
      "45'30'15'' ",
      "along the arc of a curve to the right having a radius of 500 feet, ",
      "from which a tree bears ",
      "the variation ",
      "Lots 1, 2, 3, 4 and ",
      "???",
      "N. W. ",
      "sixty-two degrees fourteen and one-half minutes "};
  for (const char* unit : units) {
    const uint64_t small = workFor(unit, 400), large = workFor(unit, 1600);
    const double chars = 1600.0 * std::string(unit).size();
    EXPECT_LT(static_cast<double>(large), 4.6 * static_cast<double>(small)) << unit;
    EXPECT_LT(static_cast<double>(large), 400 * chars) << unit;
  }
}

}  // namespace
}  // namespace quorvel::deedtext
