#include "core/number.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/calc_error.h"

namespace quorvel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlankChar(char c) { return c == ' ' || c == '\t'; }

// Converts a plain decimal number text (sign, digits, one point, optional
// exponent; nothing else) to a double, correctly rounded. Short numbers, the
// ones tables hold, take the exact fast path: at most 15 significant digits
// divided by an exact power of ten is one correctly rounded division.
double convert(const char* s, size_t n) {
  static const double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  size_t i = 0;
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  uint64_t mantissa = 0;
  int digits = 0, fraction = 0;
  bool point = false, simple = true;
  for (; i < n; ++i) {
    const char c = s[i];
    if (isDigit(c)) {
      if (mantissa == 0 && c == '0') {
        if (point) ++fraction;
        continue;  // leading zeros carry no significant digit
      }
      if (++digits > 15) {
        simple = false;
        break;
      }
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (point) ++fraction;
    } else if (c == '.') {
      point = true;
    } else {
      simple = false;  // an exponent
      break;
    }
  }
  if (simple && fraction <= 22) {
    const double v = static_cast<double>(mantissa) / kPow10[fraction];
    return negative ? -v : v;
  }
  char buf[128];
  if (n < sizeof buf) {
    std::memcpy(buf, s, n);
    buf[n] = '\0';
    return std::strtod(buf, nullptr);
  }
  return std::strtod(std::string(s, n).c_str(), nullptr);
}

// True when the text is nothing but an optional sign and digits with at most
// one point, at least one digit among them: the reading of such a text is the
// conversion of the text itself. Nearly every cell a redraw reads is one.
bool plainDecimal(std::string_view text) {
  size_t i = 0, digits = 0;
  bool point = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i]))
      ++digits;
    else if (text[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  return digits > 0;
}

}  // namespace

double readNumber(std::string_view text) {
  if (text.empty()) return 0.0;
  if (plainDecimal(text)) return convert(text.data(), text.size());
  // Blanks, tabs and line feeds anywhere are ignored: gather what is left of
  // the leading number into a buffer as it is recognised.
  char buf[128];
  std::string big;  // only for absurdly long texts
  size_t n = 0;
  auto push = [&](char c) {
    if (n < sizeof buf)
      buf[n] = c;
    else if (n == sizeof buf)
      big.assign(buf, n), big.push_back(c);
    else
      big.push_back(c);
    ++n;
  };
  size_t i = 0;
  auto next = [&]() -> int {  // the next character that is not ignored, or -1
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    return i < text.size() ? static_cast<unsigned char>(text[i]) : -1;
  };
  int c = next();
  auto take = [&]() {  // the current character, then on to the next
    push(static_cast<char>(c));
    ++i;
    c = next();
  };
  auto takeDigits = [&]() {  // a run of digits; how many there were
    size_t count = 0;
    for (; c >= 0 && isDigit(static_cast<char>(c)); ++count) take();
    return count;
  };
  if (c == '+' || c == '-') take();
  size_t digits = takeDigits();
  if (c == '.') {
    take();
    digits += takeDigits();
  }
  if (digits == 0) return 0.0;
  if (c == 'e' || c == 'E') {
    // Taken only when digits follow.
    const size_t mark = n, resume = i;
    push('e');
    ++i;
    c = next();
    if (c == '+' || c == '-') take();
    const size_t expDigits = takeDigits();
    if (expDigits == 0) {
      n = mark;
      if (!big.empty()) big.resize(mark);
      i = resume;
    }
  }
  return n <= sizeof buf ? convert(buf, n) : convert(big.data(), big.size());
}

bool isNumber(std::string_view text) {
  size_t i = 0, end = text.size();
  while (i < end && isBlankChar(text[i])) ++i;
  while (end > i && isBlankChar(text[end - 1])) --end;
  if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < end; ++i) {
    char c = text[i];
    if (isDigit(c)) {
      ++digits;
    } else if (c == ',' && !point && digits > 0) {
      // digit-group separator inside the whole part
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < end && isDigit(text[i])) {
      ++i;
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  return i == end;
}

double toNumberStrict(std::string_view text) {
  if (text.empty()) return 0.0;
  if (plainDecimal(text)) return convert(text.data(), text.size());
  if (!isNumber(text)) throw CalcError(kTypeMismatch);
  char buf[128];
  std::string big;
  size_t n = 0;
  for (char c : text) {
    if (c == ',' || isBlankChar(c)) continue;
    if (n < sizeof buf)
      buf[n] = c;
    else if (n == sizeof buf)
      big.assign(buf, n), big.push_back(c);
    else
      big.push_back(c);
    ++n;
  }
  return n <= sizeof buf ? convert(buf, n) : convert(big.data(), big.size());
}

bool isBlank(std::string_view text) {
  for (char c : text) {
    if (c != ' ') return false;
  }
  return true;
}

std::string_view trimmedView(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

std::string trimmed(std::string_view text) { return std::string(trimmedView(text)); }

}  // namespace quorvel
