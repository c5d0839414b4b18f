#include "calc/calc_outcome.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/number.h"

namespace quorvel {

std::optional<double> readDecimal(std::string_view text) {
  if (text.find(',') != std::string_view::npos || !isNumber(text)) return std::nullopt;
  const double v = toNumberStrict(text);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::string formatSingle(float value) {
  if (value == 0) return "0";
  char buf[32];
  // Nine significant digits are enough for any finite float to read back unchanged, so the loop
  // needs no more.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  std::string s = buf;
  // One digit gives 20 as "2e+01", which already reads back as 20; it is rewritten as
  // "20.000000000" and then cut to "20".
  if (s.find('e') == std::string::npos) return s;
  // Plain digits for the magnitudes seconds and angles take.
  std::snprintf(buf, sizeof buf, "%.9f", static_cast<double>(value));
  s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace quorvel
