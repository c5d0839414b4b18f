// What the keywords do to the call being gathered: open and close calls,
// start references and notes, and label the values of curves.
#include <algorithm>

#include "deedtext/assembly_state.h"

namespace quorvel::deedtext::assembly {

namespace {

// The labels of a curve's values: what each keyword asks for next.
struct LabelRow {
  Kw kw;
  Label label;
  bool bearing, length, angle;
  bool makesCurve;  // the call is a curve
  bool inCall;      // the keyword's words belong to the call
};

const LabelRow kLabels[] = {
    {Kw::Radius, Label::Radius, false, true, false, true, true},
    {Kw::Arc, Label::Arc, false, true, false, true, true},
    {Kw::Chord, Label::Chord, true, true, false, true, false},
    {Kw::RadiusPoint, Label::RadiusPoint, true, true, false, false, false},
    {Kw::Delta, Label::Delta, false, false, true, false, false},
    {Kw::DegreeOfCurve, Label::DegreeOfCurve, false, true, true, false, false},
    {Kw::TangentLength, Label::TangentLength, false, true, false, false, false},
    {Kw::Radial, Label::Radial, true, true, false, false, false},
    {Kw::Total, Label::Total, false, true, false, false, false},
};

}  // namespace

void Assembler::keyword(const Piece& p) {
  switch (p.kw) {
    case Kw::Thence:
      thenceKeyword(p);
      return;
    case Kw::Beginning:
    case Kw::Commencing:
      openingKeyword(p);
      return;
    case Kw::Semicolon:
    case Kw::SentenceEnd:
      stopKeyword(p);
      return;
    case Kw::Comma:
      return;
    case Kw::Intro:
      clause_.intro = true;
      return;
    case Kw::ParenOpen:
      ++depth_;
      return;
    case Kw::ParenClose:
      if (depth_ > 0) --depth_;
      if (ref_.active && ref_.paren && depth_ < ref_.depth) closeRef();
      return;
    case Kw::Note:
      note(p);
      return;
    case Kw::Azimuths:
      azimuthFrom_ = p.direction;
      return;
    default:
      break;
  }
  if (!referenceKeyword(p)) curveKeyword(p);
}

void Assembler::thenceKeyword(const Piece& p) {
  noteMode_ = false;
  openingRegion_ = false;
  setLabel(Label::None, false, false, false);
  closeClause(p.t0);
  openClause(p.t1, false, true);
  clause_.items.push_back(Span{p.t0, p.t1, true});
}

// "Beginning at", "Commencing at": the description of a point follows.
void Assembler::openingKeyword(const Piece& p) {
  noteMode_ = false;
  setLabel(Label::None, false, false, false);
  const bool newLot = startsLot(p);
  const bool afterCalls =
      !newLot && p.kw == Kw::Beginning && (facts_.size() > lotStart_ || clause_.hasData()) && !beginningAfter_;
  closeClause(p.t0);
  if (newLot) nextLot();
  if (p.kw == Kw::Commencing && facts_.size() == lotStart_) commencing_ = true;
  if (afterCalls) beginningAfter_ = facts_.size() - lotStart_;
  openClause(p.t1, true, true);
  openingRegion_ = true;
  openerTok_ = p.t0;
  chainStart_ = facts_.size();
  chainTok_.reset();
  chainsMarked_ = 0;
}

// "Lot 2:", "PARCEL B.", "Tract II -" at the start of a line, before the
// opener.
bool Assembler::lotHeading(size_t openerTok) const {
  size_t k = openerTok;
  if (k > 0 && (t_.isMark(k - 1, ':') || t_.isMark(k - 1, '.') || t_.isMark(k - 1, '-'))) --k;
  if (k < 2) return false;
  const size_t name = k - 1, word = k - 2;
  const bool named = t_.isNumber(name) || (t_.isWord(name) && t_[name].len <= 5);
  const bool lineStart = word == 0 || t_[word].is(LineBefore);
  return named && lineStart && t_.isAnyText(word, {"lot", "parcel", "tract"});
}

// Another lot begins where an opener follows a lot that is told: under a
// heading of its own, after the area of the lot before, or after an empty
// line once the lot before has come back to its point of beginning.
bool Assembler::startsLot(const Piece& opener) const {
  const bool calls = facts_.size() > lotStart_ || clause_.hasData();
  if (!calls) return false;
  if (lotHeading(opener.t0) || lotArea_) return true;
  const bool closed = !clause_.hasData() && facts_.back().pob;
  return closed && t_[opener.t0].is(BlankLine);
}

void Assembler::nextLot() {
  finishRoles(lotStart_, facts_.size(), true);
  ++lot_;
  lotStart_ = facts_.size();
  lotArea_ = false;
  commencing_ = false;
  beginningAfter_.reset();
  // The first course of a lot continues nothing.
  prevEnd_.reset();
  prevBearing_.reset();
  prevDistance_.reset();
  prevDoubtful_ = false;
}

void Assembler::stopKeyword(const Piece& p) {
  closeRef();
  // The point of beginning is described up to the first stop after data.
  if (facts_.size() > chainStart_ || clause_.hasData()) openingRegion_ = false;
  // Calls written one after another with semicolons and no "thence".
  if (clauseComplete()) {
    closeClause(p.t0);
    openClause(p.t1, false, false);
  }
  setLabel(Label::None, false, false, false);
  noteMode_ = false;
}

// A note on all bearings runs to the end of its sentence, or to the course
// after it.
void Assembler::note(const Piece& p) {
  noteMode_ = true;
  size_t e = p.t1;
  for (int steps = 0; steps < 80 && e < t_.size(); ++steps, ++e) {
    ++work_;
    if (t_.isMark(e, ';') || t_[e].is(BlankLine) || t_.isKey(e, Key::Thence)) break;
    const WordInfo& w = t_.info(e);
    const bool quadrant =
        (w.dirForm == DirForm::Letter || w.dirForm == DirForm::Word) && (w.dir == 'N' || w.dir == 'S');
    if (quadrant && e > p.t1 && (t_.isNumber(e + 1) || (t_.isMark(e + 1, '.') && t_.isNumber(e + 2)))) break;
    if (t_.isMark(e, '.') && e + 1 < t_.size() && t_[e + 1].is(Capital) && !t_.glued(e + 1) &&
        !(e > 0 && t_.isWord(e - 1) && t_[e - 1].len <= 2))
      break;
  }
  size_t s = p.t0;
  // The note starts at the beginning of its phrase ("the variation").
  while (s > 0 && s + 3 > p.t0 && t_.isWord(s - 1) && !t_.isKey(s - 1, Key::Thence)) --s;
  if (p.t0 >= noteEndTok_ && s < e) {
    const size_t a = t_[s].start, b = t_[e - 1].start + t_[e - 1].len;
    out_.notes.push_back(cleanToUtf8(std::string_view(t_.clean().chars).substr(a, b - a)));
  }
  noteEndTok_ = std::max(noteEndTok_, e);
}

// References, passing calls, back-references and the point of beginning;
// false for other keywords.
bool Assembler::referenceKeyword(const Piece& p) {
  switch (p.kw) {
    case Kw::FromWhich:
      startRef(false);
      ref_.items.push_back(Span{p.t0, p.t1});
      return true;
    case Kw::Bears:
      if (!wantBearing_ && ((ref_.active && (ref_.call.bearing || ref_.call.distance)) ||
                            (!ref_.active && (clause_.bearing || clause_.bearingUnknown) && !clause_.isCurve))) {
        startRef(false);
        ref_.items.push_back(Span{p.t0, p.t1});
      }
      return true;
    case Kw::At:
      atPending_ = true;
      atTok_ = p.t0;
      return true;
    case Kw::MoreOrLess:
      (ref_.active ? ref_.call.moreOrLess : clause_.moreOrLess) = true;
      return true;
    case Kw::Direction:
      if (!clause_.travelHint) {
        clause_.travelHint = p.direction;
        clause_.travelWord = cleanToUtf8(t_.text(p.t0));
      }
      return true;
    case Kw::SameCourse:
    case Kw::SameDistance:
      (p.kw == Kw::SameCourse ? clause_.sameCourse : clause_.sameDistance) = true;
      if (p.kw == Kw::SameDistance) clause_.sameUnit = p.sameUnit;
      clause_.items.push_back(Span{p.t0, p.t1});
      return true;
    case Kw::Pob:
    case Kw::TruePob:
      if (!clause_.opening || clause_.hasData()) {
        clause_.pob = true;
        clause_.truePob = clause_.truePob || p.kw == Kw::TruePob;
        clause_.items.push_back(Span{p.t0, p.t1});
      }
      return true;
    default:
      return false;
  }
}

void Assembler::curveKeyword(const Piece& p) {
  for (const LabelRow& row : kLabels) {
    if (row.kw != p.kw) continue;
    setLabel(row.label, row.bearing, row.length, row.angle);
    if (row.makesCurve && !clause_.announcing) clause_.isCurve = true;
    if (row.inCall) clause_.items.push_back(Span{p.t0, p.t1});
    return;
  }
  switch (p.kw) {
    case Kw::Curve:
      curveWord(p);
      return;
    case Kw::CurveStart:
      clause_.announcing = true;
      announced_ = CurveData{};
      if (p.tangentCurve) announced_.tangency = 1;
      if (p.direction) announced_.tangency = static_cast<int>(*p.direction);
      return;
    case Kw::Through:
      if (clause_.isCurve || clause_.announcing) setLabel(Label::Delta, false, false, true);
      return;
    case Kw::ChordDefinition:
      curveTarget().chordDefinition = true;
      return;
    default:
      curveSideKeyword(p);
      return;
  }
}

void Assembler::curveWord(const Piece& p) {
  // A line with its bearing and length that names a curve after them ("...
  // 801 feet to a stake, being the beginning of a curve to the right")
  // describes the next call's curve.
  if (!clause_.announcing && !clause_.isCurve && clause_.length && (clause_.bearing || clause_.bearingUnknown)) {
    clause_.announcing = true;
    announced_ = CurveData{};
  }
  if (!clause_.announcing) {
    clause_.isCurve = true;
    clause_.items.push_back(Span{p.t0, p.t1});
  }
  if (p.direction) curveTarget().concave = p.direction;
}

void Assembler::curveSideKeyword(const Piece& p) {
  switch (p.kw) {
    case Kw::Tangent:
      if (clause_.isCurve || clause_.announcing) {
        curveTarget().tangency = 1;
      } else if (t_.isKey(p.t1, Key::Curve)) {
        clause_.curve.tangency = 1;  // "a tangent curve", said before the word curve
      }
      break;
    case Kw::TangentTo:
      if (clause_.isCurve) clause_.curve.tangency = 1;
      break;
    case Kw::NonTangent:
      curveTarget().tangency = 2;
      break;
    case Kw::Left:
    case Kw::Right: {
      const char side = p.kw == Kw::Left ? 'L' : 'R';
      CurveData& c = curveTarget();
      if (c.side && *c.side != side) c.sideConflict = true;
      c.side = side;
      break;
    }
    case Kw::Concave:
      if (p.direction) curveTarget().concave = p.direction;
      break;
    default:
      break;
  }
}

}  // namespace quorvel::deedtext::assembly
