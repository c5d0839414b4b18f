// A colour of the screen or the map: red, green and blue, 0..255 each.
// Header only: a plain value type.
#pragma once

#include <cstdint>

namespace quorvel {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

}  // namespace quorvel
