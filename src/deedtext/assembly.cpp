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
  finishRoles(lotStart_, facts_.size(), false);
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
  switch (p.kind) {
    case PieceKind::Skip:
      markUsed(p);
      return;
    case PieceKind::Area:
      if (!lotArea_) {
        out_.statedAreas.push_back(StatedArea{p.number, p.areaUnit, t_[p.t0].start,
                                              t_[p.t1 - 1].start + t_[p.t1 - 1].len, p.moreOrLess, lot_});
        if (!out_.statedArea) out_.statedArea = out_.statedAreas.back();
      }
      lotArea_ = true;
      markUsed(p);
      return;
    case PieceKind::Keyword:
      markUsed(p);
      if (t_[p.t0].is(BlankLine)) {
        closeRef();
        noteMode_ = false;
        setLabel(Label::None, false, false, false);
      }
      keyword(p);
      return;
    default:
      data(p, next, wasAt);
      return;
  }
}

void Assembler::data(const Piece& p, const Piece* next, bool wasAt) {
  // A course after the note ("allowing for magnetic variation N 34° 58' E
  // 92.4 feet") ends it.
  if (noteMode_ && p.kind == PieceKind::Bearing && (p.bearing.ns == 'N' || p.bearing.ns == 'S') && p.bearing.ew)
    noteMode_ = false;
  if (noteMode_) {
    markUsed(p);
    return;
  }
  bool accepted = true;
  switch (p.kind) {
    case PieceKind::Station:
      // A station where a curve is announced is where that curve starts.
      if (clause_.announcing) {
        announced_.startStation = p.number;
      } else {
        clause_.stations.push_back(p.number);
      }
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
  clause_.reset();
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
  clause_.reset();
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
    ref_.call.lot = lot_;
    out_.calls.push_back(std::move(ref_.call));
  }
  ref_ = RefBuild{};
}

}  // namespace assembly

Assembled assemble(const Tokens& tokens) { return assembly::Assembler(tokens).run(); }

}  // namespace quorvel::deedtext
