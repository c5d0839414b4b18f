#include "io/cp1252_text.h"

namespace quorvel {

namespace {

// Unicode of bytes 0x80..0x9F.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Three bytes are enough, as no code point from cp1252ToUnicode exceeds 0xFFFF. 0x20AC becomes E2
// 82 AC.
void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char b) { return b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : b; }

char unicodeToCp1252(char32_t u) {
  // 0x80 to 0x9F are left to the table: 0x81 is found there, while 0x80 is not and gives '?'.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == u) return static_cast<char>(0x80 + i);
  }
  return '?';
}

std::string utf8ToCp1252(const std::string& utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t u = 0;
    if (b < 0x80) {
      length = 1;
      u = b;
    } else if ((b & 0xE0) == 0xC0) {
      length = 2;
      u = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3;
      u = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4;
      u = b & 0x07;
    }
    // Length is still 0 for a byte that cannot start a sequence. A sequence cut off by the end of
    // the text fails before its missing bytes are read.
    bool valid = length > 0 && i + static_cast<size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) valid = false;
      u = (u << 6) | (c & 0x3F);
    }
    if (!valid) {
      // Only one byte is passed through, so the next is examined afresh: in E9 61 62 the E9 is
      // kept and "ab" is read normally.
      out.push_back(utf8[i]);
      ++i;
      continue;
    }
    out.push_back(unicodeToCp1252(u));
    i += static_cast<size_t>(length);
  }
  return out;
}

std::string cp1252ToUtf8(const std::string& text) {
  std::string out;
  for (char c : text) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace quorvel
