#include "output/legal_description.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "core/bearing_text.h"
#include "core/calc_error.h"
#include "core/ground_traverse.h"
#include "core/number.h"
#include "core/number_format.h"
#include "core/row_error.h"

namespace quorvel {

namespace {

// A lot whose last course ends this near its point of beginning closes on it:
// the gap the area commands accept, one ground unit.
constexpr double kClosedGap = 1.0;
// A curve that starts within a second of the direction in which the course
// before it ends continues that course.
constexpr double kTangentDegrees = 1.0 / 3600.0;
constexpr int kLeastDecimals = 2;  // of a length, as surveyors write them
constexpr int kMostDecimals = 6;
constexpr int kMostSecondDecimals = 3;

// ---- figures -------------------------------------------------------------

// The decimals a cell's number holds, by the number reading's rules (blanks
// anywhere ignored, the longest leading number): "150.250" 3, "12.5ft" 1,
// "1.25e1" 1, "150" 0.
int decimalsOf(std::string_view cell) {
  std::string s;
  for (char c : cell) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  }
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  int fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      ++i;
      ++fraction;
    }
  }
  if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    const bool negative = s[j] == '-';
    if (s[j] == '+' || s[j] == '-') ++j;
    int exponent = 0;
    for (; j < s.size() && s[j] >= '0' && s[j] <= '9' && exponent < 1000; ++j) exponent = exponent * 10 + (s[j] - '0');
    fraction += negative ? exponent : -exponent;
  }
  return std::clamp(fraction, 0, kMostDecimals);
}

// The decimals a typed length is written with.
int typedDecimals(std::string_view cell) { return std::max(kLeastDecimals, decimalsOf(cell)); }

std::string fixed(double value, int decimals) {
  return formatNumber(value, decimals > 0 ? "0." + std::string(static_cast<size_t>(decimals), '0') : "0");
}

double angleDifference(double a, double b) {  // a - b, in (-180, 180]
  double d = std::fmod(a - b, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

// An angle rounded to a unit of 10^-decimals seconds, in degrees, minutes and
// such units.
struct Dms {
  long long deg = 0, min = 0, units = 0;
  int decimals = 0;
};

long long unitsPerSecond(int decimals) {
  long long u = 1;
  for (int k = 0; k < decimals; ++k) u *= 10;
  return u;
}

Dms dmsOf(long long units, int decimals) {
  const long long u = unitsPerSecond(decimals);
  Dms d;
  d.decimals = decimals;
  d.deg = units / (3600 * u);
  d.min = units / (60 * u) % 60;
  d.units = units % (60 * u);
  return d;
}

// A quadrant bearing rounded as it is written: 'N' or 'S', the angle, 'E' or
// 'W'. A due course has the angle 0 or 90: due north is N 0 E, due south
// S 0 E, due east N 90 E and due west N 90 W, and `due` names its direction.
struct Quadrant {
  char ns = 'N', ew = 'E';
  Dms angle;
  char due = 0;
};

Quadrant quadrantOf(double azimuth, int decimals) {
  const long long u = unitsPerSecond(decimals);
  const QuadrantAngle a = quadrantAngle(azimuth, u);
  Quadrant q;
  q.ns = a.ns;
  q.ew = a.ew;
  if (a.units == 0) q.due = q.ns;
  if (a.units == 90 * 3600 * u) q.due = q.ew;
  q.angle = dmsOf(a.units, decimals);
  return q;
}

std::string twoDigits(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string secondsText(const Dms& d) {
  const long long u = unitsPerSecond(d.decimals);
  std::string s = twoDigits(d.units / u);
  if (d.decimals > 0) {
    const std::string f = std::to_string(d.units % u);
    s += "." + std::string(static_cast<size_t>(d.decimals) - f.size(), '0') + f;
  }
  return s;
}

// ---- the places a description names ---------------------------------------

// 0 is the start of the traverse, k + 1 the end of course k (in walking
// order). A closing course ends on the point of beginning it closes to.
using Place = int;
constexpr Place kTraverseStart = 0;

struct Call {
  const GroundCourse* course = nullptr;
  Place end = kTraverseStart;
  bool endsAtPob = false;
  // The digits the figures are written with.
  int secondDecimals = 0;
  int lengthDecimals = kLeastDecimals, radiusDecimals = kLeastDecimals, chordDecimals = kLeastDecimals;
  bool nonTangent = false;  // curves: it does not continue the course before it in the lot
};

struct LotPlan {
  const GroundLot* ground = nullptr;
  Place start = kTraverseStart;
  Place pob = kTraverseStart;  // the point of beginning in force at its end
  // Its point of beginning was set by a "B" row of its own or is where it
  // starts: "the point of beginning" needs no "of Lot N" inside it.
  bool ownPob = false;
  std::vector<Call> calls;
  int number = 0;  // "Lot N"; 0 for a lot without a course, which is left out
  bool closes = false;
  bool statesArea = false;
};

// Direction of travel where a course starts and where it ends.
void directions(const GroundCourse& c, double& start, double& end) {
  if (c.kind == CourseKind::Line) {
    start = end = c.length < 0 ? c.azimuth + 180 : c.azimuth;
    return;
  }
  // A negative radius puts the centre on the other side of the chord: the
  // curve turns the other way.
  const bool right = (c.side == 'R') == (c.radius >= 0);
  start = right ? c.azimuth - c.delta / 2 : c.azimuth + c.delta / 2;
  end = right ? c.azimuth + c.delta / 2 : c.azimuth - c.delta / 2;
}

// The largest number of decimals the table's distances hold, at least two:
// the digits of the lengths the traverse computes.
int computedDecimals(const CourseTable& table, int rows) {
  int d = kLeastDecimals;
  for (int r = 0; r < rows; ++r) {
    if (readNumber(table.cell(r, Distance)) != 0) d = std::max(d, decimalsOf(table.cell(r, Distance)));
  }
  return d;
}

// The digits a call's figures are written with.
void chooseDigits(Call& c, const CourseTable& table, int computed) {
  const GroundCourse& g = *c.course;
  const int row = g.row;
  if (g.closing) {
    c.secondDecimals = 0;
    c.lengthDecimals = c.chordDecimals = computed;
    c.radiusDecimals = typedDecimals(table.cell(row, Radius));
    return;
  }
  c.secondDecimals = std::min(decimalsOf(table.cell(row, Sec)), kMostSecondDecimals);
  const bool arcTyped = readNumber(table.cell(row, Distance)) != 0;
  const bool chordTyped = readNumber(table.cell(row, Chord)) != 0;
  c.lengthDecimals = arcTyped ? typedDecimals(table.cell(row, Distance)) : computed;
  c.radiusDecimals = typedDecimals(table.cell(row, Radius));
  c.chordDecimals = chordTyped ? typedDecimals(table.cell(row, Chord)) : computed;
}

// Walks the list's rows beside the walk's courses: the calls of each lot and
// where each ends, where each lot starts (an "N" row's point of origin) and
// which point of beginning it closes on.
std::vector<LotPlan> lotsOf(const GroundTraverse& walk, const CourseTable& table, const CourseList& list) {
  std::vector<LotPlan> lots(walk.lots.size());
  const int computed = computedDecimals(table, static_cast<int>(list.size()));
  Place place = kTraverseStart, pob = kTraverseStart, origin = kTraverseStart, nextPlace = 1;
  int pobLot = 0;  // the lot whose "B" row set the point of beginning
  size_t lot = 0, course = 0;
  auto endLot = [&] {
    LotPlan& p = lots[lot];
    p.pob = pob;
    p.ownPob = pobLot == static_cast<int>(lot) || pob == p.start;
  };
  lots[0].ground = &walk.lots[0];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::vector<GroundCourse>& courses = walk.lots[lot].courses;
    for (; course < courses.size() && courses[course].row == static_cast<int>(i); ++course) {
      Call c;
      c.course = &courses[course];
      c.end = c.course->closing ? pob : nextPlace;
      ++nextPlace;
      place = c.end;
      chooseDigits(c, table, computed);
      lots[lot].calls.push_back(c);
    }
    const std::string_view tag = trimmedView(list[i].tag);
    if (tag == "C") {
      place = pob;
    } else if (tag == "N" && lot + 1 < lots.size()) {
      endLot();
      ++lot;
      course = 0;
      lots[lot].ground = &walk.lots[lot];
      lots[lot].start = place = origin;
    } else if (tag == "B") {
      pob = place;
      pobLot = static_cast<int>(lot);
    } else if (tag == "O") {
      origin = place;
    }
  }
  endLot();
  return lots;
}

// Which curves of a lot do not continue the course before them, which calls
// end on its point of beginning, whether it closes and states its area.
void finishLot(LotPlan& p) {
  size_t boundary = 0;
  double endDirection = 0;
  for (size_t k = 0; k < p.calls.size(); ++k) {
    Call& c = p.calls[k];
    double start, end;
    directions(*c.course, start, end);
    // The first call of a lot has no course before it to continue.
    if (c.course->kind == CourseKind::Curve)
      c.nonTangent = k > 0 && std::fabs(angleDifference(start, endDirection)) > kTangentDegrees;
    endDirection = end;
    c.endsAtPob = c.course->closing || (c.course->tie && c.end == p.pob);
    if (!c.course->tie) ++boundary;
  }
  const GroundLot& g = *p.ground;
  const double gap = std::hypot(g.end.east - g.pointOfBeginning.east, g.end.north - g.pointOfBeginning.north);
  p.closes = boundary > 0 && g.closingFailure.empty() && gap <= kClosedGap;
  if (p.closes) p.calls.back().endsAtPob = true;
  p.statesArea = p.closes && p.ownPob;
}

// The lots of the walk, those that hold a course numbered from 1.
std::vector<LotPlan> planLots(const GroundTraverse& walk, const CourseTable& table, const CourseList& list) {
  std::vector<LotPlan> lots = lotsOf(walk, table, list);
  int number = 0;
  for (LotPlan& p : lots) {
    if (p.calls.empty()) continue;
    p.number = ++number;
    finishLot(p);
  }
  return lots;
}

// ---- the words -------------------------------------------------------------

std::string upperCase(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Point A, B, C ... Z, then A2, B2 ...: the letters in order, as plats
// letter their points.
std::string pointName(int k) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const int n = static_cast<int>(sizeof kLetters) - 1;
  std::string name(1, kLetters[k % n]);
  if (k >= n) name += std::to_string(k / n + 1);
  return "Point " + name;
}

class Writer {
 public:
  Writer(const std::vector<LotPlan>& lots, Unit unit, DescriptionStyle style, std::set<Place> named)
      : lots_(lots), unit_(unit), style_(style), named_(std::move(named)) {}

  std::vector<std::string> paragraphs() {
    int described = 0;
    for (const LotPlan& p : lots_) described += p.number > 0 ? 1 : 0;
    std::vector<std::string> out;
    for (size_t k = 0; k < lots_.size(); ++k) {
      const LotPlan& p = lots_[k];
      if (p.number == 0) continue;
      std::string text = described > 1 ? "Lot " + std::to_string(p.number) + ": " : "";
      text += lotText(k);
      out.push_back(style_ == DescriptionStyle::Abbreviated ? upperCase(text) : text);
    }
    return out;
  }

  // The places the text calls by a name ("Point A").
  const std::set<Place>& namesAsked() const { return asked_; }

 private:
  bool abbreviated() const { return style_ == DescriptionStyle::Abbreviated; }

  std::string lotText(size_t k) {
    const LotPlan& p = lots_[k];
    const bool ties = p.calls.front().course->tie;
    std::string text = abbreviated() ? (ties ? "COM AT " : "BEG AT ") : ties ? "Commencing at " : "Beginning at ";
    text += opening(k);
    for (const Call& c : p.calls) text += "; " + callText(k, c);
    if (p.statesArea) text += ", containing " + areaText(p.ground->area()) + ", more or less";
    return text + ".";
  }

  // Where lot k begins: a point met for the first time, or one met before.
  std::string opening(size_t k) {
    const Place s = lots_[k].start;
    if (!written_.count(s)) return firstArrival(s);
    for (size_t j = 0; j < k; ++j) {
      if (lots_[j].number > 0 && lots_[j].ownPob && lots_[j].pob == s) return ownPobOf(j);
    }
    return nameOf(s);
  }

  // The point of beginning reached by a call of lot k.
  std::string pobReached(size_t k, Place pob) {
    written_.insert(pob);
    if (lots_[k].ownPob && lots_[k].pob == pob) return pobWords();
    for (size_t j = 0; j < k; ++j) {
      if (lots_[j].number > 0 && lots_[j].ownPob && lots_[j].pob == pob) return ownPobOf(j);
    }
    return nameOf(pob);
  }

  std::string pobWords() const { return abbreviated() ? "the POB" : "the point of beginning"; }
  std::string ownPobOf(size_t j) const { return pobWords() + " of Lot " + std::to_string(lots_[j].number); }

  // A point the text reaches for the first time, named when a later call
  // refers to it.
  std::string firstArrival(Place p) {
    written_.insert(p);
    if (!named_.count(p)) return "a point";
    return "a point, hereinafter called " + nameOf(p);
  }

  std::string nameOf(Place p) {
    asked_.insert(p);
    if (!written_.count(p)) return firstArrival(p);
    auto it = names_.find(p);
    if (it == names_.end()) it = names_.emplace(p, pointName(static_cast<int>(names_.size()))).first;
    return it->second;
  }

  std::string callText(size_t k, const Call& c) {
    const GroundCourse& g = *c.course;
    std::string end;
    if (c.endsAtPob) {
      end = pobReached(k, c.course->closing ? c.end : lots_[k].pob);
    } else {
      end = firstArrival(c.end);
      // "to a point" says nothing in an abbreviated call.
      if (abbreviated() && end == "a point") end.clear();
    }
    std::string text = abbreviated() ? "th " : "thence ";
    if (g.kind == CourseKind::Line) {
      const double azimuth = g.length < 0 ? g.azimuth + 180 : g.azimuth;
      text += bearingText(azimuth, c.secondDecimals);
      text += abbreviated() ? " " : ", a distance of ";
      text += lengthText(std::fabs(g.length), c.lengthDecimals);
    } else {
      const bool right = (g.side == 'R') == (g.radius >= 0);
      const std::string curve = std::string(c.nonTangent ? "non-tangent " : "") + "curve to the ";
      const std::string radius = lengthText(std::fabs(g.radius), c.radiusDecimals);
      const std::string delta = angleText(g.delta);
      const std::string arc = lengthText(std::fabs(g.length), c.lengthDecimals);
      const std::string chordBearing = bearingText(g.azimuth, c.secondDecimals);
      const std::string chord = lengthText(std::fabs(g.chord), c.chordDecimals);
      if (abbreviated()) {
        text += "alg a " + curve + (right ? "rt" : "lt") + ", rad " + radius + ", delta " + delta + ", arc " + arc +
                ", chd brg " + chordBearing + ", chd " + chord;
      } else {
        text += "along a " + curve + (right ? "right" : "left");
        text += " having a radius of " + radius + ", a central angle of " + delta + ", an arc length of " + arc +
                ", a chord bearing of " + chordBearing + " and a chord of " + chord;
      }
    }
    if (!end.empty()) text += " to " + end;
    return text;
  }

  // A due bearing is written as its direction alone ("thence North, a
  // distance of", "TH N 1572.30 FT", "a chord bearing of South"); every other
  // bearing with its angle.
  std::string bearingText(double azimuth, int secondDecimals) const {
    const Quadrant q = quadrantOf(azimuth, secondDecimals);
    auto letter = [&](char c) -> std::string {
      if (abbreviated()) return std::string(1, c);
      switch (c) {
        case 'N':
          return "North";
        case 'S':
          return "South";
        case 'E':
          return "East";
        default:
          return "West";
      }
    };
    if (q.due) return letter(q.due);
    const Dms& a = q.angle;
    return letter(q.ns) + " " + dmsText(twoDigits(a.deg), a) + " " + letter(q.ew);
  }

  std::string angleText(double degrees) const {
    const Dms a = dmsOf(std::llround(degrees * 3600.0), 0);
    return dmsText(std::to_string(a.deg), a);
  }

  std::string dmsText(const std::string& deg, const Dms& a) const {
    const std::string min = twoDigits(a.min), sec = secondsText(a);
    switch (style_) {
      case DescriptionStyle::Words:
        return deg + " degrees " + min + " minutes " + sec + " seconds";
      case DescriptionStyle::Symbols:
        return deg + "\xB0" + min + "'" + sec + "\"";
      case DescriptionStyle::Abbreviated:
        break;
    }
    return deg + " deg " + min + "' " + sec + "\"";
  }

  std::string lengthText(double value, int decimals) const {
    const bool meters = unit_ == Unit::Meters;
    const char* unit = abbreviated() ? (meters ? "m" : "ft") : (meters ? "meters" : "feet");
    return fixed(value, decimals) + " " + unit;
  }

  std::string areaText(double area) const {
    const bool meters = unit_ == Unit::Meters;
    const double large = area / (meters ? kSquareMetersPerHectare : kSquareFeetPerAcre);
    const std::string big = formatNumber(large, "#,##0.00"), small = formatNumber(area, "#,##0");
    if (abbreviated()) return big + (meters ? " ha (" + small + " sq m)" : " ac (" + small + " sq ft)");
    return big + (meters ? " hectares (" + small + " square meters)" : " acres (" + small + " square feet)");
  }

  const std::vector<LotPlan>& lots_;
  Unit unit_;
  DescriptionStyle style_;
  const std::set<Place> named_;
  std::set<Place> written_;
  std::set<Place> asked_;
  std::map<Place, std::string> names_;
};

}  // namespace

LegalDescription legalDescription(const CourseTable& table, const CourseList& list, Unit unit, DescriptionStyle style) {
  LegalDescription out;
  GroundTraverse walk;
  try {
    walk = groundTraverse(list);
  } catch (const CalcError& e) {
    out.failure = std::string(kCannotDescribe) + fullStopped(e.what());
    return out;
  }
  const std::vector<LotPlan> lots = planLots(walk, table, list);
  bool any = false;
  for (const LotPlan& p : lots) {
    if (p.number == 0) continue;
    any = true;
    if (!p.ground->closingFailure.empty()) {
      const std::string lot = lots.size() > 1 ? " of Lot " + std::to_string(p.number) : "";
      out.failure = std::string(kCannotDescribe) + "the closing curve" + lot +
                    " cannot be formed (its radius is shorter than half its chord).";
      return out;
    }
  }
  if (!any) {
    out.failure = kNothingToDescribe;
    return out;
  }
  // Written twice: the first time finds the points that later calls name,
  // the second names them where the text first reaches them.
  Writer first(lots, unit, style, {});
  first.paragraphs();
  const std::set<Place> named = first.namesAsked();
  out.lots = Writer(lots, unit, style, named).paragraphs();
  return out;
}

std::string descriptionText(const LegalDescription& description, std::string_view lineEnd) {
  std::string text;
  for (size_t k = 0; k < description.lots.size(); ++k) {
    if (k > 0) text += lineEnd;
    text += description.lots[k];
    text += lineEnd;
  }
  return text;
}

}  // namespace quorvel
