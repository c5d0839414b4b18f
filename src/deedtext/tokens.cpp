#include "deedtext/tokens.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace quorvel::deedtext {

namespace {

constexpr size_t kMaxLen = 0xFFFF;

unsigned char byteAt(std::string_view s, size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; }

bool upperByte(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }

// A word's letters at i: its end. An apostrophe between letters stays in the
// word ("Smith's", "N'ly").
size_t wordEnd(std::string_view s, size_t i) {
  size_t e = i;
  while (e < s.size() && isLetterByte(byteAt(s, e)) && e - i < kMaxLen) ++e;
  if (byteAt(s, e) == '\'' && isLetterByte(byteAt(s, e + 1)) && e + 1 - i < kMaxLen) {
    e += 1;
    while (e < s.size() && isLetterByte(byteAt(s, e)) && e - i < kMaxLen) ++e;
  }
  return e;
}

// A number's characters at i: digits, group commas ("2,417.25": a first group
// of one to three digits, then ",ddd" groups) and a decimal part.
size_t numberEnd(std::string_view s, size_t i, Token& t) {
  size_t e = i;
  while (isDigitByte(byteAt(s, e)) && e - i < kMaxLen - 8) ++e;
  size_t intDigits = e - i;
  if (e - i <= 3) {
    size_t k = e;
    while (byteAt(s, k) == ',' && isDigitByte(byteAt(s, k + 1)) && isDigitByte(byteAt(s, k + 2)) &&
           isDigitByte(byteAt(s, k + 3)) && !isDigitByte(byteAt(s, k + 4)) && k - i < kMaxLen - 8) {
      k += 4;
      intDigits += 3;
      t.flags |= Grouped;
    }
    e = k;
  }
  if (byteAt(s, e) == '.' && isDigitByte(byteAt(s, e + 1))) {
    ++e;
    while (isDigitByte(byteAt(s, e)) && e - i < kMaxLen) ++e;
    t.flags |= Point;
  }
  t.intDigits = static_cast<uint16_t>(std::min<size_t>(intDigits, 0xFFFF));
  return e;
}

}  // namespace

namespace {

// The token that starts at i (not a blank): its kind, meanings and end.
size_t readToken(std::string_view s, size_t i, Token& t) {
  const unsigned char c = byteAt(s, i);
  size_t e = i + 1;
  if (isLetterByte(c)) {
    t.kind = TokKind::Word;
    e = wordEnd(s, i);
    if (upperByte(c)) t.flags |= Capital;
    bool allCaps = true;
    for (size_t k = i; k < e && allCaps; ++k) allCaps = !(byteAt(s, k) >= 'a' && byteAt(s, k) <= 'z');
    if (allCaps && e - i > 1) t.flags |= AllCapitals;
    t.entry = lookUpWord(s.substr(i, e - i));
  } else if (isDigitByte(c)) {
    t.kind = TokKind::Number;
    e = numberEnd(s, i, t);
    // "1e308", "4.5e-3", "2E+5": an exponent glued to the digits (a capital E
    // without a sign is East: "N45E100").
    const size_t x = e;
    const bool sign = byteAt(s, x + 1) == '+' || byteAt(s, x + 1) == '-';
    if ((byteAt(s, x) == 'e' || (byteAt(s, x) == 'E' && sign)) && isDigitByte(byteAt(s, x + (sign ? 2 : 1)))) {
      size_t y = x + (sign ? 2 : 1);
      while (isDigitByte(byteAt(s, y)) && y - i < kMaxLen) ++y;
      if (!isLetterByte(byteAt(s, y))) {
        t.kind = TokKind::Garbled;
        e = y;
      }
    }
  } else if (c == '.' && isDigitByte(byteAt(s, i + 1)) && (t.flags & SpaceBefore)) {
    // ".71": a decimal without its leading zero.
    t.kind = TokKind::Number;
    e = std::max(numberEnd(s, i + 1, t), i + 1);
    t.flags |= Point;
    t.intDigits = 0;
  } else if (fractionByteValue(c) > 0) {
    t.kind = TokKind::Number;
    t.flags |= Fraction;
  } else if (c == kDeltaByte) {
    t.kind = TokKind::Word;
    t.entry = lookUpWord("delta");
  } else {
    t.kind = TokKind::Mark;
    t.entry = c;
  }
  return e;
}

// Calls `take` with each token of s, in order.
template <typename Take>
void eachToken(std::string_view s, Take take) {
  uint8_t before = SpaceBefore | LineBefore;
  int lines = 0;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = byteAt(s, i);
    if (c == ' ' || c == '\n') {
      before |= SpaceBefore;
      if (c == '\n') {
        before |= LineBefore;
        if (++lines >= 2) before |= BlankLine;
      }
      ++i;
      continue;
    }
    Token t;
    t.start = static_cast<uint32_t>(i);
    t.flags = before;
    before = 0;
    lines = 0;
    const size_t e = readToken(s, i, t);
    t.len = static_cast<uint16_t>(e - i);
    take(t);
    i = e;
  }
}

}  // namespace

// Two passes: the tokens counted first, so that the list is made once at its
// size (a list that grows by doubling would hold twice the room at its peak).
Tokens::Tokens(const CleanText& text) : clean_(&text), infos_(lexiconTable()) {
  size_t count = 0;
  eachToken(text.chars, [&](const Token&) { ++count; });
  toks_.reserve(count);
  eachToken(text.chars, [&](const Token& t) { toks_.push_back(t); });
}

std::string_view Tokens::lower(size_t i, char (&buf)[32]) const {
  const std::string_view w = text(i);
  const size_t n = std::min<size_t>(w.size(), sizeof buf);
  for (size_t k = 0; k < n; ++k) {
    const char c = w[k];
    buf[k] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return std::string_view(buf, n);
}

bool Tokens::isText(size_t i, std::string_view w) const {
  if (!isWord(i) || toks_[i].len != w.size()) return false;
  const std::string_view t = text(i);
  for (size_t k = 0; k < w.size(); ++k) {
    char c = t[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != w[k]) return false;
  }
  return true;
}

bool Tokens::isAnyText(size_t i, std::initializer_list<std::string_view> words) const {
  if (!isWord(i)) return false;
  for (std::string_view w : words) {
    if (isText(i, w)) return true;
  }
  return false;
}

double Tokens::value(size_t i) const {
  const Token& t = toks_[i];
  if (t.kind != TokKind::Number) return 0;
  const std::string_view s = text(i);
  if (t.is(Fraction)) return fractionByteValue(byteAt(s, 0));
  // Exact for up to 18 digits: the mantissa and the power of ten are both
  // exact, so their quotient is the correctly rounded value.
  uint64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (const char c : s) {
    if (c == ',') continue;
    if (c == '.') {
      point = true;
      continue;
    }
    if (digits == 0 && c == '0' && !point) continue;
    if (++digits > 18) break;
    mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
    if (point) ++decimals;
  }
  if (digits <= 18 && decimals <= 22) {
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double m = static_cast<double>(mantissa);
    if (mantissa <= (uint64_t{1} << 53)) return m / kPowers[decimals];
  }
  std::string plain;
  for (const char c : s) {
    if (c != ',') plain.push_back(c);
  }
  // Beyond any measure, but finite: the checks of the calls reject it.
  if (plain.size() > 300) return 1e300;
  return std::min(std::strtod(plain.c_str(), nullptr), 1e300);
}

}  // namespace quorvel::deedtext
