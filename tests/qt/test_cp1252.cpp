#include <gtest/gtest.h>

#include <iterator>

#include "qt/cp1252.h"

namespace quorvel {
namespace {

TEST(Cp1252, DegreeSignIsByte176) {
  EXPECT_EQ(fromCp1252("N 45\xB0"), QString::fromUtf8("N 45\xC2\xB0"));
  EXPECT_EQ(toCp1252(QString::fromUtf8("N 45\xC2\xB0")), "N 45\xB0");
  EXPECT_EQ(cp1252ToUtf8("12\xB0 30'"), "12\xC2\xB0 30'");
}

TEST(Cp1252, HighControlRangeIsTheCodePagesOwn) {
  struct Pair {
    unsigned char byte;
    char16_t unicode;
  };
  // The code page chart: all 27 characters of 0x80..0x9F, both ways.
  const Pair mapped[] = {
      {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020}, {0x87, 0x2021},
      {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018},
      {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC},
      {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178},
  };
  ASSERT_EQ(std::size(mapped), 27u);
  for (Pair p : mapped) {
    const std::string byte(1, static_cast<char>(p.byte));
    const QString text = fromCp1252(byte);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).unicode(), p.unicode) << std::hex << int(p.byte);
    EXPECT_EQ(toCp1252(QString(QChar(p.unicode))), byte) << std::hex << int(p.byte);
  }
  // The five bytes the chart leaves undefined read as the control of that
  // number and go back to the same byte.
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(fromCp1252(byte), QString(QChar(char16_t(b)))) << std::hex << int(b);
    EXPECT_EQ(toCp1252(fromCp1252(byte)), byte) << std::hex << int(b);
  }
}

TEST(Cp1252, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString text = fromCp1252(all);
  EXPECT_EQ(text.size(), 256);
  EXPECT_EQ(toCp1252(text), all);
  EXPECT_EQ(text.at(0xE9), QChar(0x00E9));  // Latin-1 above 0x9F is itself
}

TEST(Cp1252, UnrepresentableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(toCp1252(QString::fromUtf8("a\xE4\xB8\xAD"
                                       "b")),
            "a?b");                                                     // a CJK character
  EXPECT_EQ(toCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), "x?y");  // one '?' for a surrogate pair
  EXPECT_EQ(toCp1252(QString(QChar(0x0080))), "?");                     // C1 control, not in the code page
}

}  // namespace
}  // namespace quorvel
