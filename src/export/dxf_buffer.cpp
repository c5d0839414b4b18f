#include "export/dxf_buffer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quorvel {

// An empty file name: the stream of dxflib's writer stays closed, and
// nothing is ever written through it.
DxfBuffer::DxfBuffer(DL_Codes::version v, Reals reals) : DL_WriterA("", v), reals_(reals) { bytes_.reserve(1 << 16); }

void DxfBuffer::groupCode(int gc) const {
  if (gc < 10)
    bytes_ += "  ";
  else if (gc < 100)
    bytes_ += ' ';
  bytes_ += std::to_string(gc);
  bytes_ += '\n';
}

void DxfBuffer::dxfReal(int gc, double value) const {
  // 16 decimals (6 for the smallest R12 drawing), in the C locale whatever
  // the user's; then the zeros after the last significant decimal go, the
  // first decimal stays ("1.0", "0.1", "123.4560000000000031").
  // The largest double has 309 digits before the point.
  char text[400];
  const int decimals = version == DL_Codes::AC1009_MIN ? 6 : 16;
  const std::to_chars_result r =
      reals_ == Reals::Shortest && std::isfinite(value)
          ? std::to_chars(text, text + sizeof text, value + 0.0, std::chars_format::fixed)
          : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string_view s(text, static_cast<size_t>(r.ptr - text));
  if (reals_ == Reals::Shortest && s.find('.') == std::string_view::npos && std::isfinite(value)) {
    groupCode(gc);
    bytes_ += s;
    bytes_ += ".0\n";
    return;
  }
  const size_t point = s.find('.');
  if (point != std::string_view::npos) {
    size_t keep = point + 2;
    for (size_t i = point + 1; i < s.size(); ++i) {
      if (s[i] != '0') keep = i + 1;
    }
    if (keep < s.size()) s = s.substr(0, keep);
  }
  groupCode(gc);
  bytes_ += s;
  bytes_ += '\n';
}

void DxfBuffer::dxfInt(int gc, int value) const {
  groupCode(gc);
  bytes_ += std::to_string(value);
  bytes_ += '\n';
}

void DxfBuffer::dxfHex(int gc, int value) const {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  groupCode(gc);
  bytes_ += text;
  bytes_ += '\n';
}

void DxfBuffer::dxfString(int gc, const char* value) const {
  groupCode(gc);
  bytes_ += value ? value : "";
  bytes_ += '\n';
}

void DxfBuffer::dxfString(int gc, const std::string& value) const {
  groupCode(gc);
  bytes_ += value;
  bytes_ += '\n';
}

}  // namespace quorvel
