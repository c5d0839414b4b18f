// What the data pieces do: a bearing starts a call or belongs to the one
// being gathered, to its curve, or to a reference; a length is the call's,
// its curve's, a reference's, a passing call's, or an offset.
#include <algorithm>

#include "deedtext/angles.h"
#include "deedtext/assembly_state.h"

namespace quorvel::deedtext::assembly {

namespace {

void addDoubts(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

void addDoubts(DeedCall& to, const std::vector<std::string>& from) {
  for (const std::string& d : from) to.addDoubt(d);
}

}  // namespace

// An azimuth from the origin the deed declares, from north otherwise.
Piece Assembler::fromAzimuth(const Piece& in) const {
  Piece p = in;
  p.bearing = bearingFromAzimuth(*in.azimuth + azimuthFrom_.value_or(0));
  if (!in.azimuthSaid && !azimuthFrom_)
    p.doubts.push_back("an angle without quadrant letters read as an azimuth from north");
  return p;
}

// A reference's bearing: a bearing tree, a line described, a record call in
// parentheses.
bool Assembler::referenceBearing(const Piece& p, bool start) {
  if (start) startRef(depth_ > 0);
  if (!p.unknown) ref_.call.bearing = p.bearing;
  addDoubts(ref_.call, p.doubts);
  if (p.unknown) ref_.call.addDoubt("its bearing could not be read");
  ref_.items.push_back(Span{p.t0, p.t1});
  return true;
}

// "chord bears N 10 E", "radius point bears S 77 E".
bool Assembler::curveBearing(const Piece& p) {
  CurveData& c = curveTarget();
  if (label_ == Label::Chord) {
    if (!p.unknown) c.chordBearing = p.bearing;
  } else {
    if (!p.unknown) c.radial = p.bearing;
    c.radialPointToCentre = label_ == Label::RadiusPoint;
  }
  addDoubts(clause_.doubts, p.doubts);
  if (p.unknown) clause_.doubts.push_back("a bearing of the curve could not be read");
  wantBearing_ = false;
  clause_.items.push_back(Span{p.t0, p.t1});
  return true;
}

bool Assembler::bearing(const Piece& in) {
  const Piece& p = in.azimuth && !in.unknown ? fromAzimuth(in) : in;
  const Span sp{p.t0, p.t1};
  if (ref_.active && !ref_.call.bearing && !ref_.call.distance) return referenceBearing(p, false);
  if (wantBearing_ && (label_ == Label::Chord || label_ == Label::Radial || label_ == Label::RadiusPoint))
    return curveBearing(p);
  // "... the distance of 46.8 feet to intersect a line drawn N 89°57' E from
  // the beginning": a line described after the call's data, no course.
  if (clauseComplete() && t_.isKey(p.t1, Key::From)) {
    referenceBearing(p, true);
    closeRef();
    return true;
  }
  if (depth_ > 0 && (clause_.bearing || clause_.bearingUnknown)) return referenceBearing(p, true);
  if (repeatedDirection(p)) {
    clause_.doubts.push_back("the direction word after the bearing repeats its last");
    clause_.items.push_back(sp);
    return true;
  }
  if (clause_.bearing || clause_.bearingUnknown || clause_.announcing || (clause_.length && !clause_.isCurve)) {
    closeClause(p.t0);
    openClause(p.t0, false, false);
  }
  closeRef();
  chainData(p);
  if (p.unknown) {
    clause_.bearingUnknown = true;
  } else {
    clause_.bearing = p.bearing;
  }
  addDoubts(clause_.doubts, p.doubts);
  clause_.bearingItem = sp;
  clause_.items.push_back(sp);
  return true;
}

// "south sixty four degrees east, east Twenty poles": a cardinal word right
// after a bearing that ends with it, before the length.
bool Assembler::repeatedDirection(const Piece& p) const {
  if (!clause_.bearing || clause_.length || !clause_.bearingItem || !lastData_ ||
      lastData_->t0 != clause_.bearingItem->t0 || p.t0 > lastData_->t1 + 1)
    return false;
  const Bearing& b = p.bearing;
  const bool cardinalEW = b.ns == 'N' && b.ew && b.angle.deg == 90 && b.angle.min == 0 && b.angle.sec == 0;
  return cardinalEW && clause_.bearing->ew == b.ew && clause_.bearing->angle.degrees() < 90;
}

// "a point N 45 E 100 feet from the corner": in the description of the point
// of beginning a location of it, elsewhere a reverse tie.
bool Assembler::offsetLength(const Piece& p) {
  if (openingRegion_ && !p.located && lastData_ && clause_.bearingItem && lastData_->t0 == clause_.bearingItem->t0 &&
      clause_.bearing && !clause_.length && onlyFillers(lastData_->t1, p.t0)) {
    clause_.length = p.length;
    addDoubts(clause_.doubts, p.doubts);
    clause_.items.push_back(Span{p.t0, p.t1});
    markLocation();
    return true;
  }
  if (lastData_ && clause_.bearingItem && lastData_->t0 == clause_.bearingItem->t0 && clause_.bearing &&
      !clause_.length && lastData_->t1 == p.t0) {
    startRef(false);
    ref_.call.bearing = clause_.bearing;
    ref_.call.distance = p.length;
    ref_.items.push_back(*lastData_);
    ref_.items.push_back(Span{p.t0, p.t1});
    closeRef();
    clause_.bearing.reset();
    const uint32_t b0 = clause_.bearingItem->t0;
    clause_.items.erase(
        std::remove_if(clause_.items.begin(), clause_.items.end(), [&](const Span& s) { return s.t0 == b0; }),
        clause_.items.end());
    clause_.bearingItem.reset();
  }
  return true;
}

// "674.05 feet to the end of said fence and in all a total distance of
// 815.40 feet": the total is the course's length, the first a passing call.
// A total after the point of beginning checks the whole boundary.
void Assembler::totalLength(const Piece& p) {
  if (!(clause_.bearing || clause_.bearingUnknown) || clause_.pob || (clause_.length && wholeTotal(p))) return;
  if (clause_.length) {
    DeedCall pass;
    pass.role = CallRole::Reference;
    pass.distance = clause_.length;
    pass.start = pass.end = t_[p.t0].start;
    if (clause_.lengthItem) {
      pass.start = t_[clause_.lengthItem->t0].start;
      pass.end = t_[clause_.lengthItem->t1 - 1].start + t_[clause_.lengthItem->t1 - 1].len;
    }
    out_.calls.push_back(std::move(pass));
  }
  clause_.length = p.length;
  clause_.lengthBare = p.bare;
}

// "radius of 500 feet", "chord bears N 10 E 100 feet", "in all 300 feet".
bool Assembler::labelledLength(const Piece& p) {
  CurveData& c = curveTarget();
  const Length& L = p.length;
  switch (label_) {
    case Label::Radius:
      c.radius = L;
      break;
    case Label::Arc:
      c.arc = L;
      break;
    case Label::Chord:
      c.chord = L;
      break;
    case Label::TangentLength:
      c.tangentLength = L;
      break;
    case Label::Radial:
    case Label::RadiusPoint:
      c.radialLength = L;
      break;
    case Label::DegreeOfCurve:
      c.degreeOfCurve = L.value;
      break;
    case Label::Total:
      totalLength(p);
      break;
    default:
      break;
  }
  addDoubts(clause_.doubts, p.doubts);
  wantLength_ = false;
  if (label_ != Label::Chord && label_ != Label::RadiusPoint && label_ != Label::Radial)
    setLabel(Label::None, false, false, false);
  clause_.items.push_back(Span{p.t0, p.t1});
  return true;
}

// A number without unit is a call's length only right after its bearing.
bool Assembler::bareLength(const Piece& p) {
  const bool afterBearing = lastData_ && clause_.bearingItem && lastData_->t0 == clause_.bearingItem->t0 &&
                            !clause_.length && !clause_.items.empty() && clause_.items.back().t0 == lastData_->t0 &&
                            (lastData_->t1 == p.t0 || (lastData_->t1 + 1 == p.t0 && t_.isMark(p.t0 - 1, ',')));
  if (!afterBearing) return false;
  clause_.length = p.length;
  clause_.lengthBare = true;
  clause_.items.push_back(Span{p.t0, p.t1});
  return true;
}

// Whether tokens [from, to) only join a bearing to its length: "a distance
// of", "for a distance of", a comma.
bool Assembler::onlyFillers(size_t from, size_t to) const {
  if (to < from || to > from + 6) return false;
  for (size_t k = from; k < to; ++k) {
    const Key key = t_.info(k).key;
    if (!(t_.isMark(k, ',') || key == Key::A || key == Key::Distance || key == Key::Of || key == Key::Length ||
          t_.isText(k, "for")))
      return false;
  }
  return true;
}

// "to the point of beginning, a total distance of 1,020.40 feet": a total of
// the whole boundary rather than of the course (which "in all" or a "to" after
// the total would make it).
bool Assembler::wholeTotal(const Piece& p) const {
  bool inAll = false;
  for (size_t k = p.t0 > 6 ? p.t0 - 6 : 0; k < p.t0; ++k) inAll = inAll || t_.isKey(k, Key::All);
  return !inAll && !t_.isKey(p.t1, Key::To);
}

// "at 539 feet and ten inches the south-east corner of this lot": the course
// ends there, and the length is its own; "at 57.5 feet crossing a creek" is
// a passing call.
bool Assembler::reachesCorner(size_t k) const {
  for (size_t e = k; e < k + 7 && e < t_.size(); ++e) {
    if (t_.isAnyText(e, {"corner", "end", "terminus"})) return true;
    const WordInfo& w = t_.info(e);
    const bool filler = w.key == Key::The || w.key == Key::A || w.key == Key::An || w.key == Key::Of ||
                        w.dirForm != DirForm::None || t_.isMark(e, '-') ||
                        t_.isAnyText(e, {"most", "place", "northern", "southern", "eastern", "western"});
    if (!filler) return false;
  }
  return false;
}

// A length written before its bearing: the pair is a call of its own.
bool Assembler::locatedPair(const Piece& p) {
  if (clause_.length || clause_.announcing) {
    closeClause(p.t0);
    openClause(p.t0, false, false);
  }
  closeRef();
  chainData(p);
  clause_.bearing = *p.located;
  clause_.length = p.length;
  addDoubts(clause_.doubts, p.doubts);
  clause_.bearingItem = Span{p.t0, p.t1};
  clause_.items.push_back(Span{p.t0, p.t1});
  if (openingRegion_ && p.locatedOffset) markLocation();
  if (t_.isKey(p.t1, Key::To)) openingRegion_ = false;  // a course runs to its end; a location does not
  return true;
}

// The first piece of a possible location of the point of beginning.
void Assembler::chainData(const Piece& p) {
  if (openingRegion_ && !chainTok_) chainTok_ = p.t0;
}

// The calls of the chain so far and the one being gathered locate the point
// of beginning.
void Assembler::markLocation() {
  const Location kind = locationKind();
  for (size_t k = chainStart_; k < facts_.size(); ++k) {
    facts_[k].location = kind;
    if (kind == Location::Reference) out_.calls[facts_[k].call].role = CallRole::Reference;
  }
  clause_.location = kind;
  chainStart_ = facts_.size() + 1;
  chainTok_.reset();
  ++chainsMarked_;
}

// A tie where the deed begins at "a point" so located (or an abstract's
// "COM N 723.7 FT & E 2647.6 FT FR W 1/4 COR"); a reference where it begins
// at a monument and only describes where it lies, for a second location
// ("said point is also ...") and for the point's coordinates.
Location Assembler::locationKind() const {
  if (chainsMarked_ > 0) return Location::Reference;
  const size_t from = openerTok_, to = chainTok_ ? *chainTok_ : from;
  if (to <= from + 2) return Location::Tie;
  if (to > from + 64) return Location::Reference;
  bool point = false;
  for (size_t k = from; k < to; ++k) {
    const Key key = t_.info(k).key;
    if (key == Key::Also || key == Key::Coordinates) return Location::Reference;
    if (key == Key::Point) point = true;
  }
  return point ? Location::Tie : Location::Reference;
}

bool Assembler::length(const Piece& p) {
  const Length& L = p.length;
  const Span sp{p.t0, p.t1};
  // "at 57.5 feet crossing a creek": a passing call (not "at a point which
  // is 276.52 feet ...").
  const bool passing =
      atPending_ && !p.bare && (p.t0 == atTok_ + 1 || (p.t0 == atTok_ + 2 && t_.isKey(atTok_ + 1, Key::About)));
  const bool lineOpen = (clause_.bearing || clause_.bearingUnknown) && !clause_.length;
  if (p.located && !lineOpen && !clause_.isCurve && !ref_.active && !passing && !(wantLength_ && label_ != Label::None))
    return locatedPair(p);
  // A reference's length: "bears S 35 W 10 1/2 varas off", "two links distant".
  if (ref_.active && !ref_.call.distance && (ref_.call.bearing || !p.bare) && !passing) {
    ref_.call.distance = L;
    ref_.items.push_back(sp);
    addDoubts(ref_.call, p.doubts);
    if (p.bare) ref_.call.addDoubt("no unit given");
    if (ref_.call.bearing) closeRef();
    return true;
  }
  if (p.offset) return offsetLength(p);
  if (passing && !reachesCorner(p.t1)) {
    closeRef();
    DeedCall pass;
    pass.role = CallRole::Reference;
    pass.distance = L;
    pass.start = t_[atTok_].start;
    pass.end = t_[p.t1 - 1].start + t_[p.t1 - 1].len;
    out_.calls.push_back(std::move(pass));
    return true;
  }
  if (wantLength_ && label_ != Label::None) return labelledLength(p);
  if (p.bare) return bareLength(p);
  if (depth_ > 0 && clause_.length) return true;  // a record value in brackets
  if (clause_.announcing) {
    clause_.doubts.push_back("a distance in the description of the next curve");
  } else if (!clause_.length) {
    clause_.length = L;
    clause_.lengthItem = sp;
    addDoubts(clause_.doubts, p.doubts);
    if (t_.isKey(p.t1, Key::To)) openingRegion_ = false;
  } else if (clause_.isCurve && !clause_.curve.arc) {
    clause_.curve.arc = L;
  } else {
    // A second course written without "thence" would have its own bearing; a
    // lone extra distance is doubtful.
    clause_.doubts.push_back("more than one distance in the call");
  }
  clause_.items.push_back(sp);
  return true;
}

// An angle where the deed runs by azimuths ("1. 343° 50' 551.54 feet") is
// the course's direction.
bool Assembler::azimuthCourse(const Piece& p) {
  Piece b = p;
  b.kind = PieceKind::Bearing;
  b.azimuth = p.angle.degrees();
  b.azimuthSaid = true;
  if (*b.azimuth >= 360.0 + 1e-9) {
    b.unknown = true;
    b.doubts.push_back("an azimuth of more than 360 degrees");
  }
  return bearing(b);
}

bool Assembler::angle(const Piece& p, const Piece* next) {
  const Span sp{p.t0, p.t1};
  bool accepted = true;
  const bool curveAngle = wantAngle_ || (next && next->kind == PieceKind::Keyword && next->kw == Kw::Curve) ||
                          ((clause_.isCurve || clause_.announcing) && !curveTarget().delta);
  if (azimuthFrom_ && !curveAngle) return azimuthCourse(p);
  if (wantAngle_ && label_ == Label::Delta) {
    curveTarget().delta = p.angle;
    setLabel(Label::None, false, false, false);
  } else if (wantAngle_ && label_ == Label::DegreeOfCurve) {
    curveTarget().degreeOfCurve = p.angle.degrees();
    setLabel(Label::None, false, false, false);
  } else if (next && next->kind == PieceKind::Keyword && next->kw == Kw::Curve) {
    curveTarget().degreeOfCurve = p.angle.degrees();  // "a 3 degree curve"
  } else if ((clause_.isCurve || clause_.announcing) && !curveTarget().delta) {
    curveTarget().delta = p.angle;
  } else {
    accepted = false;
  }
  if (accepted) clause_.items.push_back(sp);
  addDoubts(clause_.doubts, p.doubts);
  return accepted;
}

}  // namespace quorvel::deedtext::assembly
