#include "core/ground_traverse.h"

#include <optional>
#include <string_view>
#include <utility>

#include "core/calc_error.h"
#include "core/number.h"
#include "core/row_error.h"

namespace quorvel {

void sinCosDegrees(double degrees, double& sine, double& cosine) {
  int quadrant = 0;
  // remquo is exact: r lies in [-45, 45] and the quotient's low bits tell
  // the quadrant, even for negative and very large angles.
  const double r = std::remquo(degrees, 90.0, &quadrant) * (kGroundPi / 180.0);
  const double s = std::sin(r), c = std::cos(r);
  switch (static_cast<unsigned>(quadrant) & 3u) {
    case 0:
      sine = s;
      cosine = c;
      break;
    case 1:
      sine = c;
      cosine = -s;
      break;
    case 2:
      sine = -s;
      cosine = -c;
      break;
    default:
      sine = -c;
      cosine = s;
      break;
  }
  // No negative zeros: a due course moves by exactly +0 sideways.
  sine += 0.0;
  cosine += 0.0;
}

double azimuthOf(double dEast, double dNorth) {
  if (dEast == 0 && dNorth == 0) return 0;
  double az = std::atan2(dEast, dNorth) * (180.0 / kGroundPi);
  if (az < 0) az += 360.0;
  return az >= 360.0 ? 0.0 : az + 0.0;
}

bool GroundLot::hasFigure() const {
  for (const GroundCourse& c : courses) {
    if (!c.tie) return true;
  }
  return false;
}

std::vector<GroundPoint> GroundLot::points() const {
  std::vector<GroundPoint> out{start};
  for (const GroundCourse& c : courses) out.push_back(c.end);
  return out;
}

namespace {

// An entry's numbers as the drawing pass reads them, in its order, so that
// a text that is no number fails here as it fails there, named by its row
// and field.
struct EntryNumbers {
  double R, C, D, angle;
};

EntryNumbers numbersOf(const CourseEntry& e, int row) {
  EntryNumbers n;
  n.D = listNumber(e.distance, row, Distance);
  n.C = listNumber(e.chord, row, Chord);
  n.R = listNumber(e.radius, row, Radius);
  if (e.groundChord) n.C = *e.groundChord;
  n.angle = e.groundAngle ? *e.groundAngle : static_cast<double>(e.angle.value_or(0.0f));
  return n;
}

// The square of the distance from a chord C's middle to the centre of its
// circle of radius R; negative when the chord is longer than the diameter.
// A chord that passes the diameter by no more than single precision can
// tell is the diameter: the drawing draws a half circle there.
double centreDistance2(double R, double C) {
  const double h2 = R * R - C * C / 4.0;
  return h2 < 0 && -h2 <= 1e-6 * R * R ? 0.0 : h2;
}

// Azimuth of a direction angle of the CourseList (degrees from east,
// clockwise on the map).
double azimuthOfAngle(double angle) {
  double az = std::fmod(angle + 90.0, 360.0);
  if (az < 0) az += 360.0;
  return az >= 360.0 ? 0.0 : az + 0.0;
}

GroundPoint moved(GroundPoint p, double dEast, double dNorth) {
  return {checkedFinite(p.east + dEast), checkedFinite(p.north + dNorth)};
}

// d - sin d for a central angle d in radians. For the small angles of a
// curve of huge radius the difference of the two is lost to rounding (a
// segment of 0.12 sq ft would come out in thousands), so it is summed from
// its series there: d^3/3! - d^5/5! + d^7/7! - ...
double angleLessSine(double d) {
  if (!(std::fabs(d) < 0.5)) return d - std::sin(d);
  const double d2 = d * d;
  double term = d * d2 / 6.0, sum = 0;
  for (int k = 2; term != 0 && k < 40; ++k) {
    sum += term;
    term = -term * d2 / ((2.0 * k) * (2.0 * k + 1.0));
  }
  return sum;
}

// The area term of the step from a to b about o, in the drawing's sign
// (clockwise on the map positive).
double areaTerm(GroundPoint o, GroundPoint a, GroundPoint b) {
  const double ae = a.east - o.east, an = a.north - o.north;
  const double be = b.east - o.east, bn = b.north - o.north;
  return (be * an - ae * bn) / 2.0;
}

// One walk over the list. Two area paths run side by side: the one the
// area commands report (restarted by "B", carried over "N" jumps without
// moving) and the current lot's. Both are summed about the point of
// beginning, which closes an open figure along its misclosure.
class Walk {
 public:
  GroundTraverse run(const CourseList& list) {
    startLot({});
    for (size_t i = 0; i < list.size(); ++i) entry(static_cast<int>(i), list[i]);
    endLot();
    out_.end = p_;
    out_.pointOfBeginning = pob_;
    out_.openEnd = closingStart_ && *closingStart_ != GroundPoint{} ? *closingStart_ : p_;
    out_.gapEast = checkedFinite(out_.openEnd.east - pob_.east);
    out_.gapNorth = checkedFinite(out_.openEnd.north - pob_.north);
    out_.perimeter = checkedFinite(perimeter_);
    out_.signedArea = checkedFinite(areaSum_);
    return std::move(out_);
  }

 private:
  // An arithmetic failure of a row's step names the row and the length that
  // makes it: its chord on a curve, else its distance.
  void entry(int row, const CourseEntry& e) {
    try {
      step(row, e);
    } catch (const RowError&) {
      throw;
    } catch (const CalcError&) {
      const bool curve = readNumber(e.radius) != 0;
      const int field = curve ? Chord : Distance;
      const std::string& text = curve ? e.chord : e.distance;
      if (isBlank(text)) throw RowError(row, 0, "the traverse grows too large");
      throw RowError(row, field, tooLarge(text));
    }
  }

  void step(int row, const CourseEntry& e) {
    const auto [R, C, D, angle] = numbersOf(e, row);
    const std::string_view tag = trimmedView(e.tag);

    if (tag == "C") {
      closing(row, R, std::string_view(e.lr) == "R", e.closingFormed);
      return;
    }
    if (R == 0) {
      line(row, angle, D);
    } else {
      double s, c;
      sinCosDegrees(angle, s, c);
      areaStep(C * c, -C * s);
      if (!curve(row, angle, s, c, R, C, std::string_view(e.lr) == "R", false, std::nullopt))
        throw RowError(row, Chord, chordTooLong(e.chord, e.radius));
    }

    if (tag == "N") {
      endLot();
      p_ = poo_;
      closingStart_.reset();
      startLot(poo_);
    } else if (tag == "B") {
      pob_ = p_;
      areaPoint_ = p_;
      areaSum_ = 0;
      perimeter_ = 0;
      lotPoint_ = p_;
      lotSum_ = 0;
      lotPerimeter_ = 0;
      for (GroundCourse& c : lot_.courses) c.tie = true;
    } else if (tag == "O") {
      poo_ = p_;
    }
  }

  void line(int row, double angle, double D) {
    double s, c;
    sinCosDegrees(angle, s, c);
    const double dEast = c * D, dNorth = -s * D;  // the direction angle turns clockwise from east
    areaStep(dEast, dNorth);
    addPerimeter(D);
    const GroundPoint start = p_;
    p_ = moved(p_, dEast, dNorth);
    if (dEast == 0 && dNorth == 0) return;
    GroundCourse course;
    course.row = row;
    course.start = start;
    course.end = p_;
    course.azimuth = azimuthOfAngle(angle);
    course.length = D;
    record(course);
  }

  // The curve step over the chord C at direction angle `angle` (its sine
  // and cosine s, c) from the running point: the shorter arc of radius R, its
  // centre on the left or the right of the chord. False when the chord is
  // longer than the diameter. `formed`: the drawing's decision on a closing
  // curve, when it made one.
  bool curve(int row, double angle, double s, double c, double R, double C, bool right, bool closingCourse,
             std::optional<bool> formed) {
    double h2 = R * R - C * C / 4.0;
    if (formed) {
      // The drawing formed it (a half circle where its single precision saw
      // the diameter) or refused it.
      if (!*formed) return false;
      if (h2 < 0) h2 = 0;
    } else if (!closingCourse) {
      // The chord the row pass worked out from an arc in single precision
      // may pass the diameter by what single precision cannot tell. A
      // closing chord comes from the positions in double precision and needs
      // no such allowance.
      h2 = centreDistance2(R, C);
    }
    if (!(h2 >= 0)) return false;
    const double h = std::sqrt(h2);
    if (C == 0) return true;  // nothing drawn, the traverse stays

    const GroundPoint p0 = p_;
    const GroundPoint p1 = closingCourse ? pob_ : moved(p0, C * c, -C * s);
    const double alpha = std::atan(h / (C / 2.0));  // between the chord and the radius at the start
    const double delta = kGroundPi - 2.0 * alpha;   // central angle
    double sa, ca;
    sinCosDegrees(angle + (right ? 1.0 : -1.0) * alpha * (180.0 / kGroundPi), sa, ca);

    // The circular segment between chord and arc; it enlarges the figure
    // where the arc bulges out of it, whichever way the figure runs. Over a
    // chord of positive length it is R^2 / 2 (d - sin d) with d the central
    // angle, which keeps its digits at any radius.
    double segment;
    if (C > 0) {
      segment = R * R / 2.0 * angleLessSine(2.0 * std::atan2(C / 2.0, h));
    } else {
      double fraction = delta / (2.0 * kGroundPi);
      if (std::fabs(fraction) > 0.5) fraction = 1.0 - std::fabs(fraction);
      segment = std::fabs(fraction) * kGroundPi * R * R - h * C / 2.0;
    }
    segment = checkedFinite(segment);
    areaSum_ += right ? segment : -segment;
    lotSum_ += right ? segment : -segment;

    const double arc = 2.0 * std::atan2(C / 2.0, h) * R;
    addPerimeter(arc);
    p_ = p1;

    GroundCourse course;
    course.row = row;
    course.kind = CourseKind::Curve;
    course.closing = closingCourse;
    course.start = p0;
    course.end = p1;
    course.azimuth = closingCourse ? azimuthOf(p1.east - p0.east, p1.north - p0.north) : azimuthOfAngle(angle);
    course.length = arc;
    course.radius = R;
    course.chord = C;
    course.delta = delta * (180.0 / kGroundPi);
    course.side = right ? 'R' : 'L';
    course.center = moved(p0, R * ca, -R * sa);
    record(course);
    return true;
  }

  // A "C" row: back to the point of beginning, straight or on a curve.
  void closing(int row, double R, bool right, std::optional<bool> formed) {
    closingStart_ = p_;
    const double dEast = pob_.east - p_.east, dNorth = pob_.north - p_.north;
    const double length = checkedFinite(std::hypot(dEast, dNorth));
    if (R == 0) {
      areaSum_ += areaTerm(pob_, areaPoint_, pob_);
      areaPoint_ = pob_;
      lotSum_ += areaTerm(pob_, lotPoint_, pob_);
      lotPoint_ = pob_;
      addPerimeter(length);
      const GroundPoint start = p_;
      p_ = pob_;
      if (length == 0) return;
      GroundCourse course;
      course.row = row;
      course.closing = true;
      course.start = start;
      course.end = pob_;
      course.azimuth = azimuthOf(dEast, dNorth);
      course.length = length;
      record(course);
      return;
    }
    areaStep(dEast, dNorth);
    // The chord's direction straight from its components (y of the drawing
    // grows to the south).
    const double angle = length == 0 ? 0.0 : std::atan2(-dNorth, dEast) * (180.0 / kGroundPi);
    const double s = length == 0 ? 0.0 : -dNorth / length, c = length == 0 ? 1.0 : dEast / length;
    if (!curve(row, angle, s, c, R, length, right, true, formed)) {
      lot_.closingFailure = right ? "Error int curve" : "Error in curve";
      lot_.closingFailureRow = row;
    }
  }

  // Both area paths take a step (the course, or a curve's chord).
  void areaStep(double dEast, double dNorth) {
    const GroundPoint a = moved(areaPoint_, dEast, dNorth);
    areaSum_ += areaTerm(pob_, areaPoint_, a);
    areaPoint_ = a;
    const GroundPoint l = moved(lotPoint_, dEast, dNorth);
    lotSum_ += areaTerm(pob_, lotPoint_, l);
    lotPoint_ = l;
  }

  void addPerimeter(double length) {
    perimeter_ += length;
    lotPerimeter_ += length;
  }

  void record(const GroundCourse& course) { lot_.courses.push_back(course); }

  void startLot(GroundPoint at) {
    lot_ = GroundLot{};
    lot_.start = at;
    lotPoint_ = at;
    lotSum_ = 0;
    lotPerimeter_ = 0;
  }

  void endLot() {
    lot_.end = p_;
    lot_.pointOfBeginning = pob_;
    lot_.misclosureEast = checkedFinite(p_.east - pob_.east);
    lot_.misclosureNorth = checkedFinite(p_.north - pob_.north);
    // Closed by its "C" row: the last course is the computed closing course
    // and it ends on the point of beginning.
    if (!lot_.courses.empty()) {
      const GroundCourse& last = lot_.courses.back();
      if (last.closing && !last.tie && p_ == pob_) lot_.closingCourse = static_cast<int>(lot_.courses.size()) - 1;
    }
    lot_.perimeter = checkedFinite(lotPerimeter_);
    lot_.signedArea = checkedFinite(lotSum_);
    out_.lots.push_back(std::move(lot_));
  }

  GroundTraverse out_;
  GroundPoint p_, pob_, poo_;  // running point, points of beginning and origin
  std::optional<GroundPoint> closingStart_;
  GroundPoint areaPoint_;
  double areaSum_ = 0;
  double perimeter_ = 0;
  GroundLot lot_;
  GroundPoint lotPoint_;
  double lotSum_ = 0;
  double lotPerimeter_ = 0;
};

}  // namespace

GroundTraverse groundTraverse(const CourseList& list) { return Walk().run(list); }

std::optional<CourseStep> courseStep(const CourseEntry& e) {
  // Its row is no one's to see: a trial step that fails is dropped.
  const auto [R, C, D, angle] = numbersOf(e, 0);
  double s, c;
  sinCosDegrees(angle, s, c);
  // As the walk steps: a line along its direction, a curve over its chord
  // (one of no chord stays where it is).
  if (R == 0) return CourseStep{{c * D, -s * D}, true};
  if (!(centreDistance2(R, C) >= 0)) return std::nullopt;
  if (C == 0) return CourseStep{};
  return CourseStep{{C * c, -C * s}, true};
}

GroundPoint CourseStep::from(GroundPoint p) const { return moves ? moved(p, by.east, by.north) : p; }

}  // namespace quorvel
