#include "core/number.h"

#include <cctype>
#include <cstdlib>

#include "core/calc_error.h"

namespace quorvel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest leading decimal number of s (0 when there is none).
size_t leadingNumberLength(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
  }
  if (digits == 0) return 0;
  size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && isDigit(s[j])) { ++j; ++expDigits; }
    if (expDigits > 0) end = j;
  }
  return end;
}

bool isBlankChar(char c) { return c == ' ' || c == '\t'; }

}  // namespace

double readNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
  }
  size_t n = leadingNumberLength(s);
  if (n == 0) return 0.0;
  return std::strtod(s.substr(0, n).c_str(), nullptr);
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
    while (i < end && isDigit(text[i])) { ++i; ++expDigits; }
    if (expDigits == 0) return false;
  }
  return i == end;
}

double toNumberStrict(std::string_view text) {
  if (text.empty()) return 0.0;
  if (!isNumber(text)) throw CalcError(kTypeMismatch);
  std::string s;
  for (char c : text) {
    if (c != ',' && !isBlankChar(c)) s.push_back(c);
  }
  return std::strtod(s.c_str(), nullptr);
}

bool isBlank(std::string_view text) {
  for (char c : text) {
    if (c != ' ') return false;
  }
  return true;
}

std::string trimmed(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return std::string(text.substr(b, e - b));
}

}  // namespace quorvel
