#include "scan/lookalikes.h"

#include <algorithm>

#include "deedtext/deed_text.h"

namespace quorvel::scan {

namespace {

using deedtext::decodeDeedText;
using deedtext::toUtf8;

bool digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool letter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool minuteMark(char32_t c) { return c == U'\'' || c == U'\u2019' || c == U'\u2032'; }

// The figure a letter stands for inside a number.
char32_t figureOf(char32_t c) {
  switch (c) {
    case U'O':
    case U'o':
      return U'0';
    case U'l':
    case U'I':
    case U'|':
      return U'1';
    case U'S':
      return U'5';
    case U'B':
      return U'8';
    default:
      return 0;
  }
}

// digits, with thousands separators or without, and a decimal part.
bool isNumber(const std::u32string& s) {
  size_t i = 0, run = 0, groups = 0;
  bool commas = false;
  while (i < s.size() && (digit(s[i]) || s[i] == U',')) {
    if (s[i] == U',') {
      if (run == 0 || (groups > 0 && run != 3) || (groups == 0 && run > 3)) return false;
      commas = true;
      ++groups;
      run = 0;
    } else {
      ++run;
    }
    ++i;
  }
  if (run == 0 || (commas && run != 3)) return false;
  if (i < s.size() && s[i] == U'.') {
    ++i;
    if (i == s.size()) return false;
    while (i < s.size() && digit(s[i])) ++i;
  }
  return i == s.size();
}

struct Word {
  std::u32string text;
  const ScanWord* scan = nullptr;
  const Word* next = nullptr;
};

// The recognition offered `alt` at character i of the word.
bool offered(const Word& w, size_t i, const std::string& alt) {
  if (!w.scan || w.scan->symbols.size() != w.text.size()) return false;
  const SymbolChoices& s = w.scan->symbols[i];
  return std::find(s.others.begin(), s.others.end(), alt) != s.others.end();
}

// Letters among the figures of a number: "2OO.00", "I13.05", "1,O50.25".
bool lettersInNumber(Word& w, std::string& why) {
  std::u32string& t = w.text;
  bool changed = false;
  size_t i = 0;
  while (i < t.size()) {
    if (!digit(t[i]) && !figureOf(t[i])) {
      ++i;
      continue;
    }
    size_t e = i;
    while (e < t.size() && (digit(t[e]) || figureOf(t[e]) || t[e] == U'.' || t[e] == U',')) ++e;
    // The run, less a full stop or comma after it.
    size_t end = e;
    while (end > i && (t[end - 1] == U'.' || t[end - 1] == U',')) --end;
    std::u32string run = t.substr(i, end - i), fixed = run;
    size_t figures = 0, letters = 0;
    for (char32_t& c : fixed) {
      if (digit(c)) ++figures;
      if (char32_t f = figureOf(c)) {
        c = f;
        ++letters;
      }
    }
    const bool boundedByLetters = (i > 0 && letter(t[i - 1])) || (e < t.size() && letter(t[e]));
    // S or B at either end of figures is a bearing's quadrant or a mark; a
    // letter o ending the figures could as well be the degree sign, unless a
    // decimal point or a foot mark says the run is a length; a letter o
    // before figures and a minute mark is the degree sign (below).
    const bool edgeLetter = run[0] == U'S' || run[0] == U'B' || run.back() == U'S' || run.back() == U'B';
    const bool length = run.find(U'.') != std::u32string::npos || (end < t.size() && minuteMark(t[end]));
    const bool trailingO = (run.back() == U'o' || run.back() == U'O') && !length;
    bool degreeShape = false;
    for (size_t k = 0; k < run.size(); ++k) {
      if (run[k] != U'o' && run[k] != U'O') continue;
      size_t m = k + 1;
      while (m < run.size() && digit(run[m])) ++m;
      if (m > k + 1 && m == run.size() && end < t.size() && minuteMark(t[end])) degreeShape = true;
    }
    if (figures > 0 && letters > 0 && !boundedByLetters && !edgeLetter && !trailingO && !degreeShape &&
        isNumber(fixed)) {
      t.replace(i, run.size(), fixed);
      changed = true;
    }
    i = e;
  }
  if (changed) why = "letters read among its figures";
  return changed;
}

// The degree sign read as a letter o (or a 0 the recognition itself doubted)
// between the degrees and the minutes: "45o30'", "45o 30'".
bool degreeAsLetter(Word& w, std::string& why) {
  std::u32string& t = w.text;
  for (size_t k = 1; k < t.size() || (k == t.size() && w.next); ++k) {
    if (k >= t.size()) break;
    const char32_t c = t[k];
    const bool letterO = c == U'o' || c == U'O' || c == U'\u00BA';
    const bool doubtedZero = c == U'0' && (offered(w, k, "\u00B0") || offered(w, k, "o"));
    if (!letterO && !doubtedZero) continue;
    size_t s = k;
    while (s > 0 && digit(t[s - 1])) --s;
    if (k - s == 0 || k - s > 3 || (s > 0 && digit(t[s - 1]))) continue;
    // The minutes: in the same word, or at the start of the next.
    const std::u32string& rest = k + 1 < t.size() ? t : (w.next ? w.next->text : std::u32string());
    size_t m = k + 1 < t.size() ? k + 1 : 0;
    const size_t m0 = m;
    while (m < rest.size() && digit(rest[m])) ++m;
    if (m == m0 || m - m0 > 2 || m >= rest.size()) continue;
    if (rest[m] == U'.') {
      ++m;
      while (m < rest.size() && digit(rest[m])) ++m;
    }
    if (m >= rest.size() || !minuteMark(rest[m])) continue;
    const int degrees = std::stoi(toUtf8(t.substr(s, k - s)));
    const int minutes = std::stoi(toUtf8(rest.substr(m0, std::min<size_t>(2, m - m0))));
    if (degrees > 360 || minutes >= 60) continue;
    // A doubted 0 is the degree sign only when no other 0 of the angle was
    // doubted the same way.
    if (doubtedZero) {
      for (size_t j = s; j < k; ++j) {
        if (t[j] == U'0' && (offered(w, j, "\u00B0") || offered(w, j, "o"))) return false;
      }
    }
    t[k] = U'\u00B0';
    why = doubtedZero ? "the degree sign read as a 0" : "the degree sign read as a letter o";
    return true;
  }
  return false;
}

bool angleWord(const std::u32string& t) {
  if (t.empty() || !digit(t[0])) return false;
  return std::any_of(t.begin(), t.end(),
                     [](char32_t c) { return c == U'\u00B0' || minuteMark(c) || c == U'"' || c == U'\u201D'; });
}

bool eastOrWest(const std::u32string& t) {
  std::u32string s;
  for (char32_t c : t) {
    if (letter(c)) s += c >= U'a' ? static_cast<char32_t>(c - 32) : c;
  }
  return s == U"E" || s == U"W" || s == U"EAST" || s == U"WEST";
}

// A 5 standing for the S of a bearing: "5 45°30' E", the quadrant letter
// alone before an angle that is followed by E or W.
bool figureForQuadrant(Word& w, std::string& why) {
  if (w.text != U"5" && w.text != U"5.") return false;
  const Word* a = w.next;
  if (!a || !angleWord(a->text)) return false;
  int ahead = 0;
  for (const Word* n = a->next; n && ahead < 3; n = n->next, ++ahead) {
    if (eastOrWest(n->text)) {
      w.text[0] = U'S';
      why = "a figure 5 where the bearing wants its S";
      return true;
    }
    if (!angleWord(n->text)) break;
  }
  return false;
}

using Rule = bool (*)(Word&, std::string&);
constexpr Rule kRules[] = {&degreeAsLetter, &lettersInNumber, &figureForQuadrant};

}  // namespace

void repairLookalikes(std::vector<ScanWord>& words) {
  std::vector<Word> list(words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    list[i].text = decodeDeedText(words[i].text);
    list[i].scan = &words[i];
    list[i].next = i + 1 < words.size() ? &list[i + 1] : nullptr;
  }
  for (size_t i = 0; i < words.size(); ++i) {
    std::string reasons;
    for (Rule rule : kRules) {
      std::string why;
      if (!rule(list[i], why)) continue;
      if (!reasons.empty()) reasons += "; ";
      reasons += why;
    }
    if (reasons.empty()) continue;
    words[i].text = toUtf8(list[i].text);
    words[i].repair = reasons;
  }
}

}  // namespace quorvel::scan
