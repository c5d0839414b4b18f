// Clauses become calls: a line with its bearing and distance (the course
// before lends them to "the same course"), or a curve completed and checked;
// then the roles of all calls and the numbers nobody explained.
#include <algorithm>
#include <map>

#include "deedtext/angles.h"
#include "deedtext/assembly_state.h"
#include "deedtext/curve_checks.h"
#include "deedtext/length_units.h"

namespace quorvel::deedtext::assembly {

namespace {

bool turned(const Bearing& b) { return b.ns == '+' || b.ns == '-'; }

}  // namespace

// The unit most of the deed's lengths are in, for bare numbers: the units
// written right after a number.
void Assembler::countUnits() {
  std::map<LengthUnit, int> counts;
  for (size_t k = 1; k < t_.size(); ++k) {
    const WordInfo& w = t_.info(k);
    if (!w.isUnit || w.unit == LengthUnit::Arpents || !t_.isNumber(k - 1)) continue;
    if (t_.isText(k, "m") || t_.isText(k, "per") || t_.isText(k, "po")) continue;
    ++counts[w.unit];
  }
  int best = 0;
  prevailing_ = LengthUnit::Feet;
  for (const auto& [u, n] : counts) {
    if (n > best) {
      best = n;
      prevailing_ = u;
    }
  }
  work_ += t_.size();
}

// The curve's data with what the call before announced for it ("to the
// beginning of a curve to the right having a radius of 500 feet; thence
// along said curve 100 feet").
CurveFacts Assembler::curveFacts(const Clause& c) const {
  CurveFacts f;
  CurveData& cd = f.data;
  cd = c.curve;
  if (c.hasInherited) {
    const CurveData& h = c.inherited;
    if (!cd.side) cd.side = h.side;
    cd.sideConflict = cd.sideConflict || h.sideConflict || (h.side && c.curve.side && *h.side != *c.curve.side);
    if (!cd.concave) cd.concave = h.concave;
    if (!cd.radius) cd.radius = h.radius;
    if (!cd.arc) cd.arc = h.arc;
    if (!cd.chord) cd.chord = h.chord;
    if (!cd.chordBearing) cd.chordBearing = h.chordBearing;
    if (!cd.delta) cd.delta = h.delta;
    if (!cd.degreeOfCurve) cd.degreeOfCurve = h.degreeOfCurve;
    if (!cd.startStation) cd.startStation = h.startStation;
    cd.chordDefinition = cd.chordDefinition || h.chordDefinition;
    if (!cd.tangency) cd.tangency = h.tangency;
    if (!cd.tangentLength) cd.tangentLength = h.tangentLength;
    if (!cd.radial) {
      cd.radial = h.radial;
      cd.radialPointToCentre = h.radialPointToCentre;
      cd.radialLength = h.radialLength;
    }
  }
  f.length = c.length;
  f.bearing = c.bearing;
  f.bearingUnknown = c.bearingUnknown;
  f.stations = c.stations;
  f.travelHint = c.travelHint;
  f.moreOrLess = c.moreOrLess;
  return f;
}

void Assembler::emit(Clause& c) {
  DeedCall call;
  call.endsAtPob = c.pob;
  call.lot = lot_;
  size_t s = SIZE_MAX, e = 0;
  for (const Span& sp : c.items) {
    if (c.items.size() == 1 && sp.thence) break;
    s = std::min<size_t>(s, t_[sp.t0].start);
    e = std::max<size_t>(e, t_[sp.t1 - 1].start + t_[sp.t1 - 1].len);
  }
  if (s == SIZE_MAX) {
    const size_t t0 = c.hasOpener ? c.openerTok : c.tokStart;
    const size_t t1 = std::min(c.tokEnd, t_.size());
    s = e = 0;
    if (t0 < t1) {
      s = t_[t0].start;
      e = t_[t1 - 1].start + t_[t1 - 1].len;
    }
  }
  call.start = s;
  call.end = e;
  for (const std::string& d : c.doubts) call.addDoubt(d);
  std::optional<double> endDir;
  if (c.isCurve) {
    call.kind = CallKind::Curve;
    finishCurve(call, curveFacts(c), prevEnd_, prevailing_, endDir);
    prevBearing_.reset();
    prevDistance_ = call.arc;
  } else {
    lineCall(call, c, endDir);
  }
  prevDoubtful_ = call.uncertain;
  prevEnd_ = endDir;
  facts_.push_back(ClauseFacts{out_.calls.size(), c.pob, c.truePob, c.location});
  out_.calls.push_back(std::move(call));
}

void Assembler::lineCall(DeedCall& call, Clause& c, std::optional<double>& endDir) {
  if (c.hasInherited && c.inherited.any()) call.addDoubt("the curve described before this call is not followed by it");
  call.kind = CallKind::Line;
  std::optional<Bearing> b = c.bearing;
  if (!b && c.sameCourse) {
    if (prevBearing_) {
      b = prevBearing_;
      if (prevDoubtful_) call.addDoubt("the course it repeats is uncertain");
    } else {
      call.addDoubt("\"the same course\" with no straight course before it");
    }
  }
  std::optional<Length> d = c.length;
  if (!d && c.sameDistance) {
    if (prevDistance_) {
      d = prevDistance_;
      if (c.sameUnit != LengthUnit::None && c.sameUnit != prevDistance_->unit) d->unit = c.sameUnit;
    } else {
      call.addDoubt("\"the same distance\" with no distance before it");
    }
  }
  if (d && d->unit == LengthUnit::None) {
    d->unit = prevailing_;
    call.addDoubt("no unit given; read as " + unitName(prevailing_));
  }
  if (d && d->unit == LengthUnit::Arpents) call.addDoubt("arpents are not converted");
  // No course of a boundary runs nowhere: a length of 0 is a misread figure
  // or a number that is no length.
  if (d && !(d->value > 0)) call.addDoubt("a length of 0");
  call.bearing = b;
  call.distance = d;
  call.moreOrLess = c.moreOrLess;
  if (!b && !c.bearingUnknown) {
    if (c.travelHint) {
      call.addDoubt("only a general direction (" + c.travelWord + ") is given");
    } else if (!d && c.pob) {
      call.addDoubt("no bearing or distance: the call closes on the point of beginning");
    } else {
      call.addDoubt("no bearing given");
    }
  }
  // "thence S 45 W to the point of beginning": the point of beginning ends
  // the line (a tie without its distance is doubted with the roles).
  if (!d && !c.pob) call.addDoubt("no distance given");
  if (b) endDir = azimuthOf(*b, prevEnd_);
  if (b && turned(*b) && !prevEnd_) call.addDoubt("a turned angle with no course before it");
  prevBearing_ = b;
  if (b && turned(*b) && endDir) prevBearing_ = bearingFromAzimuth(*endDir);
  prevDistance_ = d;
}

// The calls of a lot (facts_ [from, to)) up to its point of beginning are
// ties. A lot that commences and only reaches its point of beginning, with
// another lot after it, is ties alone: the ties to the point a later lot
// starts from.
void Assembler::finishRoles(size_t from, size_t to, bool laterLot) {
  const ClauseFacts* f = facts_.data() + from;
  const size_t n = to - from;
  std::optional<size_t> lastTie;
  bool roleDoubt = false;
  for (size_t k = 0; k + 1 < n && !lastTie; ++k) {
    if (f[k].truePob) lastTie = k;
  }
  if (!lastTie && beginningAfter_ && *beginningAfter_ > 0 && *beginningAfter_ <= n) lastTie = *beginningAfter_ - 1;
  if (!lastTie && commencing_) {
    for (size_t k = 0; k < n && !lastTie; ++k) {
      if (f[k].pob && (k + 1 < n || laterLot)) lastTie = k;
    }
    if (!lastTie && n > 0) roleDoubt = true;
  }
  if (!lastTie && !commencing_) {
    // "to the point of beginning" twice: the first ends the ties.
    std::optional<size_t> first;
    bool later = false;
    for (size_t k = 0; k < n; ++k) {
      if (!f[k].pob) continue;
      if (first) later = true;
      if (!first) first = k;
    }
    if (first && later && *first + 1 < n) lastTie = first;
  }
  // The ties that locate the point of beginning end the ties at the latest.
  for (size_t k = 0; k < n; ++k) {
    if (f[k].location != Location::Tie) continue;
    roleDoubt = false;
    if (!lastTie || *lastTie < k) lastTie = k;
  }
  for (size_t k = 0; k < n; ++k) {
    DeedCall& call = out_.calls[f[k].call];
    call.role = lastTie && k <= *lastTie ? CallRole::Tie : CallRole::Boundary;
    if (f[k].location == Location::Reference) call.role = CallRole::Reference;
    if (roleDoubt) call.addDoubt("the deed commences elsewhere but no point of beginning was found");
    if (call.role == CallRole::Tie && call.kind == CallKind::Line && call.bearing && !call.distance) {
      call.addDoubt("no distance given");
    }
  }
}

// Numbers nobody explained, among the calls, are reported and doubt the call
// they stand in.
void Assembler::reportUnread(Assembled& out) {
  std::vector<Passage> unread;
  for (size_t k = 0; k < t_.size(); ++k) {
    ++work_;
    const Token& tk = t_[k];
    const bool damagedMark = tk.kind == TokKind::Mark && (tk.entry == kBrokenBarByte || tk.entry == '`' ||
                                                          tk.entry == '?' || tk.entry == kDegreeByte);
    const bool dataLike = !used_[k] && (tk.kind == TokKind::Number || tk.kind == TokKind::Garbled ||
                                        (damagedMark && k > 0 && t_.isNumber(k - 1)));
    if (!dataLike) continue;
    size_t e = k + 1;
    while (e < t_.size() && !used_[e] && !t_.isWord(e) && !t_.isMark(e, ';') && !t_.isMark(e, ',') &&
           !t_.isMark(e, '(') && !t_.isMark(e, ')') && e < k + 12) {
      ++work_;
      ++e;
    }
    const size_t end = t_[e - 1].start + t_[e - 1].len;
    if (!unread.empty() && unread.back().end >= tk.start) {
      unread.back().end = end;
    } else {
      unread.push_back(Passage{tk.start, end});
    }
    k = e - 1;
  }
  size_t first = SIZE_MAX, last = 0;
  for (const DeedCall& c : out.calls) {
    if (c.role == CallRole::Reference) continue;
    first = std::min(first, c.start);
    last = std::max(last, c.end);
  }
  for (const Passage& p : unread) {
    // Among the calls; all of them where the text makes no call at all.
    if (first != SIZE_MAX && (p.start < first || p.start >= last)) continue;
    out.unread.push_back(p);
    const std::string words = cleanToUtf8(std::string_view(t_.clean().chars).substr(p.start, p.end - p.start));
    // The calls are in the order of their starts; the ones holding the
    // passage start before it (a reference may lie inside a call).
    auto it = std::upper_bound(out.calls.begin(), out.calls.end(), p.start,
                               [](size_t v, const DeedCall& c) { return v < c.start; });
    for (int steps = 0; steps < 8 && it != out.calls.begin(); ++steps) {
      --it;
      ++work_;
      if (p.start < it->end) it->addDoubt("could not read \"" + words + "\"");
    }
  }
}

// The calls in the order of their starts (stable). References are emitted
// when they close, before the call they stand in: each moves only past the
// references of its own call.
void Assembler::sortCalls() {
  auto& calls = out_.calls;
  for (size_t k = 1; k < calls.size(); ++k) {
    size_t j = k;
    while (j > 0 && calls[j - 1].start > calls[k].start) --j;
    work_ += k - j;
    if (j < k)
      std::rotate(calls.begin() + static_cast<std::ptrdiff_t>(j), calls.begin() + static_cast<std::ptrdiff_t>(k),
                  calls.begin() + static_cast<std::ptrdiff_t>(k + 1));
  }
}

}  // namespace quorvel::deedtext::assembly
