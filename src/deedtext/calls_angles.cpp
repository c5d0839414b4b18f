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

char Matcher::markAt(size_t m, size_t& next, std::string& markText) {
  next = m;
  if (!has(m)) return 'X';
  markText = cleanToUtf8(t.text(m));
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
      case kDamagedByte:
        found = 'Q';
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

std::vector<AnglePart> Matcher::angleParts(size_t j, size_t& end) {
  std::vector<AnglePart> parts;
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
    std::string markText;
    p.mark = markAt(a->end, next, markText);
    p.markText = markText;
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

bool Matcher::interpretAngle(std::vector<AnglePart> parts, Angle& out, std::vector<std::string>& doubts,
                             bool& unknown) {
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
    if (p.mark == 'Q') doubts.push_back("'" + p.markText + "' read as a mark of the angle");
  }
  bool ordered = true;
  int prev = -1;
  for (const AnglePart& p : parts) {
    const int r = explicitRole(p.mark);
    if (r < 0) continue;
    if (r <= prev) ordered = false;
    prev = r;
  }
  // Fused zero: the degree sign read as 0 ("N 37024' E").
  if (ordered && parts[0].integer && parts[0].digits.size() >= 3 && parts[0].digits.size() <= 6 &&
      (parts[0].mark == 'M' || (parts[0].mark == 'X' && parts.size() == 1) ||
       (parts[0].mark == 'X' && parts.size() >= 2 && parts[1].mark == 'S')) &&
      parts[0].value > 90) {
    const std::vector<std::pair<int, int>> readings = fusedReadings(parts[0]);
    const std::string written = std::string(parts[0].digits) + parts[0].markText;
    if (readings.size() == 1) {
      doubts.push_back("read " + written + " as " + degMin(readings[0].first, readings[0].second) +
                       " (the degree sign read as 0)");
      out.deg = readings[0].first;
      out.min = readings[0].second;
      out.sec = parts.size() >= 2 && parts[1].mark == 'S' ? parts[1].value : 0;
      return true;
    }
    if (readings.size() > 1) {
      std::string alts;
      for (size_t k = 0; k < readings.size(); ++k) {
        if (k) alts += " or ";
        alts += degMin(readings[k].first, readings[k].second);
      }
      doubts.push_back(written + " could be " + alts);
      unknown = true;
      return true;
    }
  }
  std::vector<int> roles(parts.size(), -1);
  if (!ordered) {
    doubts.push_back("the marks of the angle are out of order; read as degrees, minutes, seconds in turn");
    for (size_t k = 0; k < parts.size(); ++k) roles[k] = static_cast<int>(k);
  } else {
    int next = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
      const int r = explicitRole(parts[k].mark);
      if (r >= 0) {
        if (r < next) return false;
        roles[k] = r;
        next = r + 1;
      } else {
        roles[k] = next++;
      }
      if (roles[k] > 2) return false;
    }
    bool anyExplicit = false, anyBare = false;
    for (size_t k = 0; k < parts.size(); ++k) {
      if (explicitRole(parts[k].mark) >= 0 || parts[k].mark == 'Q') anyExplicit = true;
      // A bare number after a hyphen is the last field of a dashed angle.
      const bool afterHyphen = k > 0 && parts[k - 1].mark == 'H';
      if (parts[k].mark == 'X' && !afterHyphen && parts.size() > 1) anyBare = true;
    }
    if (anyBare && !anyExplicit) doubts.push_back("no marks between the parts of the angle");
    if (anyBare && anyExplicit) doubts.push_back("a mark of the angle is missing");
  }
  Angle a;
  bool hasRole[3] = {false, false, false};
  for (size_t k = 0; k < parts.size(); ++k) {
    const double v = parts[k].value;
    if (roles[k] == 0) a.deg = v;
    if (roles[k] == 1) a.min = v;
    if (roles[k] == 2) a.sec = v;
    hasRole[roles[k]] = true;
  }
  if (!hasRole[0]) doubts.push_back("no degrees in the angle");
  // Fractions of degrees and minutes into minutes and seconds.
  if (!hasRole[1] && !hasRole[2] && a.deg != std::floor(a.deg)) {
    a = angleFromDegrees(a.deg);
  } else if (!hasRole[2] && a.min != std::floor(a.min)) {
    const double m = a.min;
    a.min = std::floor(m);
    a.sec = std::round((m - a.min) * 60 * 1e6) / 1e6;
  }
  if (a.min >= 60) doubts.push_back("minutes of 60 or more");
  if (a.sec >= 60) doubts.push_back("seconds of 60 or more");
  out = a;
  return true;
}

}  // namespace quorvel::deedtext::calls
