#include <gtest/gtest.h>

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
  // From the code page chart: euro, low quote, ellipsis, S caron, curly
  // quotes, en and em dash, trade mark, Y diaeresis; and two undefined bytes.
  for (Pair p : {Pair{0x80, 0x20AC}, Pair{0x82, 0x201A}, Pair{0x85, 0x2026}, Pair{0x8A, 0x0160}, Pair{0x93, 0x201C},
                 Pair{0x94, 0x201D}, Pair{0x96, 0x2013}, Pair{0x97, 0x2014}, Pair{0x99, 0x2122}, Pair{0x9F, 0x0178},
                 Pair{0x81, 0x0081}, Pair{0x9D, 0x009D}}) {
    const std::string byte(1, static_cast<char>(p.byte));
    const QString text = fromCp1252(byte);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.at(0).unicode(), p.unicode) << std::hex << int(p.byte);
    EXPECT_EQ(toCp1252(QString(QChar(p.unicode))), byte) << std::hex << int(p.byte);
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
