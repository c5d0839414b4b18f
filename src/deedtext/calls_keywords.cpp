// Keywords: the words and marks that open, join and close calls, describe
// curves, introduce references and notes.
#include "deedtext/calls_match.h"

namespace quorvel::deedtext::calls {

namespace {

// The keys a keyword may start with.
bool startsKeyword(Key k) {
  switch (k) {
    case Key::Thence:
    case Key::Running:
    case Key::Azimuth:
    case Key::True:
    case Key::Actual:
    case Key::Point:
    case Key::Place:
    case Key::Pob:
    case Key::Tpob:
    case Key::Beginning:
    case Key::The:
    case Key::Pc:
    case Key::End:
    case Key::Start:
    case Key::Commencing:
    case Key::Prc:
    case Key::Pt:
    case Key::Same:
    case Key::Said:
    case Key::Curve:
    case Key::Arc:
    case Key::Radius:
    case Key::Center:
    case Key::Chord:
    case Key::ChordLabel:
    case Key::Long:
    case Key::Central:
    case Key::Delta:
    case Key::Through:
    case Key::Angle:
    case Key::NonTangent:
    case Key::Tangent:
    case Key::Left:
    case Key::Right:
    case Key::Concave:
    case Key::Radial:
    case Key::Bearing:
    case Key::Witness:
    case Key::Bears:
    case Key::From:
    case Key::Whence:
    case Key::Witnessed:
    case Key::At:
    case Key::Following:
    case Key::Courses:
    case Key::Total:
    case Key::In:
    case Key::More:
    case Key::About:
    case Key::Variation:
    case Key::Basis:
    case Key::Bearings:
    case Key::Magnetic:
    case Key::A:
      return true;
    default:
      return false;
  }
}

Piece keyword(size_t i, Kw k, size_t end) {
  Piece p;
  p.kind = PieceKind::Keyword;
  p.kw = k;
  p.t0 = static_cast<uint32_t>(i);
  p.t1 = static_cast<uint32_t>(end);
  return p;
}

}  // namespace

std::optional<Piece> Matcher::symbolKeyword(size_t i) {
  switch (t[i].entry) {
    case ';':
      return keyword(i, Kw::Semicolon, i + 1);
    case ',':
      return keyword(i, Kw::Comma, i + 1);
    case '(':
    case '[':
      return keyword(i, Kw::ParenOpen, i + 1);
    case ')':
    case ']':
      return keyword(i, Kw::ParenClose, i + 1);
    case '.': {
      const bool abbrev = i > 0 && word(i - 1) && t.glued(i) &&
                          (t[i - 1].len <= 2 ||
                           anyText(i - 1, {"deg", "min", "sec", "chs", "ft",  "approx", "vol", "sta", "inst", "doc",
                                           "etc", "rds", "vrs", "lks", "yds", "per",    "cor", "sec", "blk",  "beg"}));
      if (!has(i + 1) || t[i + 1].is(BlankLine) || (t[i + 1].is(LineBefore) && !abbrev) ||
          (!abbrev && !t.glued(i + 1) && word(i + 1) && t[i + 1].is(Capital)))
        return keyword(i, Kw::SentenceEnd, i + 1);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<Piece> Matcher::pobKeyword(size_t i) {
  const Key first = info(i).key;
  const bool candidate = first == Key::True || first == Key::Actual || first == Key::Point || first == Key::Place ||
                         first == Key::Pob || first == Key::Tpob || first == Key::Beginning || first == Key::The ||
                         (t[i].len == 1 && (text(i, "t") || text(i, "p")));
  if (!candidate) return std::nullopt;
  size_t k = i;
  const bool isTrue = key(i, Key::True) || key(i, Key::Actual);
  if (isTrue) ++k;
  if ((key(k, Key::Point) || key(k, Key::Place)) && key(k + 1, Key::Of) && key(k + 2, Key::Beginning))
    return keyword(i, isTrue ? Kw::TruePob : Kw::Pob, k + 3);
  if (key(k, Key::Pob)) return keyword(i, isTrue ? Kw::TruePob : Kw::Pob, skipDot(k + 1));
  if (key(i, Key::Tpob)) return keyword(i, Kw::TruePob, skipDot(i + 1));
  // P.O.B., T.P.O.B. and P.O.C.
  size_t m = i;
  bool tp = false;
  if (text(i, "t") && mark(i + 1, '.')) {
    tp = true;
    m = i + 2;
  }
  if (text(m, "p") && mark(m + 1, '.') && text(m + 2, "o") && mark(m + 3, '.')) {
    if (text(m + 4, "b")) return keyword(i, tp ? Kw::TruePob : Kw::Pob, skipDot(m + 5));
    if (text(m + 4, "c")) return keyword(i, Kw::Commencing, skipDot(m + 5));
  }
  if (key(i, Key::Beginning) && text(i + 1, "corner")) return keyword(i, Kw::Pob, i + 2);
  // "to the beginning", "TO BEG."
  if (key(i, Key::The) && key(i + 1, Key::Beginning) && !key(i + 2, Key::Of) && i > 0 &&
      (key(i - 1, Key::To) || key(i - 1, Key::At)))
    return keyword(i, Kw::Pob, i + 2);
  if (key(i, Key::Beginning) && i > 0 && key(i - 1, Key::To) && !key(i + 1, Key::Of))
    return keyword(i, Kw::Pob, skipDot(i + 1));
  return std::nullopt;
}

// "a point of non-tangency with a 2,260.00-foot radius curve": the next
// call's curve; "the point of tangency": a curve's end.
std::optional<Piece> Matcher::tangencyKeyword(size_t i) {
  size_t q = i + 2;
  const bool non = key(q, Key::Non) || key(q, Key::NonTangent);
  if (key(q, Key::Non)) q += mark(q + 1, '-') ? 2 : 1;
  if (!(key(q, Key::Tangency) || key(q, Key::Tangent) || key(q, Key::NonTangent))) return std::nullopt;
  if (!key(q + 1, Key::With)) return keyword(i, Kw::CurveEnd, q + 1);
  Piece p = keyword(i, Kw::CurveStart, q + 2);
  p.direction = non ? 2 : 1;  // the tangency announced
  return p;
}

std::optional<Piece> Matcher::curveKeyword(size_t i) {
  const WordInfo& w = info(i);
  const bool opener = w.key == Key::Beginning || w.key == Key::Point || w.key == Key::Pc || w.key == Key::End ||
                      w.key == Key::Start || w.key == Key::Commencing;
  const bool pc = text(i, "p") && mark(i + 1, '.') && text(i + 2, "c");
  if (opener || pc) {
    size_t k = pc ? skipDot(i + 3) : skipDot(i + 1);
    if (key(k, Key::Of) || key(k, Key::On)) {
      ++k;
      bool tangentCurve = false;
      for (int steps = 0; steps < 6; ++steps) {
        const Key fk = info(k).key;
        if (fk == Key::Reverse || fk == Key::Compound) tangentCurve = true;
        if (fk == Key::A || fk == Key::An || fk == Key::The || fk == Key::Said || fk == Key::Tangent ||
            fk == Key::Reverse || fk == Key::Compound || fk == Key::Non || fk == Key::NonTangent || fk == Key::Arc ||
            fk == Key::Of || mark(k, '-') || anyText(k, {"circular", "horizontal", "simple"})) {
          ++k;
          continue;
        }
        break;
      }
      if (key(k, Key::Curve) || key(k, Key::Curvature)) {
        Piece p = keyword(i, w.key == Key::End ? Kw::CurveEnd : Kw::CurveStart, k + 1);
        p.tangentCurve = tangentCurve;
        return p;
      }
    }
    if (w.key == Key::Point && key(i + 1, Key::Of)) {
      if (auto p = tangencyKeyword(i)) return p;
    }
  }
  if (w.key == Key::Prc) {
    Piece p = keyword(i, Kw::CurveStart, skipDot(i + 1));
    p.tangentCurve = true;
    return p;
  }
  // "PT": the point of tangency (a lower-case "pt." is a point).
  if (w.key == Key::Pt && t[i].is(AllCapitals)) return keyword(i, Kw::CurveEnd, skipDot(i + 1));
  return std::nullopt;
}

// Words of a curve's data: radius, arc, chord, delta, the side, tangency.
std::optional<Piece> Matcher::curveDataKeyword(size_t i) {
  const Key k = info(i).key;
  const bool labelled =
      mark(i + 1, '=') || mark(i + 1, ':') || (mark(i + 1, '.') && (mark(i + 2, '=') || mark(i + 2, ':')));
  switch (k) {
    case Key::Curve:
      return curvingKeyword(i);
    case Key::Arc:
      return keyword(i, Kw::Arc, key(i + 1, Key::Length) || key(i + 1, Key::Distance) ? i + 2 : i + 1);
    case Key::Radius:
      if (key(i + 1, Key::Point) || key(i + 1, Key::Center)) return keyword(i, Kw::RadiusPoint, i + 2);
      return keyword(i, Kw::Radius, skipDot(i + 1));
    case Key::Center:
      if (key(i + 1, Key::Of) || key(i + 1, Key::Point) || key(i + 1, Key::Bears))
        return keyword(i, Kw::RadiusPoint, i + 1);
      return std::nullopt;
    case Key::Chord:
      if (anyText(i + 1, {"definition", "basis"})) return keyword(i, Kw::ChordDefinition, i + 2);
      return keyword(i, Kw::Chord, i + 1);
    case Key::ChordLabel:
      return labelled ? std::optional<Piece>(keyword(i, Kw::Chord, i + 1)) : std::nullopt;
    case Key::Long:
      return key(i + 1, Key::Chord) ? std::optional<Piece>(keyword(i, Kw::Chord, i + 2)) : std::nullopt;
    case Key::Central:
      return key(i + 1, Key::Angle) ? std::optional<Piece>(keyword(i, Kw::Delta, i + 2)) : std::nullopt;
    case Key::Delta:
      return keyword(i, Kw::Delta, key(i + 1, Key::Angle) ? i + 2 : i + 1);
    case Key::Through:
      return keyword(i, Kw::Through, i + 1);
    case Key::Angle:
      if (i > 0 && (key(i - 1, Key::An) || key(i - 1, Key::A) || key(i - 1, Key::The)))
        return keyword(i, Kw::Through, i + 1);
      return std::nullopt;
    case Key::NonTangent:
      return keyword(i, Kw::NonTangent, i + 1);
    case Key::Tangent:
      return tangentKeyword(i);
    case Key::Left:
    case Key::Right:
      return sideKeyword(i);
    case Key::Concave:
      return concaveKeyword(i);
    case Key::Radial:
      return keyword(i, Kw::Radial,
                     key(i + 1, Key::Bearing) || key(i + 1, Key::To) || text(i + 1, "line") ? i + 2 : i + 1);
    default:
      break;
  }
  return curveLabel(i, labelled);
}

// "degree of curve", curve table labels (R = 500.00, L = 109.08, D =
// 12°30'00", T = 54.8) and "to R" / "to L" for the side in an abstract's
// shorthand.
std::optional<Piece> Matcher::curveLabel(size_t i, bool labelled) {
  if (text(i, "degree") && key(i + 1, Key::Of) && (key(i + 2, Key::Curve) || key(i + 2, Key::Curvature)))
    return keyword(i, Kw::DegreeOfCurve, i + 3);
  if (labelled && anyText(i, {"r", "l", "a", "c", "t", "d", "al"})) {
    if (text(i, "r")) return keyword(i, Kw::Radius, i + 2);
    if (text(i, "c")) return keyword(i, Kw::Chord, i + 2);
    if (text(i, "t")) return keyword(i, Kw::TangentLength, i + 2);
    if (text(i, "d")) return keyword(i, Kw::Delta, i + 2);
    return keyword(i, Kw::Arc, i + 2);
  }
  if ((text(i, "r") || text(i, "l")) && i > 0 && key(i - 1, Key::To) && i > 1 && key(i - 2, Key::Curve))
    return keyword(i, text(i, "r") ? Kw::Right : Kw::Left, skipDot(i + 1));
  return std::nullopt;
}

// "curving", and "a line curving toward the west": concave to the west.
std::optional<Piece> Matcher::curvingKeyword(size_t i) {
  Piece p = keyword(i, Kw::Curve, i + 1);
  size_t q = i + 1;
  if (anyText(q, {"toward", "towards"})) {
    ++q;
    if (key(q, Key::The)) ++q;
    const WordInfo& d = info(q);
    if (word(q) && (d.dirForm == DirForm::Word || d.dirForm == DirForm::Pair)) {
      p.direction = d.azimuth;
      p.t1 = static_cast<uint32_t>(q + 1);
    }
  }
  return p;
}

std::optional<Piece> Matcher::tangentKeyword(size_t i) {
  if (key(i + 1, Key::Length) || key(i + 1, Key::Distance)) return keyword(i, Kw::TangentLength, i + 2);
  // "tangent to said curve": about the course, not a curve of its own
  if (key(i + 1, Key::To) || key(i + 1, Key::With)) {
    size_t k = i + 2;
    while (k < i + 6 &&
           (key(k, Key::The) || key(k, Key::Said) || key(k, Key::A) || key(k, Key::An) ||
            anyText(k, {"last", "preceding", "previous", "above", "described", "aforesaid", "last-described"})))
      ++k;
    if (key(k, Key::Curve) || key(k, Key::Arc) || anyText(k, {"course", "line"}))
      return keyword(i, Kw::TangentTo, k + 1);
  }
  if (i >= 2 && mark(i - 1, '-') && (key(i - 2, Key::Non) || key(i - 2, Key::Not)))
    return keyword(i, Kw::NonTangent, i + 1);
  if (i >= 1 && (key(i - 1, Key::Non) || key(i - 1, Key::Not))) return keyword(i, Kw::NonTangent, i + 1);
  return keyword(i, Kw::Tangent, i + 1);
}

std::optional<Piece> Matcher::sideKeyword(size_t i) {
  if (mark(i + 1, '-') && key(i + 2, Key::Of)) return std::nullopt;  // right-of-way
  if (key(i + 1, Key::Of) && anyText(i + 2, {"way", "ways"})) return std::nullopt;
  if (anyText(i + 1, {"bank", "hand", "side"}) && !key(i + 2, Key::Curve)) return std::nullopt;
  return keyword(i, key(i, Key::Right) ? Kw::Right : Kw::Left, i + 1);
}

std::optional<Piece> Matcher::concaveKeyword(size_t i) {
  size_t k = i + 1;
  for (int steps = 0; steps < 3; ++steps) {
    if (key(k, Key::To) || key(k, Key::The) || key(k, Key::In) || key(k, Key::A) || key(k, Key::On) ||
        anyText(k, {"toward", "towards", "direction"})) {
      ++k;
      continue;
    }
    break;
  }
  Piece p = keyword(i, Kw::Concave, i + 1);
  const WordInfo& d = info(k);
  if (word(k) && d.dirForm != DirForm::None && d.dirForm != DirForm::Letter) {
    p.direction = d.azimuth;
    p.t1 = static_cast<uint32_t>(k + 1);
  } else if (word(k) && mark(k + 1, '-') && word(k + 2)) {
    // "concave to the north-east"
    char a[32], b[32];
    const std::string both = std::string(t.lower(k, a)) + std::string(t.lower(k + 2, b));
    const WordInfo& c = lexiconInfo(lookUpWord(both));
    if (c.dirForm != DirForm::None) {
      p.direction = c.azimuth;
      p.t1 = static_cast<uint32_t>(k + 3);
    }
  }
  return p;
}

// "from which the radius point bears": a curve's radial bearing, no
// reference.
bool Matcher::radiusFollows(size_t i) {
  if (key(i, Key::The) || key(i, Key::Said)) ++i;
  return key(i, Key::Radius) || key(i, Key::Center);
}

// Words of references, totals, notes and general directions.
std::optional<Piece> Matcher::referenceKeyword(size_t i) {
  const WordInfo& w = info(i);
  switch (w.key) {
    case Key::Bearing:
    case Key::Witness:
      if (anyText(i + 1, {"tree", "trees", "corner", "post", "stone"})) return keyword(i, Kw::FromWhich, i + 2);
      // "the monument bears N 10 W", not "assumed bearing, along the line".
      if (w.key == Key::Bearing && (number(i + 1) || info(i + 1).dirForm == DirForm::Word ||
                                    info(i + 1).dirForm == DirForm::Letter || info(i + 1).dirForm == DirForm::Pair))
        return keyword(i, Kw::Bears, i + 1);
      return std::nullopt;
    case Key::Bears:
      return keyword(i, Kw::Bears, i + 1);
    case Key::From:
      if (!key(i + 1, Key::Which) && !key(i + 1, Key::Whence)) return std::nullopt;
      return radiusFollows(i + 2) ? std::nullopt : std::optional<Piece>(keyword(i, Kw::FromWhich, i + 2));
    case Key::Whence:
      return radiusFollows(i + 1) ? std::nullopt : std::optional<Piece>(keyword(i, Kw::FromWhich, i + 1));
    case Key::Witnessed:
      return key(i + 1, Key::By) ? std::optional<Piece>(keyword(i, Kw::FromWhich, i + 2)) : std::nullopt;
    case Key::At:
      return keyword(i, Kw::At, i + 1);
    case Key::Following:
    case Key::Courses:
      return keyword(i, Kw::Intro, i + 1);
    case Key::Total:
      return keyword(i, Kw::Total, i + 1);
    case Key::In:
      return key(i + 1, Key::All) ? std::optional<Piece>(keyword(i, Kw::Total, i + 2)) : std::nullopt;
    case Key::More:
      if (key(i + 1, Key::Or) && key(i + 2, Key::Less)) return keyword(i, Kw::MoreOrLess, i + 3);
      return std::nullopt;
    case Key::About:
      return keyword(i, Kw::MoreOrLess, skipDot(i + 1));
    default:
      break;
  }
  if (anyText(i, {"bt", "wt", "wc"})) return keyword(i, Kw::FromWhich, skipDot(i + 1));
  if ((text(i, "b") || text(i, "w")) && mark(i + 1, '.') && anyText(i + 2, {"t", "c"}))
    return keyword(i, Kw::FromWhich, skipDot(i + 3));
  return noteKeyword(i);
}

std::optional<Piece> Matcher::noteKeyword(size_t i) {
  const WordInfo& w = info(i);
  if (w.key == Key::Variation) return keyword(i, Kw::Note, i + 1);
  if (w.key == Key::Basis && key(i + 1, Key::Of) && (key(i + 2, Key::Bearing) || key(i + 2, Key::Bearings)))
    return keyword(i, Kw::Note, i + 3);
  if (w.key == Key::Bearings) {
    for (size_t k = i + 1; k <= i + 3; ++k) {
      if (anyText(k, {"based", "refer", "referred", "referenced", "relative", "grid", "magnetic", "assumed", "derived",
                      "oriented", "shown"}))
        return keyword(i, Kw::Note, i + 1);
    }
  }
  if (w.key == Key::Magnetic &&
      (key(i + 1, Key::Bearings) || key(i + 1, Key::Bearing) || anyText(i + 1, {"north", "meridian"})))
    return keyword(i, Kw::Note, i + 1);
  if (w.dirForm == DirForm::Adverb) {
    Piece p = keyword(i, Kw::Direction, i + 1);
    p.direction = w.azimuth;
    return p;
  }
  // "north-easterly"
  if (w.dirForm == DirForm::Word && (w.dir == 'N' || w.dir == 'S') && mark(i + 1, '-') && word(i + 2)) {
    char a[32], b[32];
    const WordInfo& c = lexiconInfo(lookUpWord(std::string(t.lower(i, a)) + std::string(t.lower(i + 2, b))));
    if (c.dirForm == DirForm::Adverb) {
      Piece p = keyword(i, Kw::Direction, i + 3);
      p.direction = c.azimuth;
      return p;
    }
  }
  return std::nullopt;
}

// "TIIENCE", "Themce", "Thencb": the word that joins calls, as a recogniser
// damages it (one lookalike edit away).
bool Matcher::damagedThence(size_t i) {
  if (!word(i) || t[i].entry != 0 || t[i].len < 5 || t[i].len > 8 || (t.text(i)[0] | 0x20) != 't') return false;
  char buf[32];
  return lookalikeDistance(t.lower(i, buf), "thence") <= 1.0;
}

// "by azimuths measured clockwise from true South": the angles without
// quadrant letters that follow are azimuths from south (or north).
std::optional<Piece> Matcher::azimuthBasis(size_t i) {
  for (size_t k = i + 1; k < i + 12 && has(k); ++k) {
    if (mark(k, ';') || mark(k, '.') || number(k)) return std::nullopt;
    if (!key(k, Key::From)) continue;
    size_t d = k + 1;
    if (key(d, Key::True) || key(d, Key::The)) ++d;
    const WordInfo& w = info(d);
    if (!(word(d) && w.dirForm == DirForm::Word && (w.dir == 'N' || w.dir == 'S'))) return std::nullopt;
    Piece p = keyword(i, Kw::Azimuths, d + 1);
    p.direction = w.dir == 'S' ? 180.0 : 0.0;
    return p;
  }
  return std::nullopt;
}

std::optional<Piece> Matcher::matchKeyword(size_t i) {
  if (!has(i)) return std::nullopt;
  if (t[i].kind == TokKind::Mark) return symbolKeyword(i);
  if (!word(i)) return std::nullopt;
  const WordInfo& w = info(i);
  const Key k = w.key;
  // Most words are no keyword: only the keys below, directions, marks
  // ("degree of curve"), short words (curve labels, P.O.B., B.T.) and a
  // damaged "thence" need a closer look.
  if (!startsKeyword(k) && w.dirForm == DirForm::None && !w.mark && t[i].len > 2)
    return damagedThence(i) ? std::optional<Piece>(keyword(i, Kw::Thence, skipDot(i + 1))) : std::nullopt;
  if (k == Key::Azimuth) return azimuthBasis(i);
  // "Stony Run", "Mill Run": a stream's name, not "run N 10 E".
  const bool streamName = k == Key::Running && t[i].is(Capital) && !t[i].is(AllCapitals) && i > 0 && t.isWord(i - 1) &&
                          t[i - 1].is(Capital) && info(i - 1).key == Key::None;
  if (k == Key::Thence || (k == Key::Running && !streamName) || damagedThence(i))
    return keyword(i, Kw::Thence, skipDot(i + 1));
  if (auto p = pobKeyword(i)) return p;
  if (auto p = curveKeyword(i)) return p;
  if (k == Key::Beginning) return keyword(i, Kw::Beginning, skipDot(i + 1));
  if (k == Key::Commencing) return keyword(i, Kw::Commencing, skipDot(i + 1));
  if (auto p = sameKeyword(i)) return p;
  if (auto p = curveDataKeyword(i)) return p;
  return referenceKeyword(i);
}

// "the same course", "continuing on said bearing", "the same number of poles".
std::optional<Piece> Matcher::sameKeyword(size_t i) {
  const Key k = info(i).key;
  if (k != Key::Same && k != Key::Said) return std::nullopt;
  const bool courseWord = anyText(i + 1, {"course", "courses"}) || key(i + 1, Key::Bearing);
  if (k == Key::Same && (courseWord || anyText(i + 1, {"direction", "line"}))) return keyword(i, Kw::SameCourse, i + 2);
  if (k == Key::Said && courseWord && i > 0 &&
      (key(i - 1, Key::On) || key(i - 1, Key::Along) || key(i - 1, Key::With) ||
       anyText(i - 1, {"upon", "continuing"})))
    return keyword(i, Kw::SameCourse, i + 2);
  if (k == Key::Same && key(i + 1, Key::Number) && key(i + 2, Key::Of)) {
    Piece p = keyword(i, Kw::SameDistance, i + 3);
    if (auto u = unitAt(i + 3)) {
      p.sameUnit = u->first;
      p.t1 = static_cast<uint32_t>(u->second);
    }
    return p;
  }
  if (k == Key::Same && key(i + 1, Key::Distance)) return keyword(i, Kw::SameDistance, i + 2);
  return std::nullopt;
}

}  // namespace quorvel::deedtext::calls
