#include "core/row_error.h"

#include <cmath>

#include "core/number.h"

namespace quorvel {

namespace {

constexpr size_t kQuotedLength = 24;

// The text as a message shows it, without quotes.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (out.size() == kQuotedLength) {
      out += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return out;
}

}  // namespace

std::string rowPlace(int row, int field) {
  std::string place = "Row " + std::to_string(row + 1);
  const std::string caption = columnCaption(field);
  if (!caption.empty()) place += ", " + caption;
  return place;
}

std::string cellQuote(std::string_view text) { return "\"" + shown(text) + "\""; }

std::string notANumber(std::string_view text) { return cellQuote(text) + " is not a number"; }

std::string tooLarge(std::string_view text) { return shown(trimmedView(text)) + " is too large"; }

std::string chordTooLong(std::string_view chord, std::string_view radius) {
  return shown(trimmedView(chord)) + " is longer than the diameter of the curve (radius " + shown(trimmedView(radius)) +
         ")";
}

std::string fullStopped(std::string text) {
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}

std::string closingCurveFault(int row) {
  return RowError(
             row, Radius,
             "the closing curve cannot be formed (its radius is shorter than half the distance back to the point of "
             "beginning)")
      .what();
}

RowError::RowError(int row, int field, const std::string& reason)
    : CalcError(rowPlace(row, field) + ": " + reason + "."), row_(row), field_(field) {}

double listNumber(const std::string& text, int row, int field) {
  double v = 0;
  try {
    v = toNumberStrict(text);
  } catch (const CalcError&) {
    throw RowError(row, field, notANumber(text));
  }
  if (!std::isfinite(v)) throw RowError(row, field, tooLarge(text));
  return v;
}

float rowSingle(double v, const std::string& text, int row, int field) {
  try {
    return toSingle(v);
  } catch (const CalcError&) {
    throw RowError(row, field, tooLarge(text));
  }
}

}  // namespace quorvel
