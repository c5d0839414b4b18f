// The number reading, the number test, the strict conversion and the
// formatter on any text, with the agreements between them checked.
#include "core/number.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/scale_list.h"
#include "core/calc_error.h"
#include "core/number_format.h"
#include "support/fuzz_ports.h"

using namespace quorvel;

namespace {

const char* const kPatterns[] = {"Standard", "standard", "###",  "##0",    "0.0##",
                                 "Percent",  "##0.0###", "#.##", "##.###", "0.00"};

std::string withoutCommas(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ',') out += c;
  return out;
}

bool sameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Every pattern on one value; the "Standard" text, read back, is the value
// rounded to two places.
void formatAll(double v, std::string_view fuzzedPattern) {
  for (const char* p : kPatterns) (void)formatNumber(v, p);
  if (fuzzedPattern.size() <= 64) (void)formatNumber(v, fuzzedPattern);
  const std::string general = formatGeneral(v);
  (void)formatSigned(v);
  // Fifteen digits of a value within a rounding of the largest double read
  // back as an overflow, and denormals keep fewer digits than that.
  if (!std::isfinite(v) || std::fabs(v) < 1e-300 || std::fabs(v) > 1e308) return;

  const double back = readNumber(general);
  if (std::fabs(back - v) > 1e-14 * std::fabs(v)) fuzz::fail("formatGeneral does not read back: " + general);

  const std::string standard = formatNumber(v, "Standard");
  if (!isNumber(standard)) fuzz::fail("\"Standard\" text is no number: " + standard);
  const double shown = readNumber(withoutCommas(standard));
  if (std::fabs(shown - v) > 0.005 + 1e-14 * std::fabs(v)) fuzz::fail("\"Standard\" text is off: " + standard);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::asText(data, size);

  const double read = readNumber(text);
  const bool number = isNumber(text);
  (void)isBlank(text);
  const std::string_view t = trimmedView(text);
  if (t.size() > text.size()) fuzz::fail("trimmed text is longer");

  // The strict conversion fails exactly on a non-empty text that is no number,
  // and a number is what the reading makes of it once the group commas go.
  try {
    const double strict = toNumberStrict(text);
    if (!text.empty() && !number) fuzz::fail("strict conversion took a text that is no number");
    if (number && !sameDouble(strict, readNumber(withoutCommas(text))))
      fuzz::fail("strict conversion and number reading disagree");
  } catch (const CalcError&) {
    if (text.empty() || number) fuzz::fail("strict conversion refused a number");
  }

  formatAll(read, text);
  // The same bytes as a raw double reach values no text reading gives.
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    formatAll(raw, text.substr(sizeof raw));
  }

  // The custom scale answer of the scale box.
  (void)ScaleList::customEntry(std::string(text));
  return 0;
}
