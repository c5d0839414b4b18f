/*
 * Turns a double into display text, either through a digit pattern or as plain digits. The pattern
 * route resolves the named patterns first, counts the placeholders, rounds the value into separate
 * strings of whole and fraction digits, and then trims, pads, groups and signs those strings. The
 * plain route relies on printf formatting and rewrites exponent notation within a limited range.
 * No state is kept between calls.
 */
#include "core/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quorvel {

namespace {

// |value| as decimal digits rounded to `decimals` places, half away from zero.
// Returns the whole part (no leading zeros, "" for 0) and the fraction digits
// (exactly `decimals` of them).
void roundDecimal(double value, int decimals, std::string& whole, std::string& frac) {
  // The early returns below leave these defaults standing, so zero, infinities and NaN come out as
  // zero digits.
  whole.clear();
  frac.assign(static_cast<size_t>(decimals), '0');
  double a = std::fabs(value);
  if (a == 0 || !std::isfinite(a)) return;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", a);  // d.dddddddddddddde+XX: 15 digits
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
  int pointPos = exponent + 1;  // digits before the decimal point
  int keep = pointPos + decimals;
  // The first significant digit lies at least two places past the last one kept, so the result is
  // zero: 0.004 to one place gives keep -1. With keep 0 the value can still round up, as 0.006 to
  // two places becomes 0.01.
  if (keep < 0) return;
  bool up = keep < static_cast<int>(digits.size()) && digits[static_cast<size_t>(keep)] >= '5';
  if (keep < static_cast<int>(digits.size())) digits.resize(static_cast<size_t>(keep));
  while (static_cast<int>(digits.size()) < keep) digits.push_back('0');
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      digits[static_cast<size_t>(i)]++;
    } else {
      // Either all kept digits were 9 or none was kept, so the carry adds a digit: 9.99 to one
      // place goes from 99 to 100 and splits into 10 and 0.
      digits.insert(digits.begin(), '1');
      ++pointPos;
    }
  }
  // digits now holds pointPos whole digits (possibly fewer when pointPos < 0)
  // followed by `decimals` fraction digits, right-aligned.
  std::string all = digits;
  int wholeCount = static_cast<int>(all.size()) - decimals;
  if (wholeCount > 0) {
    whole = all.substr(0, static_cast<size_t>(wholeCount));
    frac = all.substr(static_cast<size_t>(wholeCount));
  } else {
    whole.clear();
    frac = std::string(static_cast<size_t>(-wholeCount), '0') + all;
  }
  size_t nz = whole.find_first_not_of('0');
  whole = (nz == std::string::npos) ? std::string() : whole.substr(nz);
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[static_cast<size_t>(i)]);
  }
  return out;
}

std::string formatDigitPattern(double value, std::string_view pattern) {
  size_t point = pattern.find('.');
  std::string_view wholePat = pattern.substr(0, point);
  std::string_view fracPat = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  int minWhole = 0;
  bool thousands = false;
  for (char c : wholePat) {
    if (c == '0') ++minWhole;
    if (c == ',') thousands = true;
  }
  int minFrac = 0, maxFrac = static_cast<int>(fracPat.size());
  for (char c : fracPat) {
    if (c == '0') ++minFrac;
  }
  std::string whole, frac;
  roundDecimal(value, maxFrac, whole, frac);
  while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
  // Judged on the rounded digits, before padding, so -0.001 under "0.00" shows no minus sign.
  bool zero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;
  while (static_cast<int>(whole.size()) < minWhole) whole.insert(whole.begin(), '0');
  std::string out;
  if (value < 0 && !zero) out.push_back('-');
  out += thousands ? groupThousands(whole) : whole;
  if (point != std::string_view::npos) {
    out.push_back('.');
    out += frac;
  }
  return out;
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern) {
  if (pattern == "Standard" || pattern == "standard") return formatDigitPattern(value, "#,##0.00");
  if (pattern == "Percent" || pattern == "percent") return formatDigitPattern(value * 100.0, "0.00") + "%";
  return formatDigitPattern(value, pattern);
}

std::string formatGeneral(double value) {
  // Also catches negative zero, which printf would write as "-0".
  if (value == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s = buf;
  if (s.find('e') == std::string::npos) return s;
  // Keep plain digits for the magnitudes that scales and chords take, with as
  // many decimals as the 15 significant digits need (up to 19 for 1e-5).
  double a = std::fabs(value);
  if (a >= 1e-5 && a < 1e15) {
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // An exponent of -5 needs 19 decimals to keep 15 digits. A value just under 1e15 can round up
    // to exponent 15, where the count would be -1, hence the floor of 0.
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 14 - exponent), value);
    s = buf;
    // Without a point the trailing zeros belong to the whole number and must stay.
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
  }
  return s;
}

std::string formatSigned(double value) {
  std::string s = formatGeneral(value);
  return value < 0 ? s : " " + s;
}

}  // namespace quorvel
