// The calls stage's reader: at each token, the matchers in turn, the first
// that reads a piece wins and the reader moves past it.
#include "deedtext/calls.h"

#include "deedtext/calls_match.h"

namespace quorvel::deedtext {

struct CallPieces::Impl {
  explicit Impl(const Tokens& t) : m(t) {}
  calls::Matcher m;
  size_t i = 0;

  std::optional<Piece> at(size_t k);
  static Piece skip(size_t k, size_t e) {
    Piece s;
    s.kind = PieceKind::Skip;
    s.t0 = static_cast<uint32_t>(k);
    s.t1 = static_cast<uint32_t>(e);
    return s;
  }
};

std::optional<Piece> CallPieces::Impl::at(size_t k) {
  // A mark starts a list's number, a skip or a keyword only; a number no
  // keyword, reference or azimuth.
  const TokKind kind = m.t[k].kind;
  if (kind == TokKind::Garbled) return std::nullopt;
  if (kind == TokKind::Mark) {
    if (auto p = m.matchMarker(k)) return p;
    if (auto e = m.matchSkip(k); e && *e > k) return skip(k, *e);
    return m.matchKeyword(k);
  }
  if (kind == TokKind::Number) {
    if (auto p = m.matchMarker(k)) return p;
    if (auto e = m.matchSkip(k); e && *e > k) return skip(k, *e);
    if (auto p = m.matchStation(k)) return p;
    if (auto p = m.matchBearing(k)) return p;
    if (auto p = m.matchAngle(k)) return p;
    return m.matchLength(k);
  }
  if (auto p = m.matchMarker(k)) return p;
  if (auto p = m.matchArea(k)) return p;
  if (auto e = m.matchSkip(k); e && *e > k) return skip(k, *e);
  if (auto p = m.matchStation(k)) return p;
  if (auto p = m.matchDeflection(k)) return p;
  if (auto p = m.matchAzimuth(k)) return p;
  // "Northwest 05 degrees": a quadrant word is a bearing before it is a
  // general direction.
  if (m.word(k) && m.info(k).dirForm == DirForm::Pair && m.t[k].len > 3) {
    if (auto p = m.matchBearing(k)) return p;
  }
  if (auto p = m.matchKeyword(k)) return p;
  if (auto p = m.matchBearing(k)) return p;
  if (auto p = m.matchAngle(k)) return p;
  return m.matchLength(k);
}

CallPieces::CallPieces(const Tokens& tokens) : impl_(std::make_unique<Impl>(tokens)) {}
CallPieces::~CallPieces() = default;

std::optional<Piece> CallPieces::next() {
  Impl& d = *impl_;
  while (d.i < d.m.t.size()) {
    ++d.m.work;
    std::optional<Piece> p = d.at(d.i);
    if (p && p->t1 > d.i) {
      d.i = p->t1;
      return p;
    }
    ++d.i;
  }
  return std::nullopt;
}

uint64_t CallPieces::work() const { return impl_->m.work; }

std::vector<Piece> readPieces(const Tokens& tokens) {
  std::vector<Piece> out;
  CallPieces pieces(tokens);
  while (auto p = pieces.next()) out.push_back(std::move(*p));
  return out;
}

}  // namespace quorvel::deedtext
