// The assembly's loop over the pieces, and what the keywords do to the call
// being gathered.
#include "deedtext/assembly.h"

#include <algorithm>

#include "deedtext/assembly_state.h"

namespace quorvel::deedtext {

namespace assembly {

Assembler::Assembler(const Tokens& tokens) : t_(tokens) {}

Assembled Assembler::run() {
  used_.assign(t_.size(), 0);
  countUnits();
  openClause(0, true, false);
  CallPieces pieces(t_);
  std::optional<Piece> cur = pieces.next();
  std::optional<Piece> nxt = cur ? pieces.next() : std::nullopt;
  while (cur) {
    take(*cur, nxt ? &*nxt : nullptr);
    cur = std::move(nxt);
    nxt = cur ? pieces.next() : std::nullopt;
  }
  closeClause(t_.size());
  finishRoles();
  sortCalls();
  reportUnread(out_);
  out_.work = work_ + pieces.work();
  return std::move(out_);
}

// A line with its bearing and length, or a curve with its radius and arc,
// chord or central angle.
bool Assembler::clauseComplete() const {
  if (clause_.announcing) return false;
  if (clause_.isCurve) {
    const CurveData& c = clause_.curve;
    return (c.radius || (c.degreeOfCurve && clause_.stations.size() >= 2)) &&
           (c.arc || c.chord || c.delta || clause_.length);
  }
  return clause_.length && (clause_.bearing || clause_.bearingUnknown);
}

void Assembler::markUsed(const Piece& p) {
  for (size_t k = p.t0; k < p.t1 && k < used_.size(); ++k) used_[k] = 1;
}

void Assembler::setLabel(Label l, bool b, bool len, bool ang) {
  label_ = l;
  wantBearing_ = b;
  wantLength_ = len;
  wantAngle_ = ang;
}

void Assembler::take(const Piece& p, const Piece* next) {
  ++work_;
  const bool wasAt = atPending_;
  atPending_ = false;
  if (p.kind == PieceKind::Skip) {
    markUsed(p);
    return;
  }
  if (p.kind == PieceKind::Area) {
    if (!out_.statedArea) {
      out_.statedArea = StatedArea{p.number, p.areaUnit, t_[p.t0].start, t_[p.t1 - 1].start + t_[p.t1 - 1].len};
    }
    markUsed(p);
    return;
  }
  if (p.kind == PieceKind::Keyword) {
    markUsed(p);
    if (t_[p.t0].is(kBlankLine)) {
      closeRef();
      noteMode_ = false;
      setLabel(Label::None, false, false, false);
    }
    keyword(p);
    return;
  }
  // A course after the note ("allowing for magnetic variation N 34° 58' E
  // 92.4 feet") ends it.
  if (noteMode_ && p.kind == PieceKind::Bearing && (p.bearing.ns == 'N' || p.bearing.ns == 'S') && p.bearing.ew) {
    noteMode_ = false;
  }
  if (noteMode_) {
    markUsed(p);
    return;
  }
  bool accepted = true;
  switch (p.kind) {
    case PieceKind::Station:
      clause_.stations.push_back(p.number);
      break;
    case PieceKind::Bearing:
      accepted = bearing(p);
      break;
    case PieceKind::Length:
      // "a 2,260.00-foot radius curve": the length before its label.
      if (next && next->kind == PieceKind::Keyword && next->kw == Kw::Radius && next->t0 == p.t1) {
        setLabel(Label::Radius, false, true, false);
        if (!clause_.announcing) clause_.isCurve = true;
      }
      atPending_ = wasAt;  // length() reads it
      accepted = length(p);
      atPending_ = false;
      break;
    case PieceKind::Angle:
      accepted = angle(p, next);
      break;
    default:
      break;
  }
  if (accepted) {
    markUsed(p);
    lastData_ = Span{p.t0, p.t1};
  }
}

void Assembler::openClause(size_t tokIndex, bool opening, bool hasOpener) {
  clause_ = Clause{};
  clause_.open = true;
  clause_.opening = opening;
  clause_.tokStart = tokIndex;
  clause_.hasOpener = hasOpener;
  clause_.openerTok = tokIndex > 0 ? tokIndex - 1 : 0;
  if (announcedValid_) {
    clause_.inherited = announced_;
    clause_.hasInherited = true;
    announcedValid_ = false;
    announced_ = CurveData{};
  }
}

void Assembler::closeClause(size_t tokIndex) {
  closeRef();
  if (!clause_.open) return;
  clause_.tokEnd = tokIndex;
  size_t words = 0;
  for (size_t k = clause_.tokStart; k < tokIndex && k < t_.size() && words < 2; ++k) {
    ++work_;
    if (t_.isWord(k)) ++words;
  }
  const bool callWithoutData = !clause_.opening && clause_.hasOpener && words >= 2 && !clause_.intro;
  const bool emitted = clause_.hasData() || callWithoutData || (clause_.pob && !clause_.opening);
  if (emitted) emit(clause_);
  // Curve data announced at the end of a line ("to the beginning of a curve
  // to the right having a radius of 500 feet") waits for the next call, past
  // words without data ("thence along said line the following courses:").
  if (!emitted && clause_.hasInherited && clause_.inherited.any()) {
    clause_.announcing = true;
    announced_ = clause_.inherited;
  }
  const bool keepAnnounced = clause_.announcing;
  clause_ = Clause{};
  announcedValid_ = keepAnnounced;
  if (!keepAnnounced) announced_ = CurveData{};
}

void Assembler::startRef(bool paren) {
  closeRef();
  ref_ = RefBuild{};
  ref_.active = true;
  ref_.paren = paren;
  ref_.depth = depth_;
  ref_.call.role = CallRole::Reference;
}

void Assembler::closeRef() {
  if (!ref_.active) return;
  if (ref_.call.bearing || ref_.call.distance || ref_.call.uncertain) {
    size_t s = SIZE_MAX, e = 0;
    for (const Span& sp : ref_.items) {
      s = std::min<size_t>(s, t_[sp.t0].start);
      e = std::max<size_t>(e, t_[sp.t1 - 1].start + t_[sp.t1 - 1].len);
    }
    if (s != SIZE_MAX) {
      ref_.call.start = s;
      ref_.call.end = e;
    }
    out_.calls.push_back(std::move(ref_.call));
  }
  ref_ = RefBuild{};
}

// A note on all bearings runs to the end of its sentence.
void Assembler::note(const Piece& p) {
  noteMode_ = true;
  size_t e = p.t1;
  for (int steps = 0; steps < 80 && e < t_.size(); ++steps, ++e) {
    ++work_;
    if (t_.isMark(e, ';') || t_[e].is(kBlankLine) || t_.isKey(e, Key::Thence)) break;
    const WordInfo& w = t_.info(e);
    const bool quadrant =
        (w.dirForm == DirForm::Letter || w.dirForm == DirForm::Word) && (w.dir == 'N' || w.dir == 'S');
    if (quadrant && e > p.t1 && (t_.isNumber(e + 1) || (t_.isMark(e + 1, '.') && t_.isNumber(e + 2)))) break;
    if (t_.isMark(e, '.') && e + 1 < t_.size() && t_[e + 1].is(kCapital) && !t_.glued(e + 1) &&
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

void Assembler::keyword(const Piece& p) {
  switch (p.kw) {
    case Kw::Thence:
      noteMode_ = false;
      openingRegion_ = false;
      setLabel(Label::None, false, false, false);
      closeClause(p.t0);
      openClause(p.t1, false, true);
      clause_.items.push_back(Span{p.t0, p.t1, true});
      break;
    case Kw::Beginning:
    case Kw::Commencing:
      noteMode_ = false;
      setLabel(Label::None, false, false, false);
      if (p.kw == Kw::Commencing && facts_.empty()) commencing_ = true;
      if (p.kw == Kw::Beginning && (!facts_.empty() || clause_.hasData()) && !beginningAfter_) {
        closeClause(p.t0);
        beginningAfter_ = facts_.size();
      } else {
        closeClause(p.t0);
      }
      openClause(p.t1, true, true);
      openingRegion_ = true;
      openerTok_ = p.t0;
      chainStart_ = facts_.size();
      chainTok_.reset();
      chainsMarked_ = 0;
      break;
    case Kw::Semicolon:
    case Kw::SentenceEnd:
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
      break;
    case Kw::Comma:
      break;
    case Kw::Intro:
      clause_.intro = true;
      break;
    case Kw::ParenOpen:
      ++depth_;
      break;
    case Kw::ParenClose:
      if (depth_ > 0) --depth_;
      if (ref_.active && ref_.paren && depth_ < ref_.depth) closeRef();
      break;
    case Kw::Note:
      note(p);
      break;
    case Kw::Azimuths:
      azimuthFrom_ = p.direction;
      break;
    case Kw::FromWhich:
      startRef(false);
      ref_.items.push_back(Span{p.t0, p.t1});
      break;
    case Kw::Bears:
      if (wantBearing_) break;
      if ((ref_.active && (ref_.call.bearing || ref_.call.distance)) ||
          (!ref_.active && (clause_.bearing || clause_.bearingUnknown) && !clause_.isCurve)) {
        startRef(false);
        ref_.items.push_back(Span{p.t0, p.t1});
      }
      break;
    case Kw::At:
      atPending_ = true;
      atTok_ = p.t0;
      break;
    case Kw::MoreOrLess:
      if (ref_.active) {
        ref_.call.moreOrLess = true;
      } else {
        clause_.moreOrLess = true;
      }
      break;
    case Kw::Direction:
      if (!clause_.travelHint) {
        clause_.travelHint = p.direction;
        clause_.travelWord = cleanToUtf8(t_.text(p.t0));
      }
      break;
    case Kw::SameCourse:
      clause_.sameCourse = true;
      clause_.items.push_back(Span{p.t0, p.t1});
      break;
    case Kw::SameDistance:
      clause_.sameDistance = true;
      clause_.sameUnit = p.sameUnit;
      clause_.items.push_back(Span{p.t0, p.t1});
      break;
    case Kw::Pob:
    case Kw::TruePob:
      if (!clause_.opening || clause_.hasData()) {
        clause_.pob = true;
        if (p.kw == Kw::TruePob) clause_.truePob = true;
        clause_.items.push_back(Span{p.t0, p.t1});
      }
      break;
    default:
      curveKeyword(p);
      break;
  }
}

void Assembler::curveKeyword(const Piece& p) {
  switch (p.kw) {
    case Kw::Curve:
      // A line with its bearing and length that names a curve after them
      // ("... 801 feet to a stake, being the beginning of a curve to the
      // right") describes the next call's curve.
      if (!clause_.announcing && !clause_.isCurve && clause_.length && (clause_.bearing || clause_.bearingUnknown)) {
        clause_.announcing = true;
        announced_ = CurveData{};
      }
      if (!clause_.announcing) {
        clause_.isCurve = true;
        clause_.items.push_back(Span{p.t0, p.t1});
      }
      if (p.direction) curveTarget().concave = p.direction;
      break;
    case Kw::CurveStart:
      clause_.announcing = true;
      announced_ = CurveData{};
      if (p.tangentCurve) announced_.tangency = 1;
      if (p.direction) announced_.tangency = static_cast<int>(*p.direction);
      break;
    case Kw::Radius:
    case Kw::Arc:
      setLabel(p.kw == Kw::Radius ? Label::Radius : Label::Arc, false, true, false);
      if (!clause_.announcing) clause_.isCurve = true;
      clause_.items.push_back(Span{p.t0, p.t1});
      break;
    case Kw::RadiusPoint:
      setLabel(Label::RadiusPoint, true, true, false);
      break;
    case Kw::Chord:
      setLabel(Label::Chord, true, true, false);
      if (!clause_.announcing) clause_.isCurve = true;
      break;
    case Kw::Delta:
      setLabel(Label::Delta, false, false, true);
      break;
    case Kw::Through:
      if (clause_.isCurve || clause_.announcing) setLabel(Label::Delta, false, false, true);
      break;
    case Kw::DegreeOfCurve:
      setLabel(Label::DegreeOfCurve, false, true, true);
      break;
    case Kw::TangentLength:
      setLabel(Label::TangentLength, false, true, false);
      break;
    case Kw::Radial:
      setLabel(Label::Radial, true, true, false);
      break;
    case Kw::Total:
      setLabel(Label::Total, false, true, false);
      break;
    default:
      curveSideKeyword(p);
      break;
  }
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

}  // namespace assembly

Assembled assemble(const Tokens& tokens) { return assembly::Assembler(tokens).run(); }

}  // namespace quorvel::deedtext
