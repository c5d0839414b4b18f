#include "deedtext/curve_checks.h"

#include <cmath>
#include <cstdio>

#include "core/units.h"
#include "deedtext/angles.h"
#include "deedtext/length_units.h"

namespace quorvel::deedtext {

namespace {

std::string fmt2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", std::round(v * 100) / 100);
  return buf;
}

double toFeet(const std::optional<Length>& l, LengthUnit prevailing) {
  if (!l) return std::nan("");
  Length x = *l;
  if (x.unit == LengthUnit::None) x.unit = prevailing;
  return lengthInFeet(x).value_or(std::nan(""));
}

double tolerance(double feet) { return 0.05 + std::fabs(feet) * 1e-4; }
double rad(double deg) { return deg * kGroundPi / 180; }

// The radius of a curve of `degrees` per 100 feet: of arc (100 ft of arc
// turn it by that many degrees, R = 18000 / (pi D), the 5729.58 of the
// tables) or of chord (a 100-foot chord subtends them, R = 50 / sin(D/2)).
double radiusOfDegree(double degrees, bool chordDefinition) {
  return chordDefinition ? 50 / std::sin(rad(degrees) / 2) : 18000 / (kGroundPi * degrees);
}

// The curve's values in feet and degrees (NaN where not given).
struct Values {
  double R, L, C, T, radialLength, D;  // D: the central angle given
  double degreeOfCurve;
  bool chordDefinition;
};

// One check of the table: when both sides are known, the value the others
// give must match the value the deed gives.
struct Check {
  bool (*applies)(const Values&);
  double (*expected)(const Values&);
  double (*given)(const Values&);
  bool atMost;  // the given value may be smaller than the expected one
  const char* reason;
  bool showExpected;    // the reason ends with the expected value
  double relative = 0;  // a tolerance in parts of the expected value instead of the usual one
};

bool known(double v) { return std::isfinite(v); }

const Check kChecks[] = {
    {[](const Values& v) { return known(v.R) && known(v.C); }, [](const Values& v) { return 2 * v.R; },
     [](const Values& v) { return v.C; }, true, "the chord is longer than the diameter", false},
    {[](const Values& v) { return known(v.R) && known(v.L); }, [](const Values& v) { return kGroundPi * v.R; },
     [](const Values& v) { return v.L; }, true, "the arc is longer than half the circle, which the table cannot draw",
     false},
    {[](const Values& v) { return known(v.R) && known(v.L) && known(v.D); },
     [](const Values& v) { return v.R * rad(v.D); }, [](const Values& v) { return v.L; }, false,
     "the arc length does not fit the radius and the central angle", true},
    {[](const Values& v) { return known(v.R) && known(v.L) && known(v.C); },
     [](const Values& v) { return 2 * v.R * std::sin(v.L / (2 * v.R)); }, [](const Values& v) { return v.C; }, false,
     "the chord does not fit the radius and the arc", true},
    {[](const Values& v) { return known(v.R) && !known(v.L) && known(v.D) && known(v.C); },
     [](const Values& v) { return 2 * v.R * std::sin(rad(v.D) / 2); }, [](const Values& v) { return v.C; }, false,
     "the chord does not fit the radius and the central angle", false},
    {[](const Values& v) { return known(v.R) && known(v.T) && known(v.D); },
     [](const Values& v) { return v.R * std::tan(rad(v.D) / 2); }, [](const Values& v) { return v.T; }, false,
     "the tangent length does not fit the radius and the central angle", false},
    {[](const Values& v) { return known(v.R) && known(v.degreeOfCurve) && v.degreeOfCurve > 0; },
     [](const Values& v) { return radiusOfDegree(v.degreeOfCurve, v.chordDefinition); },
     [](const Values& v) { return v.R; }, false, "the radius does not fit the degree of curve", false, 0.005},
    {[](const Values& v) { return known(v.R) && known(v.radialLength); }, [](const Values& v) { return v.R; },
     [](const Values& v) { return v.radialLength; }, false, "the distance to the radius point differs from the radius",
     false},
};

void runChecks(DeedCall& call, const Values& v) {
  if (!(known(v.R) && v.R > 0)) return;
  for (const Check& c : kChecks) {
    if (!c.applies(v)) continue;
    const double expect = c.expected(v), given = c.given(v);
    const double tol = c.relative > 0 ? c.relative * std::fabs(expect) : tolerance(given);
    const bool fails = c.atMost ? given > expect + tol : std::fabs(expect - given) > tol;
    if (!fails) continue;
    std::string why = c.reason;
    if (c.showExpected) why += " (" + fmt2(expect) + " ft by them)";
    call.addDoubt(why);
  }
}

// The data the deed gave, completed where it gives the means.
CurveData completed(DeedCall& call, const CurveFacts& f) {
  CurveData cd = f.data;
  if (!cd.radius && cd.radialLength) cd.radius = cd.radialLength;
  if (!cd.arc && f.length) cd.arc = f.length;
  if (f.bearing && !cd.chordBearing) {
    cd.chordBearing = f.bearing;
    call.addDoubt("the bearing of the curve is taken as its chord bearing");
  }
  if (f.bearingUnknown) call.addDoubt("the bearing of the curve could not be read");
  if (!cd.arc && !f.stations.empty() && (f.stations.size() >= 2 || cd.startStation)) {
    const double from = cd.startStation ? *cd.startStation : f.stations.front();
    cd.arc = Length{std::round(std::fabs(f.stations.back() - from) * 1e6) / 1e6, LengthUnit::Feet};
  }
  if (cd.degreeOfCurve && *cd.degreeOfCurve > 0 && !cd.radius) {
    const double r = radiusOfDegree(*cd.degreeOfCurve, cd.chordDefinition);
    cd.radius = Length{std::round(r * 100) / 100, LengthUnit::Feet};
  }
  return cd;
}

// The side from "concave to the ...": to the right when the concave side lies
// right of the direction of travel.
void sideFromConcave(DeedCall& call, const CurveData& cd, const CurveFacts& f, std::optional<double> cb,
                     std::optional<double> prevEnd) {
  if (!cd.concave) return;
  std::optional<double> travel = cb;
  if (!travel) travel = f.travelHint;
  if (!travel && cd.tangency != 2) travel = prevEnd;
  std::optional<char> fromConcave;
  if (travel) {
    const double rel = angDiff(*cd.concave, *travel);
    if (rel > 20 && rel < 160) fromConcave = 'R';
    if (rel < -20 && rel > -160) fromConcave = 'L';
  }
  if (!fromConcave) {
    if (!call.side) call.addDoubt("the concave side does not tell which way the curve turns");
  } else if (call.side && *call.side != *fromConcave) {
    call.addDoubt("the concave side contradicts the side the curve is said to turn to");
  } else {
    call.side = fromConcave;
  }
}

// The side from the chord against the course before (a tangent curve).
void sideFromChord(DeedCall& call, const CurveData& cd, std::optional<double> cb, std::optional<double> prevEnd) {
  if (call.side || !cb || !prevEnd || cd.tangency == 2 || cd.radial) return;
  const double diff = angDiff(*cb, *prevEnd);
  if (std::fabs(diff) > 0.05 && std::fabs(diff) < 90) {
    call.side = diff > 0 ? 'R' : 'L';
    call.addDoubt("the side of the curve is worked out from its chord bearing");
  }
}

// Where a curve with a chord bearing starts: its chord turned back by half
// the central angle; tangent when that is the course before.
std::optional<double> startFromChord(DeedCall& call, const CurveData& cd, double cb, double D,
                                     std::optional<double> prevEnd, bool& tangent) {
  const double s = *call.side == 'R' ? cb - D / 2 : cb + D / 2;
  const bool fits = prevEnd && std::fabs(angDiff(s, *prevEnd)) <= 0.01;
  if (cd.tangency == 1 && prevEnd && !fits)
    call.addDoubt("the chord bearing does not fit a curve tangent to the course before it");
  if (cd.tangency == 1 && prevEnd) {
    const double diff = angDiff(cb, *prevEnd);
    const bool right = *call.side == 'R';
    if ((right && diff < -0.01) || (!right && diff > 0.01))
      call.addDoubt(std::string("a curve to the ") + (right ? "right" : "left") + " whose chord turns " +
                    (right ? "left" : "right"));
  }
  tangent = cd.tangency != 2 && fits;
  return tangent ? prevEnd : std::optional<double>(s);
}

// Where a curve with a radial bearing starts: square to the radius, the way
// the travel goes.
std::optional<double> startFromRadial(DeedCall& call, const CurveData& cd, const CurveFacts& f,
                                      std::optional<double> prevEnd, bool& tangent) {
  const std::optional<double> r = azimuthOf(*cd.radial, prevEnd);
  std::optional<double> t;
  bool inferred = false;
  if (r && cd.radialPointToCentre && call.side) {
    t = *call.side == 'R' ? *r - 90 : *r + 90;
  } else if (r) {
    std::optional<double> hint = f.travelHint;
    const bool hintIsOwn = hint.has_value();
    if (!hint) hint = prevEnd;
    if (hint) {
      const double a1 = norm360(*r + 90), a2 = norm360(*r - 90);
      const double d1 = std::fabs(angDiff(a1, *hint)), d2 = std::fabs(angDiff(a2, *hint));
      if (d1 < 60 && d2 > 120) t = a1;
      if (d2 < 60 && d1 > 120) t = a2;
      inferred = !hintIsOwn;
    }
    if (!t) call.addDoubt("which way the radial bearing runs is not clear");
  }
  if (!t) {
    tangent = false;
    return std::nullopt;
  }
  const bool fits = prevEnd && std::fabs(angDiff(*t, *prevEnd)) <= 0.01;
  if (inferred && !fits)
    call.addDoubt("where the curve starts is worked out from the radial bearing and the course before");
  if (cd.tangency == 1 && prevEnd && !fits)
    call.addDoubt("the radial bearing does not fit a curve tangent to the course before it");
  tangent = fits && cd.tangency != 2;
  return tangent ? prevEnd : std::optional<double>(norm360(*t));
}

std::optional<double> centralAngle(const CurveData& cd, const Values& v) {
  if (cd.delta) return cd.delta->degrees();
  if (known(v.L) && known(v.R) && v.R > 0) return v.L / v.R * 180 / kGroundPi;
  if (known(v.C) && known(v.R) && v.R > 0 && v.C <= 2 * v.R) return 2 * std::asin(v.C / (2 * v.R)) * 180 / kGroundPi;
  return std::nullopt;
}

void copyData(DeedCall& call, const CurveData& cd, const CurveFacts& f) {
  call.side = cd.side;
  call.radius = cd.radius;
  call.arc = cd.arc;
  call.chord = cd.chord;
  call.chordBearing = cd.chordBearing;
  call.delta = cd.delta;
  call.moreOrLess = f.moreOrLess;
}

void missingData(DeedCall& call, const CurveData& cd, LengthUnit prevailing) {
  for (const auto* l : {&cd.radius, &cd.arc, &cd.chord}) {
    if (*l && (*l)->unit == LengthUnit::None) {
      call.addDoubt("no unit given; read as " + unitName(prevailing));
      break;
    }
  }
  if (!cd.radius) call.addDoubt("no radius given");
  if (!cd.arc && !cd.chord && !cd.delta) call.addDoubt("no arc length, chord or central angle given");
  if (cd.sideConflict) call.addDoubt("the curve is said to turn both left and right");
}

}  // namespace

void finishCurve(DeedCall& call, const CurveFacts& f, std::optional<double> prevEnd, LengthUnit prevailing,
                 std::optional<double>& endDir) {
  const CurveData cd = completed(call, f);
  copyData(call, cd, f);
  missingData(call, cd, prevailing);
  Values v{toFeet(cd.radius, prevailing),
           toFeet(cd.arc, prevailing),
           toFeet(cd.chord, prevailing),
           toFeet(cd.tangentLength, prevailing),
           toFeet(cd.radialLength, prevailing),
           std::nan(""),
           cd.degreeOfCurve ? *cd.degreeOfCurve : std::nan(""),
           cd.chordDefinition};
  if (cd.delta) v.D = cd.delta->degrees();
  const std::optional<double> D = centralAngle(cd, v);
  runChecks(call, v);
  const std::optional<double> cb = cd.chordBearing ? azimuthOf(*cd.chordBearing, prevEnd) : std::nullopt;
  sideFromConcave(call, cd, f, cb, prevEnd);
  sideFromChord(call, cd, cb, prevEnd);
  if (!call.side) call.addDoubt("the side the curve turns to is not given");

  std::optional<double> start;
  bool tangent = true;
  if (cb && call.side && D) {
    start = startFromChord(call, cd, *cb, *D, prevEnd, tangent);
  } else if (cb) {
    tangent = false;  // nowhere to find where it starts: the chord bearing goes on the row
  } else if (cd.radial) {
    start = startFromRadial(call, cd, f, prevEnd, tangent);
  } else {
    if (cd.tangency == 2) {
      call.addDoubt("a non-tangent curve without a chord or radial bearing");
      tangent = false;
    } else if (!prevEnd) {
      call.addDoubt("no course before the curve to be tangent to");
    }
    start = prevEnd;
  }
  call.nonTangent = !tangent;
  if (!tangent && start) call.startTangent = bearingFromAzimuth(*start);
  endDir.reset();
  if (start && D && call.side) endDir = norm360(*call.side == 'R' ? *start + *D : *start - *D);
}

}  // namespace quorvel::deedtext
