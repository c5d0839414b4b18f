// Lengths: a number with its unit ("100 feet", "12 chains 50 links", "331 ft
// 8 in", "sixty-one perches and a half"), a bare number, the same length
// stated again in another unit ("75.56 meters (247.90 feet)"), and the words
// after a length that make it an offset ("50 feet west of") rather than the
// length of a course.
#include <cmath>

#include "deedtext/calls_match.h"
#include "deedtext/length_units.h"

namespace quorvel::deedtext::calls {

namespace {

// Larger units first, for compound lengths ("7 poles 10 links").
int unitRank(LengthUnit u) {
  switch (u) {
    case LengthUnit::Miles:
      return 9;
    case LengthUnit::Furlongs:
      return 8;
    case LengthUnit::Chains:
      return 7;
    case LengthUnit::Rods:
      return 6;
    case LengthUnit::Varas:
      return 5;
    case LengthUnit::Yards:
      return 4;
    case LengthUnit::Meters:
      return 4;
    case LengthUnit::Feet:
      return 3;
    case LengthUnit::Links:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

bool Matcher::lengthFollows(size_t k) {
  size_t s = k;
  if (mark(s, ',')) ++s;
  if (key(s, Key::A) || text(s, "for")) {
    ++s;
    if (key(s, Key::Distance) || key(s, Key::Length)) ++s;
    if (key(s, Key::Of)) ++s;
  } else if (key(s, Key::Distance)) {
    ++s;
    if (key(s, Key::Of)) ++s;
  }
  auto a = amount(s);
  if (!a) return false;
  return unitAt(a->end).has_value() || key(a->end, Key::More) || key(a->end, Key::To);
}

// "4.0 feet from the centerline of Pole 3/11 to the point of beginning": a
// course's length from one end to the other, not an offset ("720 feet from
// the tip of the breakwater; then ..." is one).
bool Matcher::runsToEnd(size_t k) {
  for (size_t e = k; e < k + 20 && has(e); ++e) {
    // A semicolon ends the call; one between letters is a recogniser's.
    if ((mark(e, ';') && !t.glued(e + 1)) || key(e, Key::Thence) || (info(e).isUnit && number(e - 1))) return false;
    if (key(e, Key::To)) return true;
  }
  return false;
}

bool Matcher::lengthOffsetAfter(size_t k) {
  // "a 50.00 foot easement", "a 60-foot strip": a size, not a course.
  if (k >= 1 && text(k - 1, "foot") && word(k)) {
    const WordInfo& n = info(k);
    if (n.key == Key::None && n.dirForm == DirForm::None && !n.isUnit) return true;
  }
  if (!word(k)) return false;
  const WordInfo& w = info(k);
  if (w.key == Key::From && runsToEnd(k + 1)) return false;
  if (w.key == Key::From || w.key == Key::Of || w.key == Key::By || w.key == Key::Off || w.key == Key::Distant ||
      w.key == Key::Left || w.key == Key::Right || w.key == Key::Measured || w.key == Key::Square)
    return true;
  if (w.dirForm == DirForm::Adverb) return true;
  if (anyText(k, {"wide", "deep", "high", "beyond", "offset", "perpendicular", "parallel", "tall", "x"})) return true;
  if (w.dirForm != DirForm::None && (key(k + 1, Key::Of) || key(k + 1, Key::From))) return true;
  if ((w.key == Key::In || w.key == Key::On) &&
      anyText(k + 1, {"width", "depth", "diameter", "height", "each", "either", "both"}))
    return true;
  return false;
}

// What follows a length's unit and belongs to it: "and a half (of a perch)",
// smaller units ("7 poles 10 links", "10 chains and 5 links"), inches after
// feet ("331 ft 8 in"). `value` grows; the position after them is returned.
size_t Matcher::lengthTail(size_t k, LengthUnit unit, double& value) {
  if (key(k, Key::And)) {
    if (auto f = fraction(k + 1); f && !unitAt(f->second)) {
      value += f->first;
      k = f->second;
      if (key(k, Key::Of) && (key(k + 1, Key::A) || key(k + 1, Key::An)) && info(k + 2).isUnit &&
          info(k + 2).unit == unit)
        k = skipDot(k + 3);
    }
  }
  for (int steps = 0; steps < 3; ++steps) {
    size_t s = k;
    if (mark(s, ',') || key(s, Key::And)) ++s;
    auto a2 = amount(s);
    if (!a2) break;
    auto u2 = unitAt(a2->end);
    if (!u2 || unitRank(u2->first) >= unitRank(unit) || unitRank(u2->first) == 0) break;
    value += a2->value * *feetPerUnit(u2->first) / *feetPerUnit(unit);
    k = u2->second;
  }
  if (unit == LengthUnit::Feet) {
    size_t s = k;
    if (mark(s, ',') || key(s, Key::And)) ++s;
    auto in = amount(s);
    const size_t u = in ? in->end : k;
    const bool inWord = text(u, "in") && !(key(u + 1, Key::The) || key(u + 1, Key::A) || key(u + 1, Key::An) ||
                                           key(u + 1, Key::Said) || key(u + 1, Key::All));
    const bool inches = key(u, Key::Inches) || inWord || (in && mark(in->end, '"') && t.glued(in->end));
    if (in && inches && in->value < 12) {
      value += in->value / 12;
      k = skipDot(in->end + 1);
    }
  }
  return k;
}

std::optional<Piece> Matcher::matchLength(size_t i) {
  std::optional<Amount> a = amount(i);
  if (!a) return std::nullopt;
  Piece it;
  it.kind = PieceKind::Length;
  it.t0 = static_cast<uint32_t>(i);
  if (a->disagree)
    it.doubts.push_back("the words say " + fmt(a->value) + " and the figures " + std::string(t.text(a->figures)));
  auto u = unitAt(a->end);
  if (!u) {
    if (a->words) return std::nullopt;
    it.bare = true;
    it.length = Length{a->value, LengthUnit::None};
    it.t1 = static_cast<uint32_t>(a->end);
    return it;
  }
  // "00' 12' 29'": numbers with marks one after another are an angle whose
  // quadrant is lost, not feet.
  if (mark(a->end, '\'') && number(u->second) && (mark(u->second + 1, '\'') || mark(u->second + 1, '"')))
    return std::nullopt;
  double value = a->value;
  size_t k = lengthTail(u->second, u->first, value);
  it.length = Length{value, u->first};
  k = equivalentAfter(it, k);
  it.t1 = static_cast<uint32_t>(k);
  it.offset = lengthOffsetAfter(k);
  locatedBearing(it, k);
  return it;
}

namespace {

bool agrees(const Length& a, const Length& b) {
  const std::optional<double> fa = lengthInFeet(a), fb = lengthInFeet(b);
  if (!fa || !fb) return false;
  return std::fabs(*fa - *fb) <= 0.015 + 0.001 * std::fabs(*fb);
}

}  // namespace

// The same length in another unit, in parentheses: "75.56 meters (247.90
// feet)". Where a comma could be a decimal comma ("2,315 meters (7.60
// feet)"), the reading the other unit agrees with is taken.
size_t Matcher::equivalentAfter(Piece& it, size_t k) {
  if (!mark(k, '(')) return k;
  auto a = amount(k + 1);
  if (!a) return k;
  auto u = unitAt(a->end);
  if (!u || u->first == it.length.unit || !mark(u->second, ')')) return k;
  const Length other{a->value, u->first};
  it.equivalent = other;
  const size_t first = it.t0;
  const bool oneGroup =
      t[first].is(Grouped) && !t[first].is(Point) && t[first].intDigits >= 4 && t[first].intDigits <= 6;
  if (!agrees(it.length, other)) {
    Length comma = it.length;
    comma.value /= 1000;
    if (oneGroup && agrees(comma, other)) {
      it.doubts.push_back("read " + std::string(t.text(first)) + " with a decimal comma, as the length in " +
                          unitName(other.unit) + " gives");
      it.length = comma;
    } else {
      it.doubts.push_back("the length in " + unitName(other.unit) + " in parentheses does not agree");
    }
  }
  return u->second + 1;
}

namespace {

bool endsLocation(const Tokens& t, size_t k) {
  if (k >= t.size()) return true;
  const Key key = t.info(k).key;
  return key == Key::From || key == Key::Of || key == Key::Along || key == Key::And || key == Key::To ||
         key == Key::Running || key == Key::Thence || t.isMark(k, ',') || t.isMark(k, ';') || t.isMark(k, '.') ||
         t.isMark(k, '&');
}

}  // namespace

// The bearing right after a length, where the deed gives the length first:
// "276.52 feet S. 89°57'10\" W. along ...", "126.12 feet South from ...". Only
// where the pair ends there ("from", "of", "along", "and", a comma): a length
// followed by another call's bearing and length stays the call's own.
void Matcher::locatedBearing(Piece& it, size_t k) {
  size_t b = k;
  if (mark(b, ',')) ++b;
  if (!word(b) && !number(b)) return;
  std::optional<Piece> bp = matchBearing(b);
  if (!bp) {
    const WordInfo& w = info(b);
    if (!(word(b) && (w.dirForm == DirForm::Word || w.dirForm == DirForm::Letter))) return;
    bp = Piece{};
    bp->t1 = static_cast<uint32_t>(skipDot(b + 1));
    bp->bearing = w.dir == 'N' || w.dir == 'S' ? Bearing{w.dir, Angle{}, 0} : Bearing{'N', Angle{90, 0, 0}, w.dir};
  }
  if (bp->unknown || !endsLocation(t, bp->t1)) return;
  it.located = bp->bearing;
  it.locatedOffset = key(bp->t1, Key::From) || key(bp->t1, Key::Of);
  it.doubts.insert(it.doubts.end(), bp->doubts.begin(), bp->doubts.end());
  it.t1 = bp->t1;
}

}  // namespace quorvel::deedtext::calls
