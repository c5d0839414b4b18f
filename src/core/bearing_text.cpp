#include "core/bearing_text.h"

#include <cmath>
#include <cstdio>

#include "core/number.h"

namespace quorvel {

namespace {

constexpr long long kFullCircle = 360LL * 3600;
constexpr long long kQuarter = 90LL * 3600;

// Expects no negative value; 3661 gives 1°01'01".
std::string dms(long long seconds) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld\xB0%02lld'%02lld\"", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buf;
}

// Digits with at most one decimal point between digits: what the number
// reading takes whole and as it looks. Empty is plain too (a blank part).
bool plainNumber(const std::string& s) {
  bool digit = false, point = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digit = true;
    } else if (s[i] == '.' && !point && digit && i + 1 < s.size()) {
      point = true;
    } else {
      return false;
    }
  }
  return true;
}

int decimalsOf(const std::string& s) {
  const size_t point = s.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(s.size() - point - 1);
}

}  // namespace

long long roundedSeconds(double degrees) { return std::llround(degrees * 3600.0); }

QuadrantAngle quadrantAngle(double azimuth, long long unitsPerSecond) {
  const long long full = kFullCircle * unitsPerSecond, quarter = kQuarter * unitsPerSecond;
  long long s = std::llround(std::fmod(azimuth, 360.0) * 3600.0 * static_cast<double>(unitsPerSecond)) % full;
  if (s < 0) s += full;
  QuadrantAngle q;
  if (s <= quarter) {
    q.ns = 'N', q.ew = 'E', q.units = s;
  } else if (s <= 2 * quarter) {
    q.ns = 'S', q.ew = 'E', q.units = 2 * quarter - s;
  } else if (s < 3 * quarter) {
    q.ns = 'S', q.ew = 'W', q.units = s - 2 * quarter;
  } else {
    q.ns = 'N', q.ew = 'W', q.units = full - s;
  }
  return q;
}

QuadrantBearing quadrantBearing(double azimuth) {
  const QuadrantAngle q = quadrantAngle(azimuth, 1);
  QuadrantBearing b;
  b.ns = q.ns;
  b.ew = q.ew;
  const long long a = q.units;
  b.deg = static_cast<int>(a / 3600);
  b.min = static_cast<int>(a / 60 % 60);
  b.sec = static_cast<int>(a % 60);
  return b;
}

std::string bearingText(const QuadrantBearing& b) {
  const long long seconds = b.deg * 3600LL + b.min * 60LL + b.sec;
  return std::string(1, b.ns) + " " + dms(seconds) + " " + std::string(1, b.ew);
}

std::string bearingText(double azimuth) { return bearingText(quadrantBearing(azimuth)); }

std::string typedBearingText(const std::string& ns, const std::string& deg, const std::string& min,
                             const std::string& sec, const std::string& ew) {
  // Whole minutes and seconds with two digits, as bearings are written.
  auto two = [](const std::string& s) { return s.size() == 1 && s[0] >= '0' && s[0] <= '9' ? "0" + s : s; };
  std::string angle;
  if (!deg.empty()) angle += deg + "\xB0";
  // A missing larger part is filled with zero: minutes "5" alone give 0°05'.
  if (!min.empty()) angle += (angle.empty() ? "0\xB0" : "") + two(min) + "'";
  if (!sec.empty()) angle += (angle.empty() ? "0\xB0" : "") + two(sec) + "\"";
  // A signed angle has no east or west part, so `ew` is dropped.
  if (ns == "+" || ns == "-") return ns + angle;
  std::string out = ns;
  if (!angle.empty()) out += (out.empty() ? "" : " ") + angle;
  if (!ew.empty()) out += (out.empty() ? "" : " ") + ew;
  return out;
}

std::string readBearingText(const std::string& ns, const std::string& deg, const std::string& min,
                            const std::string& sec, const std::string& ew) {
  // A lone E or W is the bearing's whole direction: the EW cell is not read.
  const bool eastWest = ns == "E" || ns == "W";
  const std::string side = eastWest ? std::string() : ew;
  const bool plain =
      plainNumber(deg) && plainNumber(min) && plainNumber(sec) && readNumber(min) < 60 && readNumber(sec) < 60;
  if (plain) return typedBearingText(ns, deg, min, sec, side);
  const double seconds = (eastWest ? 90.0 : readNumber(deg)) * 3600.0 + readNumber(min) * 60.0 + readNumber(sec);
  // Endless (1e999): no walk gets as far as a suspect with it; shown as typed.
  if (!std::isfinite(seconds)) return typedBearingText(ns, deg, min, sec, side);
  // The seconds keep the decimals typed, when they were typed plainly.
  const int decimals = plainNumber(sec) ? decimalsOf(sec) : 0;
  const double scale = std::pow(10.0, decimals);
  const double whole = std::round(std::fabs(seconds) * scale) / scale;
  const double degrees = std::floor(whole / 3600.0);
  const double minutes = std::floor((whole - degrees * 3600.0) / 60.0);
  const double rest = std::max(0.0, whole - degrees * 3600.0 - minutes * 60.0);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s%.0f\xB0%02.0f'%0*.*f\"", seconds < 0 ? "-" : "", degrees, minutes,
                decimals > 0 ? decimals + 3 : 2, decimals, rest);
  if (ns == "+" || ns == "-") return ns + buf;
  std::string out = eastWest ? "N" : ns;
  out += (out.empty() ? "" : " ") + std::string(buf);
  const std::string letter = eastWest ? ns : ew;
  if (!letter.empty()) out += " " + letter;
  return out;
}

std::string angleText(double degrees) {
  const long long s = roundedSeconds(degrees);
  // The sign comes from the rounded value, so -0.0001 has no minus.
  return (s < 0 ? "-" : "") + dms(s < 0 ? -s : s);
}

}  // namespace quorvel
