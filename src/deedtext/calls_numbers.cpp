// Numbers as deeds write them: figures ("2,417.25", ".71", "62 1/2",
// "67-1/2", "331 2-3", "85 and 7-100"), words ("thirteen hundred fifty-one",
// "one hundred & fifteen", "forty-seven and sixteen one-hundredths", "a
// half", "no" before a mark), and words with figures ("Three Hundred Twelve
// (312.0)").
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "deedtext/calls_match.h"

namespace quorvel::deedtext::calls {

std::string fmt(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string Matcher::span(size_t t0, size_t t1) const {
  if (t0 >= t1 || t0 >= t.size()) return "";
  t1 = std::min(t1, t.size());
  const size_t s = t[t0].start, e = t[t1 - 1].start + t[t1 - 1].len;
  return cleanToUtf8(std::string_view(t.clean().chars).substr(s, e - s));
}

namespace {

bool onesOrTens(const WordInfo& w) { return w.number >= 0 && w.number < 100; }

}  // namespace

// A word between number words that joins them: the hyphen of "twenty-two",
// the "and" or "&" of "two hundred and fifty" (not of "... hundred and
// one-half"). `last`: what the number ended with (1 ones, 2 teens, 3 tens, 4
// hundred, 5 thousand).
bool Matcher::numberJoint(size_t k, int last) {
  if (mark(k, '-')) return last == 3 && word(k + 1) && onesOrTens(info(k + 1)) && info(k + 1).number < 10;
  const bool andWord = key(k, Key::And) || mark(k, '&');
  if (!andWord || !(last == 4 || last == 5) || !word(k + 1) || !onesOrTens(info(k + 1))) return false;
  if (mark(k, '&')) return true;
  size_t d = k + 2;
  if (mark(d, '-')) ++d;
  return !(word(d) && info(d).denominator);
}

std::optional<std::pair<double, size_t>> Matcher::wordsInteger(size_t j) {
  double total = 0, cur = 0;
  int last = 0;  // 1 ones, 2 teens, 3 tens, 4 hundred, 5 thousand
  bool any = false;
  size_t k = j, end = j;
  for (int steps = 0; steps < 24 && has(k); ++steps) {
    if (any && numberJoint(k, last)) {
      ++k;
      continue;
    }
    if (!word(k)) break;
    const int n = info(k).number;
    if (n >= 0 && n < 20) {
      if (last == 1 || last == 2 || (last == 3 && n >= 10)) break;
      cur += n;
      last = n < 10 ? 1 : 2;
    } else if (n >= 20 && n < 100) {
      if (last >= 1 && last <= 3) break;
      cur += n;
      last = 3;
    } else if (n == 100) {
      if (!any || last == 4) break;
      cur = (cur == 0 ? 1 : cur) * 100;
      last = 4;
    } else if (n == 1000) {
      if (!any || last == 5) break;
      total += (cur == 0 ? 1 : cur) * 1000;
      cur = 0;
      last = 5;
    } else {
      break;
    }
    any = true;
    end = ++k;
  }
  if (!any) return std::nullopt;
  return std::make_pair(total + cur, end);
}

std::optional<std::pair<double, size_t>> Matcher::fraction(size_t j) {
  if (!has(j)) return std::nullopt;
  if (number(j) && t[j].is(Fraction)) return std::make_pair(value(j), j + 1);
  if (key(j, Key::A) || key(j, Key::An) || text(j, "one")) {
    size_t k = j + 1;
    if (mark(k, '-')) ++k;
    const uint16_t den = info(k).denominator;
    if (word(k) && den && den <= 4) return std::make_pair(1.0 / den, k + 1);
  }
  if (integer(j)) {
    if ((mark(j + 1, '/') || mark(j + 1, '-')) && integer(j + 2)) {
      const double n = value(j), d = value(j + 2);
      if (d >= 2 && n < d) return std::make_pair(n / d, j + 3);
    }
    return std::nullopt;
  }
  if (auto w = wordsInteger(j)) {
    size_t k = w->second;
    if (mark(k, '-')) ++k;
    if (word(k)) {
      if (const uint16_t den = info(k).denominator) return std::make_pair(w->first / den, k + 1);
      // "sixteen one-hundredths", "sixty-nine one hundredths"
      if (text(k, "one")) {
        size_t k2 = k + 1;
        if (mark(k2, '-')) ++k2;
        const uint16_t den = info(k2).denominator;
        if (word(k2) && den >= 10) return std::make_pair(w->first / den, k2 + 1);
      }
    }
  }
  return std::nullopt;
}

// Figures: a number token, with a fraction that follows it.
std::optional<Amount> Matcher::figures(size_t i) {
  Amount a;
  a.value = value(i);
  a.end = i + 1;
  if (t[i].is(Fraction)) return a;
  const bool whole = integer(i);
  // A fraction on its own, "5/8" (not "40/15'", a slash read for a degree
  // sign before minutes).
  if (whole && mark(i + 1, '/') && t.glued(i + 1) && integer(i + 2) && t.glued(i + 2) &&
      !(t[i + 2].len == 2 && mark(i + 3, '\''))) {
    const double d = value(i + 2);
    if (d > a.value && d <= 64) {
      a.value /= d;
      a.end = i + 3;
      return a;
    }
  }
  if (number(i + 1) && t[i + 1].is(Fraction) && t.glued(i + 1)) {
    a.value += value(i + 1);
    a.end = i + 2;
    return a;
  }
  // "62 1/2", "331 2-3": a whole number and a fraction after a blank;
  // "67-1/2": after a hyphen.
  size_t n = i + 1;
  if (whole && mark(n, '-') && t.glued(n) && integer(n + 1) && t.glued(n + 1) && mark(n + 2, '/')) ++n;
  if (whole && integer(n) && (n > i + 1 || !t.glued(n)) && (mark(n + 1, '/') || mark(n + 1, '-')) && t.glued(n + 1) &&
      integer(n + 2) && t.glued(n + 2)) {
    const double num = value(n), den = value(n + 2);
    if (den > num && den <= 64 && den >= 2) {
      a.value += num / den;
      a.end = n + 3;
      return a;
    }
  }
  // "85 and 7-100", "14 and one-half"
  if (key(a.end, Key::And)) {
    if (auto f = fraction(a.end + 1)) {
      a.value += f->first;
      a.end = f->second;
    }
  }
  return a;
}

// Words: "sixty-two", "a half", "no" before a mark, with the figures that
// repeat them in parentheses.
std::optional<Amount> Matcher::words(size_t i) {
  const WordInfo& first = info(i);
  if (first.number < 0 && first.key != Key::A && first.key != Key::An && !(first.flags & Designator))
    return std::nullopt;
  Amount a;
  a.words = true;
  if (text(i, "no") && info(i + 1).mark) {
    a.value = 0;
    a.end = i + 1;
    return a;
  }
  if (key(i, Key::A) || key(i, Key::An) || text(i, "one")) {
    if (auto f = fraction(i)) {
      a.value = f->first;
      a.end = f->second;
      return a;
    }
  }
  if (info(i).number < 0) return std::nullopt;
  if (auto f = fraction(i)) {
    a.value = f->first;
    a.end = f->second;
    return a;
  }
  auto w = wordsInteger(i);
  if (!w) return std::nullopt;
  a.value = w->first;
  a.end = w->second;
  if (key(a.end, Key::And) || mark(a.end, '&')) {
    if (auto f = fraction(a.end + 1)) {
      a.value += f->first;
      a.end = f->second;
    }
  }
  // Words and figures: "Three Hundred Twelve (312.0) feet".
  if (mark(a.end, '(') && number(a.end + 1)) {
    size_t k = a.end + 2;
    if (mark(k, '\'')) {
      ++k;
    } else if (auto u = unitAt(k)) {
      k = u->second;
    }
    if (mark(k, ')')) {
      const double fig = value(a.end + 1);
      a.figures = a.end + 1;
      a.disagree = std::fabs(fig - a.value) > 1e-6;
      a.end = k + 1;
    }
  }
  return a;
}

std::optional<Amount> Matcher::amount(size_t i, bool allowWords) {
  if (i != amountAt_ || allowWords != amountWords_) {
    amount_ = readAmount(i, allowWords);
    amountAt_ = i;
    amountWords_ = allowWords;
  }
  return amount_;
}

std::optional<Amount> Matcher::readAmount(size_t i, bool allowWords) {
  if (!has(i)) return std::nullopt;
  if (number(i)) return figures(i);
  if (!allowWords || !word(i)) return std::nullopt;
  return words(i);
}

std::optional<std::pair<LengthUnit, size_t>> Matcher::unitAt(size_t j) {
  if (!has(j)) return std::nullopt;
  if (mark(j, '\'')) return std::make_pair(LengthUnit::Feet, j + 1);
  // "a 2,260.00-foot radius": the unit after a hyphen.
  if (mark(j, '-') && word(j + 1) && t.glued(j + 1) && info(j + 1).isUnit && t[j + 1].len > 1)
    return std::make_pair(info(j + 1).unit, j + 2);
  const WordInfo& w = info(j);
  if (!w.isUnit) return std::nullopt;
  // "m", "per" and "po" are units only where no "of" follows ("per deed of").
  if ((text(j, "m") || text(j, "per") || text(j, "po")) && key(j + 1, Key::Of)) return std::nullopt;
  return std::make_pair(w.unit, skipDot(j + 1));
}

}  // namespace quorvel::deedtext::calls
