// Angles: the numbers of degrees, minutes and seconds with their marks, in
// symbols, words, abbreviations and dashes, and the marks a recogniser
// damages (the degree sign read as 0, as ¦, `, ! or as an apostrophe).
#include <algorithm>
#include <cmath>

#include "deedtext/angles.h"
#include "deedtext/calls_match.h"
#include "deedtext/cleanup.h"

namespace quorvel::deedtext::calls {

namespace {

int explicitRole(char m) { return m == 'D' ? 0 : m == 'M' ? 1 : m == 'S' ? 2 : -1; }

}  // namespace

char Matcher::markAt(size_t m, size_t& next, std::string_view& markText) {
  next = m;
  if (!has(m)) return 'X';
  markText = t.text(m);
  char found = 'X';
  if (t[m].kind == TokKind::Mark) {
    switch (t[m].entry) {
      case kDegreeByte:
        found = 'D';
        break;
      case '\'':
        found = 'M';
        break;
      case '"':
        found = 'S';
        break;
      case '-':
        found = 'H';
        break;
      case kBrokenBarByte:
      case '`':
      case '*':
      case '^':
      case '!':
      case kDamagedByte:
        found = 'Q';
        break;
      case '/':
        // "40/15' E": a slash for the degree sign before minutes with their
        // mark (not the slash of "62 1/2").
        if (number(m + 1) && t[m + 1].len == 2 && t.glued(m + 1) && mark(m + 2, '\'')) found = 'Q';
        break;
      case '?':
        found = 'Q';
        while (mark(next + 1, '?')) ++next;
        break;
      default:
        break;
    }
    if (found != 'X') next = next + 1;
  } else if (word(m)) {
    found = info(m).mark ? info(m).mark : 'X';
    if (found != 'X') next = skipDot(m + 1);
  }
  if ((found == 'D' || found == 'M' || found == 'S') && mark(next, '-')) ++next;  // 30'-15"
  return found;
}

AngleParts Matcher::angleParts(size_t j, size_t& end) {
  AngleParts parts;
  size_t k = j;
  end = j;
  while (parts.size() < 3) {
    size_t s = k;
    if (!parts.empty() && (mark(s, ',') || key(s, Key::And))) ++s;
    if (!has(s)) break;
    std::optional<Amount> a = amount(s);
    if (!a) break;
    AnglePart p;
    p.value = a->value;
    p.t0 = s;
    p.words = a->words;
    p.integer = integer(s) && a->end == s + 1;
    if (number(s)) p.digits = t.text(s);
    size_t next = a->end;
    p.mark = markAt(a->end, next, p.markText);
    // "seven degrees and a half", "sixteen degrees and an half"
    if ((p.mark == 'D' || p.mark == 'M') && key(next, Key::And) && !number(next + 1)) {
      if (auto f = fraction(next + 1)) {
        p.value += f->first;
        p.integer = false;
        next = f->second;
      }
    }
    if (p.words && p.mark != 'D' && p.mark != 'M' && p.mark != 'S') break;
    // A number followed by a length unit is a distance.
    if (p.mark == 'X' && unitAt(a->end)) break;
    p.t1 = next;
    parts.push_back(p);
    k = next;
    end = k;
    if (p.mark == 'S') break;
  }
  return parts;
}

namespace {

// The degree sign read as 0 inside the digits ("N 37024' E"): the readings of
// the fused number, each degrees and minutes.
std::vector<std::pair<int, int>> fusedReadings(const AnglePart& p) {
  std::vector<std::pair<int, int>> readings;
  const std::string s(p.digits);
  for (size_t d = 1; d <= 2 && d < s.size(); ++d) {
    const int deg = std::stoi(s.substr(0, d));
    if (s[d] == '0') {
      const std::string m = s.substr(d + 1);
      if (!m.empty() && m.size() <= 2 && std::stoi(m) < 60 && deg <= 90) readings.emplace_back(deg, std::stoi(m));
    }
    const std::string m2 = s.substr(d);
    if (m2.size() == 2 && std::stoi(m2) < 60 && deg <= 90 && p.mark == 'M') {
      if (std::find(readings.begin(), readings.end(), std::make_pair(deg, std::stoi(m2))) == readings.end())
        readings.emplace_back(deg, std::stoi(m2));
    }
  }
  return readings;
}

std::string degMin(int d, int m) { return std::to_string(d) + "\xC2\xB0" + std::to_string(m) + "'"; }

}  // namespace

namespace {

bool marksInOrder(const AngleParts& parts) {
  int prev = -1;
  for (const AnglePart& p : parts) {
    const int r = explicitRole(p.mark);
    if (r < 0) continue;
    if (r <= prev) return false;
    prev = r;
  }
  return true;
}

// Fused zero: the degree sign read as 0 ("N 37024' E"). Nothing when the
// parts are not of that kind; an unknown angle when the digits have more
// than one reading.
std::optional<bool> fusedZero(const AngleParts& parts, Angle& out, std::vector<std::string>& doubts, bool& unknown) {
  const AnglePart& p = parts[0];
  const bool shape = p.mark == 'M' || (p.mark == 'X' && parts.size() == 1) ||
                     (p.mark == 'X' && parts.size() >= 2 && parts[1].mark == 'S');
  if (!(p.integer && p.digits.size() >= 3 && p.digits.size() <= 6 && shape && p.value > 90)) return std::nullopt;
  const std::vector<std::pair<int, int>> readings = fusedReadings(p);
  const std::string written = std::string(p.digits) + cleanToUtf8(p.markText);
  if (readings.empty()) return std::nullopt;
  if (readings.size() > 1) {
    std::string alts;
    for (size_t k = 0; k < readings.size(); ++k)
      alts += (k ? " or " : "") + degMin(readings[k].first, readings[k].second);
    doubts.push_back(written + " could be " + alts);
    unknown = true;
    return true;
  }
  doubts.push_back("read " + written + " as " + degMin(readings[0].first, readings[0].second) +
                   " (the degree sign read as 0)");
  out.deg = readings[0].first;
  out.min = readings[0].second;
  out.sec = parts.size() >= 2 && parts[1].mark == 'S' ? parts[1].value : 0;
  return true;
}

// Each part's place (0 degrees, 1 minutes, 2 seconds), by its mark or in
// turn; empty when the marks allow no reading.
SmallVector<int, 3> roles(const AngleParts& parts, std::vector<std::string>& doubts) {
  SmallVector<int, 3> roles;
  for (size_t k = 0; k < parts.size(); ++k) roles.push_back(-1);
  if (!marksInOrder(parts)) {
    doubts.push_back("the marks of the angle are out of order; read as degrees, minutes, seconds in turn");
    for (size_t k = 0; k < parts.size(); ++k) roles[k] = static_cast<int>(k);
    return roles;
  }
  int next = 0;
  bool anyExplicit = false, anyBare = false;
  for (size_t k = 0; k < parts.size(); ++k) {
    const int r = explicitRole(parts[k].mark);
    if ((r >= 0 && r < next) || (r < 0 && next > 2)) return {};
    roles[k] = r >= 0 ? r : next;
    next = roles[k] + 1;
    if (r >= 0 || parts[k].mark == 'Q') anyExplicit = true;
    // A bare number after a hyphen is the last field of a dashed angle.
    const bool afterHyphen = k > 0 && parts[k - 1].mark == 'H';
    if (parts[k].mark == 'X' && !afterHyphen && parts.size() > 1) anyBare = true;
  }
  if (anyBare && !anyExplicit) doubts.push_back("no marks between the parts of the angle");
  if (anyBare && anyExplicit) doubts.push_back("a mark of the angle is missing");
  return roles;
}

// The parts in their places; fractions of degrees and minutes carried into
// minutes and seconds.
Angle placed(const AngleParts& parts, const SmallVector<int, 3>& role, std::vector<std::string>& doubts) {
  Angle a;
  bool has[3] = {false, false, false};
  for (size_t k = 0; k < parts.size(); ++k) {
    double* field = role[k] == 0 ? &a.deg : role[k] == 1 ? &a.min : &a.sec;
    *field = parts[k].value;
    has[role[k]] = true;
  }
  if (!has[0]) doubts.push_back("no degrees in the angle");
  if (!has[1] && !has[2] && a.deg != std::floor(a.deg)) {
    a = angleFromDegrees(a.deg);
  } else if (!has[2] && a.min != std::floor(a.min)) {
    const double m = a.min;
    a.min = std::floor(m);
    a.sec = std::round((m - a.min) * 60 * 1e6) / 1e6;
  }
  if (a.min >= 60) doubts.push_back("minutes of 60 or more");
  if (a.sec >= 60) doubts.push_back("seconds of 60 or more");
  return a;
}

}  // namespace

bool Matcher::interpretAngle(AngleParts parts, Angle& out, std::vector<std::string>& doubts, bool& unknown) {
  unknown = false;
  if (parts.empty()) return false;
  // A lone 0 standing for the degree sign: "37 0 24'".
  if (parts.size() == 3 && parts[1].digits == "0" && parts[1].mark == 'X' && parts[0].mark == 'X' &&
      parts[2].mark == 'M') {
    doubts.push_back("a lone 0 read as the degree sign");
    parts.erase(parts.begin() + 1);
    parts[0].mark = 'D';
  }
  for (AnglePart& p : parts) {
    if (p.mark == 'Q') doubts.push_back("'" + cleanToUtf8(p.markText) + "' read as a mark of the angle");
  }
  if (marksInOrder(parts)) {
    if (auto fused = fusedZero(parts, out, doubts, unknown)) return *fused;
  }
  const SmallVector<int, 3> role = roles(parts, doubts);
  if (role.empty()) return false;
  out = placed(parts, role, doubts);
  return true;
}

// ---- angles a recogniser damaged ------------------------------------------

namespace {

// The characters of a damaged angle: digits, and its marks as D (°), M ('),
// S ("), Q (a mark lost: ` * ! ¦), ':' and the letters read for marks.
struct Glyphs {
  std::string chars;
  std::string written;
};

bool digitsAt(std::string_view s, size_t i, size_t n) {
  if (i + n > s.size()) return false;
  for (size_t k = i; k < i + n; ++k) {
    if (s[k] < '0' || s[k] > '9') return false;
  }
  return true;
}

// The renderings of each mark a recogniser leaves.
const char* const kDegreeSigns[] = {"D", "M", "Q", "0", "o", "M0", "D0"};
const char* const kMinuteSigns[] = {"M", "1", "f", "r", "l", "i", ":", "Q"};
const char* const kSecondSigns[] = {"S", "MM", "M", "D", "11", ""};

bool startsWith(std::string_view s, size_t i, std::string_view p) { return s.compare(i, p.size(), p) == 0; }

// Every reading of s as degrees, a degree sign, minutes, a minute mark and
// seconds (with their mark, or nothing, at the end).
void readings(std::string_view s, std::vector<Angle>& out) {
  for (size_t dn = 1; dn <= 2; ++dn) {
    if (!digitsAt(s, 0, dn)) continue;
    const int deg = std::stoi(std::string(s.substr(0, dn)));
    for (const char* d : kDegreeSigns) {
      const size_t m0 = dn + std::string_view(d).size();
      if (!startsWith(s, dn, d)) continue;
      for (size_t mn = 1; mn <= 2; ++mn) {
        if (!digitsAt(s, m0, mn)) continue;
        const int min = std::stoi(std::string(s.substr(m0, mn)));
        if (min >= 60) continue;
        for (const char* m : kMinuteSigns) {
          const size_t s0 = m0 + mn + std::string_view(m).size();
          if (!startsWith(s, m0 + mn, m)) continue;
          if (s0 == s.size()) out.push_back(Angle{double(deg), double(min), 0});
          size_t sn = 0;
          while (digitsAt(s, s0 + sn, 1) && sn < 2) ++sn;
          if (sn == 0) continue;
          size_t se = s0 + sn;
          if (se + 1 < s.size() && s[se] == '.' && digitsAt(s, se + 1, 1)) {
            se += 2;
            while (digitsAt(s, se, 1)) ++se;
          }
          const double sec = std::stod(std::string(s.substr(s0, se - s0)));
          if (sec >= 60) continue;
          for (const char* c : kSecondSigns) {
            if (startsWith(s, se, c) && se + std::string_view(c).size() == s.size()) {
              out.push_back(Angle{double(deg), double(min), sec});
              break;
            }
          }
        }
      }
    }
  }
}

bool sameAngle(const Angle& a, const Angle& b) { return a.deg == b.deg && a.min == b.min && a.sec == b.sec; }

}  // namespace

// An angle from k to its East or West whose marks the recogniser read as
// digits or letters ("60027108\"", "26045f18\"", "25158\"" after "02°"): the
// one reading that makes degrees, minutes and seconds of it, with `end` at
// the East or West.
std::optional<Angle> Matcher::damagedAngle(size_t k, size_t& end, std::vector<std::string>& doubts) {
  Glyphs g;
  size_t e = k;
  for (int steps = 0; steps < 10 && has(e); ++steps, ++e) {
    const std::string_view tx = t.text(e);
    if (word(e) && (info(e).dirForm == DirForm::Letter || info(e).dirForm == DirForm::Word) &&
        (info(e).dir == 'E' || info(e).dir == 'W'))
      break;
    g.written += (e > k && !t.glued(e) ? " " : "") + cleanToUtf8(tx);
    if (number(e) && !t[e].is(Fraction)) {
      for (char c : tx) {
        if (c != ',') g.chars.push_back(c);
      }
    } else if (word(e) && tx.size() == 1 && std::string_view("frlIiOo").find(tx[0]) != std::string_view::npos) {
      const char c = static_cast<char>(tx[0] | 0x20);
      g.chars.push_back(c == 'i' ? 'l' : c);
    } else if (t[e].kind == TokKind::Mark) {
      const unsigned char m = static_cast<unsigned char>(tx[0]);
      if (m == kDegreeByte)
        g.chars.push_back('D');
      else if (m == '\'')
        g.chars.push_back('M');
      else if (m == '"')
        g.chars.push_back('S');
      else if (m == ':')
        g.chars.push_back(':');
      else if (m == '`' || m == '*' || m == '!' || m == kBrokenBarByte)
        g.chars.push_back('Q');
      else
        return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!has(e) || g.chars.size() > 16) return std::nullopt;
  std::vector<Angle> found;
  readings(g.chars, found);
  std::vector<Angle> distinct;
  for (const Angle& a : found) {
    if (std::none_of(distinct.begin(), distinct.end(), [&](const Angle& b) { return sameAngle(a, b); }))
      distinct.push_back(a);
  }
  if (distinct.size() != 1 || distinct[0].deg > 90) return std::nullopt;
  const Angle& a = distinct[0];
  doubts.push_back("read \"" + g.written + "\" as " + fmt(a.deg) + "\xC2\xB0" + fmt(a.min) + "'" + fmt(a.sec) +
                   "\" (marks of the angle read as other characters)");
  end = e;
  return a;
}

}  // namespace quorvel::deedtext::calls
