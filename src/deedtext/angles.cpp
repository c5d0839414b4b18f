#include "deedtext/angles.h"

#include <cmath>

namespace quorvel::deedtext {

double norm360(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  return a;
}

double angDiff(double a, double b) {
  double d = norm360(a - b);
  if (d > 180) d -= 360;
  return d;
}

Angle angleFromDegrees(double d) {
  // To hundredths of a second, carried upward.
  long long hs = std::llround(d * 360000.0);
  Angle a;
  a.deg = static_cast<double>(hs / 360000);
  hs %= 360000;
  a.min = static_cast<double>(hs / 6000);
  hs %= 6000;
  a.sec = static_cast<double>(hs) / 100.0;
  return a;
}

std::optional<double> azimuthOf(const Bearing& b, std::optional<double> before) {
  const double a = b.angle.degrees();
  switch (b.ns) {
    case '+':
      if (!before) return std::nullopt;
      return norm360(*before + a);
    case '-':
      if (!before) return std::nullopt;
      return norm360(*before - a);
    case 'N':
      return b.ew == 'W' ? norm360(360 - a) : norm360(a);
    case 'S':
      return b.ew == 'W' ? norm360(180 + a) : norm360(180 - a);
    default:
      return std::nullopt;
  }
}

Bearing bearingFromAzimuth(double az) {
  az = norm360(az);
  if (az > 359.9999999) az = 0;
  Bearing b;
  if (az <= 90) {
    b = Bearing{'N', angleFromDegrees(az), 'E'};
  } else if (az <= 180) {
    b = Bearing{'S', angleFromDegrees(180 - az), 'E'};
  } else if (az <= 270) {
    b = Bearing{'S', angleFromDegrees(az - 180), 'W'};
  } else {
    b = Bearing{'N', angleFromDegrees(360 - az), 'W'};
  }
  return b;
}

}  // namespace quorvel::deedtext
