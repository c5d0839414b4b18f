// Bearings of every family: quadrant bearings ("N 45°30' E", "North 45
// degrees East", "N45-30-15E", "S. 41 E."), cardinal courses ("North 350
// feet", "due West"), compass points ("North West", "north by east"), quadrant
// words before the angle ("Northwest 05 degrees"), turned angles and azimuths.
#include <algorithm>

#include "deedtext/angles.h"
#include "deedtext/calls_match.h"
#include "deedtext/cleanup.h"

namespace quorvel::deedtext::calls {

namespace {

Piece bearingPiece(size_t i) {
  Piece p;
  p.kind = PieceKind::Bearing;
  p.t0 = static_cast<uint32_t>(i);
  return p;
}

Piece& finish(Piece& p, size_t end, std::vector<std::string>& doubts) {
  p.t1 = static_cast<uint32_t>(end);
  p.doubts = std::move(doubts);
  return p;
}

bool anyMarkOf(const AngleParts& parts, bool withDamage) {
  for (const AnglePart& p : parts) {
    if (p.mark == 'D' || p.mark == 'M' || p.mark == 'S') return true;
    if (withDamage && (p.mark == 'Q' || p.mark == 'H')) return true;
  }
  return false;
}

bool allZero(const AngleParts& parts) {
  for (const AnglePart& p : parts) {
    if (p.value != 0) return false;
  }
  return true;
}

}  // namespace

// Lookalikes: v for w, "vo" or "vv" for w, "ii" or "li" for h, c for e, a
// for o, u for o, m for n.
double lookalikeDistance(std::string_view a, std::string_view b) {
  const size_t n = a.size(), m = b.size();
  if (n > 8 || m > 8) return 99;
  double d[9][9];
  for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<double>(i);
  for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<double>(j);
  const auto alike = [](char x, char y) {
    return (x == 'v' && y == 'w') || (x == 'c' && y == 'e') || (x == 'a' && y == 'o') || (x == 'o' && y == 'a') ||
           (x == 'u' && y == 'o') || (x == 'n' && y == 'h') || (x == 'm' && y == 'n');
  };
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      const double sub = a[i - 1] == b[j - 1] ? 0 : alike(a[i - 1], b[j - 1]) ? 0.5 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + sub});
      // "vo" or "vv" read for w, "ii" or "li" for h
      const bool pairForW = b[j - 1] == 'w' && i >= 2 && a[i - 2] == 'v' && (a[i - 1] == 'o' || a[i - 1] == 'v');
      const bool pairForH = b[j - 1] == 'h' && i >= 2 && (a[i - 2] == 'i' || a[i - 2] == 'l') && a[i - 1] == 'i';
      if (pairForW || pairForH) d[i][j] = std::min(d[i][j], d[i - 2][j - 1] + 0.5);
    }
  }
  return d[n][m];
}

// A cardinal word the recogniser damaged ("Sauth", "Rast", "Voest", "rest"):
// the one cardinal within one edit of it, or 0. Only words the reader does
// not know: "rest" may be West, "east" is East already.
char Matcher::damagedCardinal(size_t k, bool eastWestOnly, std::vector<std::string>& doubts) {
  if (!word(k) || t[k].len < 4 || t[k].len > 6 || t[k].entry != 0) return 0;
  char buf[32];
  const std::string_view w = t.lower(k, buf);
  static const struct {
    const char* word;
    char dir;
  } kCardinals[] = {{"north", 'N'}, {"south", 'S'}, {"east", 'E'}, {"west", 'W'}};
  char found = 0;
  int count = 0;
  for (const auto& c : kCardinals) {
    if (eastWestOnly && (c.dir == 'N' || c.dir == 'S')) continue;
    if (lookalikeDistance(w, c.word) <= 1.0) {
      found = c.dir;
      ++count;
    }
  }
  if (count != 1) return 0;
  const char* name = found == 'N' ? "North" : found == 'S' ? "South" : found == 'E' ? "East" : "West";
  doubts.push_back("read \"" + cleanToUtf8(t.text(k)) + "\" as " + name);
  return found;
}

std::optional<std::pair<char, size_t>> Matcher::ewAt(size_t k, std::vector<std::string>& doubts, bool allowDamage) {
  if (!has(k)) return std::nullopt;
  if (word(k)) {
    const WordInfo& w = info(k);
    if ((w.dirForm == DirForm::Letter || w.dirForm == DirForm::Word) && (w.dir == 'E' || w.dir == 'W'))
      return std::make_pair(w.dir, skipDot(k + 1));
    if (allowDamage && text(k, "f") && t[k].is(Capital)) {
      doubts.push_back("'F' read as E");
      return std::make_pair('E', skipDot(k + 1));
    }
    // "38 IE": the minute mark read as I before East.
    if (allowDamage && t[k].len == 2 && anyText(k, {"ie", "iw", "le", "lw"})) {
      const char d = static_cast<char>(t.text(k)[1] & ~0x20);
      doubts.push_back("read \"" + cleanToUtf8(t.text(k)) + "\" as '" + std::string(1, d));
      return std::make_pair(d, skipDot(k + 1));
    }
    if (allowDamage) {
      if (const char d = damagedCardinal(k, true, doubts)) return std::make_pair(d, skipDot(k + 1));
      // "Eo~t~o": a capital E or W and what the recogniser left of the word.
      const std::string_view left = t.text(k);
      if (t[k].entry == 0 && t[k].len <= 2 && (left[0] == 'E' || left[0] == 'W') && has(k + 1) && t.glued(k + 1) &&
          t[k + 1].kind == TokKind::Mark) {
        doubts.push_back("read \"" + cleanToUtf8(left) + "\" as " + (left[0] == 'E' ? "East" : "West"));
        return std::make_pair(left[0], k + 1);
      }
    }
  }
  if (allowDamage && integer(k) && t.text(k) == "9" && t.glued(k)) {
    doubts.push_back("'9' read as E");
    return std::make_pair('E', k + 1);
  }
  return std::nullopt;
}

// Whether a cardinal word at i (its bearing ending at k) is a course's
// direction rather than "the North line" or "North Carolina".
bool Matcher::cardinalContext(size_t i, size_t k, bool letter, bool due) {
  if (due || lengthFollows(k)) return true;
  if (word(k) && (info(k).flags & NoCourseAfter)) return false;
  // "a chord bearing of South", "CHD BRG W": a due bearing named as one.
  const Key pk = i > 0 ? info(i - 1).key : Key::None;
  if (pk == Key::Bearing || pk == Key::Bears || (pk == Key::Of && i >= 2 && key(i - 2, Key::Bearing))) return true;
  if (letter) return false;
  if (i == 0) return true;
  if (mark(i - 1, ';') || mark(i - 1, ',') || mark(i - 1, ':') || mark(i - 1, ')')) return true;
  if (pk == Key::Thence || pk == Key::Running || pk == Key::And || pk == Key::Deflect) return true;
  return anyText(i - 1, {"continuing", "continue", "course", "go", "going", "extending"});
}

// A quadrant word or pair letters ("Northwest", "NE") with an angle after it,
// or alone as the point of the compass.
std::optional<Piece> Matcher::bearingFromPair(size_t i, size_t k, const WordInfo& w, bool due) {
  Piece it = bearingPiece(i);
  std::vector<std::string> doubts;
  size_t pe = k;
  AngleParts parts = angleParts(k, pe);
  if (!parts.empty() && parts[0].mark == 'D' && !ewAt(pe, doubts, false)) {
    Angle a;
    bool unknown = false;
    if (!interpretAngle(parts, a, doubts, unknown)) return std::nullopt;
    doubts.push_back("the quadrant is written before the angle");
    it.bearing = Bearing{w.dir, a, w.dir2};
    it.unknown = unknown;
    return finish(it, pe, doubts);
  }
  if (!due && !lengthFollows(k)) return std::nullopt;
  it.bearing = Bearing{w.dir, angleFromDegrees(w.pairAngle), w.dir2};
  return finish(it, k, doubts);
}

// East or West after an angle, also after a comma ("South 25, East") or a
// stray mark ("58' 'E.").
std::optional<std::pair<char, size_t>> Matcher::eastWestAfter(size_t pe, std::vector<std::string>& doubts,
                                                              bool allowDamage) {
  if (auto ew = ewAt(pe, doubts, allowDamage)) return ew;
  if (mark(pe, ',')) return ewAt(pe + 1, doubts, false);
  if ((mark(pe, '\'') || mark(pe, '"')) && !t.glued(pe)) {
    auto ew = ewAt(pe + 1, doubts, false);
    if (ew) doubts.push_back("a stray mark before " + std::string(ew->first == 'E' ? "East" : "West"));
    return ew;
  }
  return std::nullopt;
}

// "north by east": a point of the compass a quarter off the cardinal.
std::optional<Piece> Matcher::compassBy(size_t i, size_t k, char dir, std::vector<std::string>& doubts) {
  if (!key(k, Key::By)) return std::nullopt;
  const WordInfo& w = info(k + 1);
  if (!(word(k + 1) && w.dirForm == DirForm::Word)) return std::nullopt;
  const bool baseNS = dir == 'N' || dir == 'S';
  if (baseNS == (w.dir == 'N' || w.dir == 'S')) return std::nullopt;
  const size_t after = skipDot(k + 2);
  if (!lengthFollows(after)) return std::nullopt;
  Piece it = bearingPiece(i);
  if (baseNS) {
    it.bearing = Bearing{dir, angleFromDegrees(11.25), w.dir};
  } else {
    it.bearing = Bearing{w.dir, angleFromDegrees(78.75), dir};
  }
  return finish(it, after, doubts);
}

// No angle after North or South: "North West 86 perches", "north by east",
// or a cardinal course.
std::optional<Piece> Matcher::northSouthAlone(size_t i, size_t k, char ns, bool letter, bool damaged, bool due,
                                              std::vector<std::string>& doubts) {
  Piece it = bearingPiece(i);
  size_t e = k;
  if (mark(e, '-') && t.glued(e)) ++e;
  const WordInfo& w2 = info(e);
  if (!damaged && word(e) && (w2.dirForm == DirForm::Letter || w2.dirForm == DirForm::Word) &&
      (w2.dir == 'E' || w2.dir == 'W')) {
    const size_t after = skipDot(e + 1);
    if (!due && !lengthFollows(after)) return std::nullopt;
    it.bearing = Bearing{ns, angleFromDegrees(45), w2.dir};
    return finish(it, after, doubts);
  }
  if (!damaged) {
    if (auto by = compassBy(i, k, ns, doubts)) return by;
  }
  if (damaged || !cardinalContext(i, k, letter, due)) return std::nullopt;
  it.bearing = Bearing{ns, Angle{}, 0};
  return finish(it, k, doubts);
}

// After North or South: the angle and East or West, or a cardinal course.
// The angle of a quadrant bearing, read as written or, where that gives no
// angle, as damaged ("N 02 °25158\" W": a mark read as a digit). Nothing when
// neither reads.
std::optional<Angle> Matcher::quadrantAngle(AngleParts parts, size_t k, size_t pe, std::vector<std::string>& doubts,
                                            bool& unknown) {
  Angle a;
  std::vector<std::string> angleDoubts;
  // "S 58' E": a minute mark where the degrees' belongs.
  if (parts.size() == 1 && parts[0].mark == 'M' && parts[0].integer && parts[0].value <= 90) {
    parts[0].mark = 'D';
    angleDoubts.push_back("the mark after the degrees is a minute mark");
  }
  const bool read = interpretAngle(parts, a, angleDoubts, unknown);
  // An ambiguous fused zero ("4015'": 4°15' or 40°15') stays unknown.
  if (!read || (!unknown && (a.deg > 90 || a.min >= 60 || a.sec >= 60))) {
    size_t end = 0;
    std::vector<std::string> d2;
    if (auto da = damagedAngle(k, end, d2); da && end == pe) {
      a = *da;
      unknown = false;
      angleDoubts = std::move(d2);
    } else if (!read) {
      return std::nullopt;
    }
  }
  doubts.insert(doubts.end(), angleDoubts.begin(), angleDoubts.end());
  if (!unknown && a.degrees() > 90) doubts.push_back("an angle above 90 degrees in a quadrant bearing");
  return a;
}

// "N 26045f18\" W": letters read for marks stand between the angle and its
// East or West.
std::optional<Piece> Matcher::lettersForMarks(size_t i, size_t k, char ns, std::vector<std::string>& doubts) {
  size_t end = 0;
  std::vector<std::string> d2;
  auto da = damagedAngle(k, end, d2);
  if (!da) return std::nullopt;
  auto ew = ewAt(end, d2, true);
  if (!ew) return std::nullopt;
  doubts.insert(doubts.end(), d2.begin(), d2.end());
  Piece it = bearingPiece(i);
  it.bearing = Bearing{ns, *da, ew->first};
  return finish(it, ew->second, doubts);
}

// After North or South: the angle and East or West, or a cardinal course.
std::optional<Piece> Matcher::bearingNorthSouth(size_t i, size_t k, char ns, bool letter, bool damaged, bool due,
                                                std::vector<std::string>& doubts) {
  Piece it = bearingPiece(i);
  size_t pe = k;
  AngleParts parts = angleParts(k, pe);
  // "North, seventy six degrees": a comma after the quadrant.
  if (parts.empty() && mark(k, ',')) {
    size_t pe2 = k + 1;
    AngleParts after = angleParts(k + 1, pe2);
    if (!after.empty() && anyMarkOf(after, false)) {
      parts = std::move(after);
      pe = pe2;
    }
  }
  if (parts.empty()) return northSouthAlone(i, k, ns, letter, damaged, due, doubts);
  const bool anyMark = anyMarkOf(parts, true);
  if (auto ew = eastWestAfter(pe, doubts, anyMark)) {
    if (damaged && !anyMark) return std::nullopt;
    bool unknown = false;
    const std::optional<Angle> a = quadrantAngle(parts, k, pe, doubts, unknown);
    if (!a) return std::nullopt;
    it.bearing = Bearing{ns, *a, ew->first};
    it.unknown = unknown;
    return finish(it, ew->second, doubts);
  }
  if (anyMark || parts[0].digits.size() >= 4) {
    if (auto p = lettersForMarks(i, k, ns, doubts)) return p;
  }
  if (damaged) return std::nullopt;
  if (anyMark && allZero(parts)) {
    it.bearing = Bearing{ns, Angle{}, 0};
    return finish(it, pe, doubts);
  }
  if (!anyMark || (parts.size() == 1 && parts[0].mark == 'M')) {
    // "North 350 feet": the number is the distance.
    if (!cardinalContext(i, k, letter, due)) return std::nullopt;
    it.bearing = Bearing{ns, Angle{}, 0};
    return finish(it, k, doubts);
  }
  doubts.push_back("east or west is missing after the angle");
  it.unknown = true;
  return finish(it, pe, doubts);
}

// After East or West: a cardinal course, or an angle that no reading makes
// safe.
std::optional<Piece> Matcher::bearingEastWest(size_t i, size_t k, char ew, bool letter, bool due) {
  Piece it = bearingPiece(i);
  std::vector<std::string> doubts;
  size_t pe = k;
  const AngleParts parts = angleParts(k, pe);
  if (!parts.empty() && anyMarkOf(parts, false)) {
    if (allZero(parts)) {
      it.bearing = Bearing{'N', Angle{90, 0, 0}, ew};
      return finish(it, pe, doubts);
    }
    doubts.push_back("an angle after " + std::string(ew == 'E' ? "East" : "West") + " without North or South");
    it.unknown = true;
    return finish(it, pe, doubts);
  }
  if (auto by = compassBy(i, k, ew, doubts)) return by;
  if (!cardinalContext(i, k, letter, due)) return std::nullopt;
  it.bearing = Bearing{'N', Angle{90, 0, 0}, ew};
  return finish(it, k, doubts);
}

// Whether a damaged cardinal at s starts a course: after "thence" or a
// course's number, or before an angle with its marks.
bool Matcher::damagedStart(size_t i, size_t s) {
  const bool afterOpener =
      i > 0 && (key(i - 1, Key::Thence) || key(i - 1, Key::Running) || mark(i - 1, ')') || mark(i - 1, ';'));
  if (afterOpener) return true;
  size_t pe = s + 1;
  const AngleParts parts = angleParts(skipDot(s + 1), pe);
  return !parts.empty() && parts[0].mark == 'D';
}

std::optional<Piece> Matcher::matchBearing(size_t i) {
  if (!has(i)) return std::nullopt;
  size_t s = i;
  const bool due = key(i, Key::Due);
  if (due) s = i + 1;
  if (!has(s)) return std::nullopt;
  std::vector<std::string> doubts;
  const WordInfo& w = info(s);
  char ns = 0;
  bool letter = false, damaged = false;
  if (word(s) && (w.dirForm == DirForm::Letter || w.dirForm == DirForm::Word)) {
    ns = w.dir;
    letter = w.dirForm == DirForm::Letter;
  } else if (word(s) && w.dirForm == DirForm::Pair) {
    return bearingFromPair(i, skipDot(s + 1), w, due);
  } else if (text(s, "m") && t[s].is(Capital)) {
    ns = 'N';
    damaged = letter = true;
    doubts.push_back("'M' read as N");
  } else if (word(s) && t[s].entry == 0 && t[s].len >= 4 && t[s].len <= 6) {
    std::vector<std::string> d;
    ns = damagedCardinal(s, false, d);
    if (ns && !damagedStart(i, s)) ns = 0;
    if (ns) doubts.insert(doubts.end(), d.begin(), d.end());
    letter = false;
  } else if (integer(s) && (t.text(s) == "5" || t.text(s) == "3")) {
    ns = 'S';
    damaged = letter = true;
    doubts.push_back("'" + std::string(t.text(s)) + "' read as S");
  }
  if (!ns) return std::nullopt;
  const size_t k = skipDot(s + 1);
  if (ns == 'N' || ns == 'S') return bearingNorthSouth(i, k, ns, letter, damaged, due, doubts);
  return bearingEastWest(i, k, ns, letter, due);
}

std::optional<Piece> Matcher::matchDeflection(size_t i) {
  if (!key(i, Key::Deflect)) return std::nullopt;
  size_t k = i + 1;
  char side = 0;
  bool interior = false;
  auto readSide = [&](size_t& p) {
    size_t q = p;
    if (key(q, Key::To)) ++q;
    if (key(q, Key::The)) ++q;
    if (key(q, Key::Right) || key(q, Key::Left)) {
      side = key(q, Key::Right) ? '+' : '-';
      p = q + 1;
    }
  };
  auto skipFill = [&](size_t& p) {
    for (int steps = 0; steps < 5; ++steps) {
      if (key(p, Key::A) || key(p, Key::An) || key(p, Key::Angle) || key(p, Key::Of) || key(p, Key::Through)) {
        ++p;
      } else if (key(p, Key::Interior)) {
        interior = true;
        ++p;
      } else {
        break;
      }
    }
  };
  skipFill(k);
  readSide(k);
  skipFill(k);
  size_t pe = k;
  AngleParts parts = angleParts(k, pe);
  bool degreeMark = false;
  for (const AnglePart& p : parts) degreeMark = degreeMark || p.mark == 'D';
  if (!degreeMark) return std::nullopt;
  size_t end = pe;
  if (!side) readSide(end);
  Piece it = bearingPiece(i);
  it.t1 = static_cast<uint32_t>(end);
  Angle a;
  bool unknown = false;
  if (!interpretAngle(parts, a, it.doubts, unknown)) return std::nullopt;
  if (!side || interior) {
    it.doubts.push_back(interior ? "an interior angle: the turn depends on the way round"
                                 : "a deflection without its side");
    it.unknown = true;
  }
  it.unknown = it.unknown || unknown;
  it.bearing = Bearing{side ? side : '+', a, 0};
  return it;
}

std::optional<Piece> Matcher::matchAzimuth(size_t i) {
  const bool azimuth = key(i, Key::Azimuth);
  const bool bearingWord = key(i, Key::Bearing);
  if (!azimuth && !bearingWord) return std::nullopt;
  size_t k = skipDot(i + 1);
  if (key(k, Key::Of) || mark(k, ':') || mark(k, '=')) ++k;
  // In figures or in words ("Three hundred and eight degrees").
  if (!number(k) && !(word(k) && info(k).number > 0)) return std::nullopt;
  size_t pe = k;
  AngleParts parts = angleParts(k, pe);
  if (parts.empty()) return std::nullopt;
  std::vector<std::string> probe;
  if (ewAt(pe, probe, false)) return std::nullopt;
  bool anyMark = false;
  for (const AnglePart& p : parts) anyMark = anyMark || p.mark == 'D' || p.mark == 'H' || p.mark == 'M';
  if (!anyMark) return std::nullopt;
  Piece it = bearingPiece(i);
  it.t1 = static_cast<uint32_t>(pe);
  Angle a;
  bool unknown = false;
  if (!interpretAngle(parts, a, it.doubts, unknown)) return std::nullopt;
  if (a.degrees() >= 360) {
    it.doubts.push_back("an azimuth of 360 degrees or more");
    it.unknown = true;
    return it;
  }
  it.unknown = unknown;
  it.azimuth = a.degrees();
  it.azimuthSaid = azimuth;
  it.bearing = bearingFromAzimuth(a.degrees());
  return it;
}

// Whether the words before i ask for an angle: "central angle of", "delta =",
// "through", "Δ".
bool Matcher::angleLabelBefore(size_t i) {
  if (i == 0) return false;
  size_t k = i - 1;
  if ((mark(k, '=') || mark(k, ':') || key(k, Key::Of)) && k > 0) --k;
  return key(k, Key::Angle) || key(k, Key::Delta) || key(k, Key::Through) || key(k, Key::Central);
}

std::optional<Piece> Matcher::matchAngle(size_t i) {
  if (!number(i) && !word(i)) return std::nullopt;
  size_t pe = i;
  AngleParts parts = angleParts(i, pe);
  if (parts.empty()) return std::nullopt;
  const bool degMark = parts[0].mark == 'D';
  const bool labelled = i > 0 && (mark(i - 1, '=') || mark(i - 1, ':') || key(i - 1, Key::Of) ||
                                  key(i - 1, Key::Delta) || key(i - 1, Key::Angle));
  const bool dashed = parts.size() >= 2 && parts[0].mark == 'H' && labelled;
  // "a central angle of 03'19'50\"": any marks, where an angle is asked for.
  const bool asked = anyMarkOf(parts, true) && (parts.size() >= 2 || parts[0].mark != 'M') && angleLabelBefore(i);
  if (!degMark && !dashed && !asked) return std::nullopt;
  Piece it;
  it.kind = PieceKind::Angle;
  it.t0 = static_cast<uint32_t>(i);
  it.t1 = static_cast<uint32_t>(pe);
  bool unknown = false;
  if (!interpretAngle(parts, it.angle, it.doubts, unknown) || unknown) return std::nullopt;
  return it;
}

}  // namespace quorvel::deedtext::calls
