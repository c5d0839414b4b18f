// What is no call data, explained so that it is not reported as unread:
// record references ("Book 475 Page 33"), dates, sizes in inches ("1/2\" iron
// rod"), counts ("five (5) courses"), ordinals, township and range, aliquot
// parts ("N1/2 SW1/4"), coordinates; and the numbers of a list of courses
// ("1.", "(2)", "3)"), stations ("530+38.69") and the stated area.
#include <cmath>

#include "core/units.h"
#include "deedtext/calls_match.h"

namespace quorvel::deedtext::calls {

namespace {

Piece piece(PieceKind kind, size_t i, size_t end) {
  Piece p;
  p.kind = kind;
  p.t0 = static_cast<uint32_t>(i);
  p.t1 = static_cast<uint32_t>(end);
  return p;
}

}  // namespace

std::optional<Piece> Matcher::matchMarker(size_t i) {
  if (!has(i)) return std::nullopt;
  size_t s = i;
  // A quote before a course's number in a quoted list: "\"2. Three hundred".
  if (mark(s, '"') && number(s + 1)) ++s;
  // A quoted number starts a course wherever it stands.
  const bool atLineStart = i == 0 || t[i].is(LineBefore) || mark(i - 1, ';') || mark(i - 1, ':') || s > i;
  const auto romanOrLetter = [&](size_t k) {
    return word(k) && (t[k].len == 1 || anyText(k, {"ii", "iii", "iv", "vi", "vii", "viii", "ix", "xi", "xii", "xiii",
                                                    "xiv", "xv", "xvi"}));
  };
  Piece it = piece(PieceKind::Keyword, i, i);
  it.kw = Kw::Thence;
  if (mark(s, '(')) {
    const bool listItem = ((integer(s + 1) && value(s + 1) <= 300) || romanOrLetter(s + 1)) && mark(s + 2, ')');
    if (!listItem) return std::nullopt;
    if (word(s + 1) && !atLineStart) {
      // "(R)", "(M)": record and measured marks after a call
      if (anyText(s + 1, {"r", "m", "d", "c", "p", "s", "rec", "meas", "calc"}))
        return piece(PieceKind::Skip, i, s + 3);
      return std::nullopt;
    }
    if (atLineStart || (s > 0 && (mark(s - 1, ',') || key(s - 1, Key::And)))) {
      it.t1 = static_cast<uint32_t>(s + 3);
      return it;
    }
    return std::nullopt;
  }
  if (!atLineStart) return std::nullopt;
  if ((integer(s) && value(s) <= 300) || romanOrLetter(s)) {
    size_t p = s + 1;
    // "1 ." and "3-": the point after a blank, a hyphen for the point.
    const bool spacedPoint = mark(p, '.') && !t.glued(p) && integer(s);
    const bool hyphen = mark(p, '-') && t.glued(p) && integer(s) && has(p + 1) && !t.glued(p + 1) && word(p + 1);
    if ((mark(p, ')') || (mark(p, '.') && integer(s)) || hyphen) && (t.glued(p) || spacedPoint) && has(p + 1) &&
        !t.glued(p + 1)) {
      it.t1 = static_cast<uint32_t>(p + 1);
      return it;
    }
  }
  if (anyText(s, {"course", "call"}) && integer(s + 1)) {
    size_t k = s + 2;
    if (mark(k, ':') || mark(k, '.') || mark(k, ')')) ++k;
    it.t1 = static_cast<uint32_t>(k);
    return it;
  }
  return std::nullopt;
}

std::optional<size_t> Matcher::matchSkip(size_t i) {
  if (!has(i)) return std::nullopt;
  if (number(i) || (word(i) && info(i).number >= 0)) {
    if (auto e = skipNumbers(i)) return e;
  }
  if (mark(i, '#') || mark(i, '$')) {
    if (number(i + 1)) {
      size_t k = i + 2;
      while (mark(k, '-') && number(k + 1)) k += 2;
      return k;
    }
  }
  if (!word(i)) return std::nullopt;
  const WordInfo& w = info(i);
  if (w.key != Key::The && w.dirForm == DirForm::None &&
      !(w.flags & (Month | Township | Range | Coordinate | Designator)))
    return std::nullopt;
  if (auto e = skipWords(i)) return e;
  if (auto e = skipDirectional(i)) return e;
  return skipDesignator(i);
}

// Counts, ordinals, sizes, areas, percentages and years.
std::optional<size_t> Matcher::skipNumbers(size_t i) {
  if (auto a = amount(i)) {
    size_t c = a->end;
    if (mark(c, '(') && number(c + 1) && mark(c + 2, ')')) c += 3;
    if (info(c).flags & Count) return c + 1;
  }
  if (!number(i)) return std::nullopt;
  // Ordinals: 1st, 2nd, 3rd, 4th ..., from the digits as written (the number
  // may be beyond any integer type).
  if (integer(i) && word(i + 1) && t.glued(i + 1)) {
    const std::string_view digits = t.text(i);
    const auto digitAt = [&](size_t fromEnd) {
      return digits.size() <= fromEnd ? 0 : digits[digits.size() - 1 - fromEnd] - '0';
    };
    const int last = digitAt(0), tens = digitAt(1);
    const char* want = tens == 1 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    if (text(i + 1, want)) {
      // "30th N.E.", "2nd Street NW": a street's quadrant, no bearing.
      size_t k = skipDot(i + 2);
      if (word(k) &&
          (info(k).dirForm == DirForm::Pair || (info(k).dirForm == DirForm::Letter && mark(k + 1, '.') && word(k + 2) &&
                                                t[k + 2].len == 1 && info(k + 2).dirForm == DirForm::Letter)))
        return skipDot(info(k).dirForm == DirForm::Pair ? k + 1 : k + 3);
      return i + 2;
    }
    if (text(i + 1, "d") && anyText(i + 2, {"nail", "nails", "spike", "spikes"})) return i + 2;  // 60d nail
  }
  auto a = amount(i, false);
  if (!a) return std::nullopt;
  // Sizes in inches: 1/2" iron rod, 24 inch oak.
  const size_t u = a->end;
  if (mark(u, '"') || (key(u, Key::Inches) &&
                       !(text(u, "in") && (key(u + 1, Key::The) || key(u + 1, Key::A) || key(u + 1, Key::An) ||
                                           key(u + 1, Key::Said) || key(u + 1, Key::All) || text(u + 1, "width")))))
    return skipDot(u + 1);
  if (key(u, Key::Square)) {
    const size_t k = skipDot(u + 1);
    if (auto lu = unitAt(k)) return lu->second;
    return k;
  }
  if (key(u, Key::Acres)) return skipDot(u + 1);
  if (mark(u, '%')) return u + 1;
  // Years after a date or "in".
  if (integer(i) && t[i].intDigits == 4 && value(i) >= 1600 && value(i) <= 2100 && !unitAt(i + 1) && i > 0 &&
      (mark(i - 1, ',') || key(i - 1, Key::In) || key(i - 1, Key::Of) || anyText(i - 1, {"year", "dated", "since"})))
    return i + 1;
  return std::nullopt;
}

std::optional<Piece> Matcher::matchStation(size_t i) {
  size_t k = i;
  const bool named = key(i, Key::Station);
  if (named) k = skipDot(i + 1);
  if (integer(k) && mark(k + 1, '+') && t.glued(k + 1) && number(k + 2) && t.glued(k + 2)) {
    Piece it = piece(PieceKind::Station, i, k + 3);
    it.number = value(k) * 100 + value(k + 2);
    return it;
  }
  if (named) return piece(PieceKind::Skip, i, k);
  return std::nullopt;
}

// Dates ("June 5, 1987"), township and range ("T. 3 S., R. 12 E.") and "the
// East 50 feet of Lot 7".
std::optional<size_t> Matcher::skipWords(size_t i) {
  const WordInfo& w = info(i);
  if (w.key == Key::The && info(i + 1).dirForm != DirForm::None && info(i + 1).dirForm != DirForm::Letter) {
    if (auto a = amount(i + 2)) {
      if (auto u = unitAt(a->end)) {
        if (key(u->second, Key::Of)) return u->second + 1;
      }
    }
  }
  if (w.flags & Month) {
    size_t k = skipDot(i + 1);
    if (integer(k) && value(k) >= 1 && value(k) <= 31) {
      ++k;
      if (anyText(k, {"st", "nd", "rd", "th"})) ++k;
      if (mark(k, ',')) ++k;
      if (integer(k) && t[k].intDigits == 4) return k + 1;
      return k;
    }
    if (integer(k) && t[k].intDigits == 4 && !text(i, "may")) return k + 1;
  }
  const bool township = (w.flags & Township) != 0;
  const bool range = (w.flags & Range) != 0;
  if (township || range) {
    size_t k = skipDot(i + 1);
    if (mark(k, '-') && t.glued(k)) ++k;
    if (integer(k) && value(k) < 200) {
      k = skipDot(k + 1);
      const WordInfo& d = info(k);
      const bool letterOk = township ? (d.dir == 'N' || d.dir == 'S') : (d.dir == 'E' || d.dir == 'W');
      if (word(k) && letterOk && (d.dirForm == DirForm::Letter || d.dirForm == DirForm::Word)) return skipDot(k + 1);
    }
  }
  if (w.flags & Coordinate) {
    size_t k = skipDot(i + 1);
    const bool sign = mark(k, '=') || mark(k, ':');
    if (sign) ++k;
    if (number(k) && (t[i].len > 2 || sign)) return k + 1;
  }
  return std::nullopt;
}

// Aliquot parts ("N1/2 SW1/4", "NE 1/4") and coordinates ("N=652,310.44",
// "N 652,310.44 E 2,105,332.10").
std::optional<size_t> Matcher::skipDirectional(size_t i) {
  const WordInfo& w = info(i);
  if (w.dirForm == DirForm::None || w.dirForm == DirForm::Adverb) return std::nullopt;
  size_t k = skipDot(i + 1);
  // "N. E." written with a period: the second letter too.
  if (w.dirForm == DirForm::Letter && word(k) && t[k].len == 1 && (info(k).dir == 'E' || info(k).dir == 'W'))
    k = skipDot(k + 1);
  if (number(k) && t[k].is(Fraction) && (std::fabs(value(k) - 0.5) < 1e-9 || std::fabs(value(k) - 0.25) < 1e-9))
    return k + 1;
  if (integer(k) && value(k) == 1 && mark(k + 1, '/') && integer(k + 2) && (value(k + 2) == 2 || value(k + 2) == 4)) {
    // Not the start of "N 1/2 E 100 feet".
    const WordInfo& n = info(k + 3);
    if (!(word(k + 3) && (n.dir == 'E' || n.dir == 'W') && lengthFollows(skipDot(k + 4)))) return k + 3;
  }
  size_t c = k;
  if (mark(c, '=') || mark(c, ':')) ++c;
  const bool coordinate = number(c) && (c != k || (value(c) >= 1000 && (t[c].is(Grouped) || t[c].is(Point)) &&
                                                   !mark(c + 1, '\'') && !mark(c + 1, kDegreeByte) && !unitAt(c + 1)));
  if (!coordinate || !(w.dir == 'N' || w.dir == 'E') || w.dirForm == DirForm::Pair) return std::nullopt;
  const size_t e = c + 1;
  size_t e2 = mark(e, ',') ? e + 1 : e;
  if (word(e2) && info(e2).dir == 'E' && info(e2).dirForm != DirForm::Pair) {
    size_t e3 = skipDot(e2 + 1);
    if (mark(e3, '=') || mark(e3, ':')) ++e3;
    if (number(e3)) return e3 + 1;
  }
  return e;
}

// A record reference, parcel or road number after its designator: "Book 475
// Page 33", "Lots 7, 8 and 9", "Instrument No. 12-345-678".
std::optional<size_t> Matcher::skipDesignator(size_t i) {
  const WordInfo& w = info(i);
  if (!(w.flags & Designator)) return std::nullopt;
  // Not "mile" as a unit after a number.
  if (i > 0 && number(i - 1) && w.isUnit) return std::nullopt;
  size_t k = skipDot(i + 1);
  if (text(k, "no") || key(k, Key::Number) || text(k, "nos")) k = skipDot(k + 1);
  if (mark(k, '#') || mark(k, ':')) ++k;
  // "said Section 52.40 feet": the number is a distance.
  if (number(k) && (unitAt(k + 1) || mark(k + 1, kDegreeByte))) return std::nullopt;
  // "Parcel A:", "LOT B." heading what follows: a letter for a name.
  const bool headed =
      mark(k + 1, ':') || mark(k + 1, '.') || mark(k + 1, ',') || (has(k + 1) && t[k + 1].is(LineBefore));
  if (word(k) && t[k].len == 1 && headed && !number(k + 2)) return k + 1;
  if (!(number(k) || (word(k) && t[k].len <= 2 && mark(k + 1, '-')))) return std::nullopt;
  ++k;
  // 12-345-678, 2-B, 1834A
  for (int steps = 0; steps < 8; ++steps) {
    if (!has(k) || !t.glued(k)) break;
    if (mark(k, '-') || mark(k, '/') || mark(k, '.')) {
      if (has(k + 1) && t.glued(k + 1) && (number(k + 1) || (word(k + 1) && t[k + 1].len <= 3))) {
        k += 2;
        continue;
      }
      break;
    }
    if (word(k) && t[k].len <= 2) {
      ++k;
      continue;
    }
    break;
  }
  // "Lots 7, 8 and 9"
  const std::string_view name = t.text(i);
  const bool plural = name.size() > 2 && (name.back() == 's' || name.back() == 'S');
  for (int steps = 0; steps < 10 && plural; ++steps) {
    if ((mark(k, ',') || key(k, Key::And) || mark(k, '&')) && integer(k + 1) && !unitAt(k + 2)) {
      k += 2;
      continue;
    }
    break;
  }
  return k;
}

// The part of an acre written in smaller units after the acres: "19 acres
// and 24 perches", "3 acres, 2 roods and 10 perches", "1 acre and 500
// square feet". A perch (rod, pole) of area is a square perch, 1/160 acre;
// a rood a quarter acre. They add to the area; they are no length.
size_t Matcher::smallerAreaUnits(size_t u, Piece& area) {
  if (std::string_view(area.areaUnit) != "acres") return u;
  for (int parts = 0; parts < 2; ++parts) {
    size_t k = mark(u, ',') ? u + 1 : u;
    if (key(k, Key::And)) ++k;
    if (k == u || !number(k)) return u;
    auto a = amount(k);
    if (!a || !std::isfinite(a->value)) return u;
    size_t e = a->end;
    double acres = 0;
    const bool square = key(e, Key::Square);
    if (square) e = skipDot(e + 1);
    auto lu = unitAt(e);
    if (anyText(e, {"rood", "roods"}) && !square) {
      acres = a->value / 4;
      e = skipDot(e + 1);
    } else if (lu && lu->first == LengthUnit::Rods) {
      acres = a->value / 160;
      e = lu->second;
    } else if (lu && square && lu->first == LengthUnit::Feet) {
      acres = a->value / kSquareFeetPerAcre;
      e = lu->second;
    } else {
      return u;
    }
    area.number += acres;
    u = e;
  }
  return u;
}

// "containing 0.85 acres, more or less", "AREA 31.025 AC.", "containing 493
// square feet": the area the deed states.
std::optional<Piece> Matcher::matchArea(size_t i) {
  if (!key(i, Key::Containing)) return std::nullopt;
  size_t k = i + 1;
  for (int steps = 0; steps < 4; ++steps) {
    if (key(k, Key::An) || key(k, Key::A) || key(k, Key::Of) || key(k, Key::About) || anyText(k, {"area", "by"})) {
      k = skipDot(k + 1);
      continue;
    }
    break;
  }
  auto a = amount(k);
  if (!a || !std::isfinite(a->value)) return std::nullopt;
  size_t u = a->end;
  const char* unit = "";
  if (key(u, Key::Acres)) {
    char buf[32];
    const std::string_view w = t.lower(u, buf);
    unit = w[0] == 'h' ? "hectares" : "acres";
    u = skipDot(u + 1);
  } else if (key(u, Key::Square)) {
    const size_t v = skipDot(u + 1);
    auto lu = unitAt(v);
    if (!lu) return std::nullopt;
    unit = lu->first == LengthUnit::Meters ? "square meters" : lu->first == LengthUnit::Feet ? "square feet" : "";
    if (!*unit) return std::nullopt;
    u = lu->second;
  } else {
    return std::nullopt;
  }
  Piece it = piece(PieceKind::Area, i, u);
  it.number = a->value;
  it.areaUnit = unit;
  u = smallerAreaUnits(u, it);
  it.t1 = static_cast<uint32_t>(u);
  // "(9,405 square feet)": the same area in another unit.
  if (mark(u, '(') && number(u + 1)) {
    size_t q = u + 2;
    if (key(q, Key::Square))
      q = unitAt(skipDot(q + 1)) ? unitAt(skipDot(q + 1))->second : q;
    else if (key(q, Key::Acres))
      q = skipDot(q + 1);
    if (q > u + 2 && mark(q, ')')) {
      u = q + 1;
      it.t1 = static_cast<uint32_t>(u);
    }
  }
  // ", more or less" belongs to the area, not to the call before it.
  size_t m = mark(u, ',') ? u + 1 : u;
  if (key(m, Key::More) && key(m + 1, Key::Or) && key(m + 2, Key::Less)) {
    it.t1 = static_cast<uint32_t>(m + 3);
    it.moreOrLess = true;
  }
  return it;
}

}  // namespace quorvel::deedtext::calls
