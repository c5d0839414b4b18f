// The clean-up's mending of numbers: letters a recogniser reads for digits,
// and decimals split by a space. Each rule looks only at the characters
// around the number, so that words stay words: a run is mended only where it
// holds a digit (or stands between the marks of an angle) and no letter
// touches it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "deedtext/cleanup_steps.h"
#include "deedtext/lexicon.h"

namespace quorvel::deedtext::cleanup {

namespace {

unsigned char at(std::string_view in, size_t i) { return i < in.size() ? static_cast<unsigned char>(in[i]) : 0; }

bool letterAt(std::string_view in, size_t i) { return i < in.size() && isLetterByte(at(in, i)); }
bool digitAt(std::string_view in, size_t i) { return i < in.size() && isDigitByte(at(in, i)); }
bool angleMark(unsigned char c) { return c == '\'' || c == '"' || c == kDegreeByte; }

// A digit the caller offers for the character at i, or 0.
char offeredDigit(const std::vector<Alternative>& offers, size_t i) {
  auto it =
      std::lower_bound(offers.begin(), offers.end(), i, [](const Alternative& a, size_t p) { return a.start < p; });
  for (; it != offers.end() && it->start == i; ++it) {
    if (it->end == i + 1 && it->text.size() == 1 && it->text[0] >= '0' && it->text[0] <= '9')
      return static_cast<char>(it->text[0]);
  }
  return 0;
}

// Whether the caller offers the degree sign (or the letter o the sign is
// often taken for) for the character at i.
bool offeredDegree(const std::vector<Alternative>& offers, size_t i) {
  auto it =
      std::lower_bound(offers.begin(), offers.end(), i, [](const Alternative& a, size_t p) { return a.start < p; });
  for (; it != offers.end() && it->start == i; ++it) {
    if (it->end == i + 1 && it->text.size() == 1 && (it->text[0] == U'\u00B0' || it->text[0] == U'o')) return true;
  }
  return false;
}

void takeOffer(std::vector<Alternative>& offers, size_t i) {
  for (Alternative& a : offers) {
    if (a.start == i && a.end == i + 1) a.text.clear();
  }
}

// The digit a letter stands for inside a number ("2OO", "I13", "8g"), or 0.
// `first`: the letter starts the run; `afterDigit`: a digit is just before it.
char lookalikeDigit(unsigned char c, bool first, bool afterDigit) {
  switch (c) {
    case 'O':
    case 'o':
      return '0';
    case 'I':
    case 'l':
    case '|':
      return '1';
    case 'g':
      return afterDigit ? '9' : 0;
    case 'Z':
      return first ? '2' : 0;
    default:
      return 0;
  }
}

struct Mended {
  size_t end = 0;       // the run's end
  std::string digits;   // what it becomes
  std::string letters;  // the letters read as digits, for the reason
  bool offered = false;
  const char* why = nullptr;  // the reason's words after "read ... as ..."
};

// The minutes of an angle at k: one or two digits, decimals perhaps, then the
// minute mark. Their whole value, or -1.
int minutesAt(std::string_view in, size_t k) {
  const size_t m0 = k;
  while (digitAt(in, k) && k < m0 + 2) ++k;
  if (k == m0 || digitAt(in, k)) return -1;
  const int minutes = std::stoi(std::string(in.substr(m0, k - m0)));
  if (at(in, k) == '.') {
    ++k;
    while (digitAt(in, k)) ++k;
  }
  return at(in, k) == '\'' && minutes < 60 ? minutes : -1;
}

// The degree sign between the degrees and the minutes of an angle, read as a
// letter o ("45o30'", "10o 15'"), or as a 0 where the caller offered the
// sign for that 0 and for no other of the angle ("45030'").
bool degreeLookalike(std::string_view in, size_t i, const std::vector<Alternative>& offers, Mended& m) {
  size_t k = i;
  while (digitAt(in, k) && k < i + 6) ++k;
  size_t sign = SIZE_MAX;
  if ((at(in, k) == 'o' || at(in, k) == 'O') && k > i && k <= i + 3) {
    const size_t after = at(in, k + 1) == ' ' ? k + 2 : k + 1;
    if (!letterAt(in, k + 1) && minutesAt(in, after) >= 0) sign = k;
  } else if (at(in, k) == '\'' || at(in, k) == '.') {
    for (size_t p = i; p < k; ++p) {
      if (at(in, p) != '0' || !offeredDegree(offers, p)) continue;
      if (sign != SIZE_MAX) return false;  // two zeros offered so: no choice made
      sign = p;
    }
    if (sign == SIZE_MAX || sign == i || sign > i + 3 || minutesAt(in, sign + 1) < 0) return false;
    m.offered = true;
  }
  if (sign == SIZE_MAX || std::stoi(std::string(in.substr(i, sign - i))) > 360) return false;
  m.digits = std::string(in.substr(i, sign - i)) + static_cast<char>(kDegreeByte);
  m.end = sign + 1;
  m.why = m.offered ? "the degree sign read as a 0" : "the degree sign read as a letter o";
  return true;
}

// A run of digits and lookalike letters at i that holds both, with no letter
// on either side.
bool lookalikeRun(std::string_view in, size_t i, const std::vector<Alternative>& offers, Mended& m) {
  if (letterAt(in, i - 1) || (i > 0 && digitAt(in, i - 1))) return false;
  bool anyDigit = false, anyLetter = false;
  size_t k = i;
  for (; k < in.size() && k < i + 24; ++k) {
    const unsigned char c = at(in, k);
    if (isDigitByte(c)) {
      anyDigit = true;
      m.digits.push_back(static_cast<char>(c));
      continue;
    }
    const char own = lookalikeDigit(c, k == i, k > i && isDigitByte(at(in, k - 1)));
    // An offered digit for a letter that stands for none of itself ("S",
    // "B") is taken only among figures: at either end it is a bearing's
    // quadrant or a mark ("S45°30'E", "B12").
    const bool among =
        !m.digits.empty() && (digitAt(in, k + 1) || (letterAt(in, k + 1) && offeredDigit(offers, k + 1)) ||
                              ((at(in, k + 1) == '.' || at(in, k + 1) == ',') && digitAt(in, k + 2)));
    // Only a letter is read for a digit: a mark among figures ("12°34'")
    // stays a mark whatever else the caller saw in it.
    char d = isLetterByte(c) ? offeredDigit(offers, k) : 0;
    if (d && (own || among)) {
      m.offered = true;
    } else {
      d = own;
    }
    if (!d) break;
    anyLetter = true;
    m.digits.push_back(d);
    m.letters.push_back(static_cast<char>(c));
  }
  if (!anyDigit || !anyLetter || letterAt(in, k)) return false;
  m.end = k;
  return true;
}

// Lookalikes standing alone between the marks of an angle: "'OO\"" for
// '00", "10° ll'" for 10° 11'.
bool markedLookalikes(std::string_view in, size_t i, Mended& m) {
  size_t k = i;
  while (k < in.size() && k < i + 2 && lookalikeDigit(at(in, k), k == i, false) && at(in, k) != 'Z') ++k;
  if (k == i || letterAt(in, k) || !(at(in, k) == '\'' || at(in, k) == '"')) return false;
  size_t before = i;
  if (before > 0 && at(in, before - 1) == ' ') --before;
  if (before == 0 || !angleMark(at(in, before - 1))) return false;
  // A single letter only right after the mark ("'O\""), two after a blank too.
  if (k - i == 1 && before != i) return false;
  for (size_t p = i; p < k; ++p) {
    m.digits.push_back(lookalikeDigit(at(in, p), p == i, false));
    m.letters.push_back(static_cast<char>(at(in, p)));
  }
  m.end = k;
  return true;
}

// 'S' for 5 in the seconds of an angle: "23' S4\"".
bool secondsS(std::string_view in, size_t i, Mended& m) {
  if (at(in, i) != 'S' || !digitAt(in, i + 1) || letterAt(in, i - 1)) return false;
  size_t k = i + 1;
  while (digitAt(in, k) && k < i + 3) ++k;
  if (at(in, k) != '"') return false;
  size_t before = i;
  while (before > 0 && at(in, before - 1) == ' ') --before;
  if (before == 0 || at(in, before - 1) != '\'') return false;
  m.digits = "5" + std::string(in.substr(i + 1, k - i - 1));
  m.letters = "S";
  m.end = k;
  return true;
}

void writeMended(std::string_view in, size_t i, const Mended& m, Builder& b, std::vector<Repair>& repairs) {
  Repair r;
  r.kind = m.offered ? Repair::Kind::Offered : Repair::Kind::DigitLookalike;
  r.start = i;
  r.end = m.end;
  r.cleanStart = b.size();
  for (size_t k = 0; k < m.digits.size(); ++k) b.put(static_cast<unsigned char>(m.digits[k]), i + k);
  r.cleanEnd = b.size();
  r.doubtful = true;
  r.reason = "read \"" + cleanToUtf8(in.substr(i, m.end - i)) + "\" as " + cleanToUtf8(m.digits);
  if (m.why) r.reason += std::string(" (") + m.why + ")";
  repairs.push_back(std::move(r));
}

// "441. 32 feet": digits, a point, blanks, digits, then a unit of length.
size_t splitDecimal(std::string_view in, size_t i, Builder& b, std::vector<Repair>& repairs) {
  if (i > 0 && (digitAt(in, i - 1) || at(in, i - 1) == '.' || at(in, i - 1) == ',')) return i;
  size_t k = i;
  while (digitAt(in, k) || (at(in, k) == ',' && digitAt(in, k + 1))) ++k;
  if (at(in, k) != '.' || at(in, k + 1) != ' ') return i;
  size_t f = k + 1;
  while (at(in, f) == ' ' && f < k + 3) ++f;
  const size_t fracStart = f;
  while (digitAt(in, f) && f < fracStart + 4) ++f;
  if (f == fracStart || digitAt(in, f) || at(in, f) == '.') return i;
  size_t u = f;
  while ((at(in, u) == ' ' || at(in, u) == '\n') && u < f + 3) ++u;
  size_t ue = u;
  while (letterAt(in, ue) && ue < u + 12) ++ue;
  const WordInfo& w = lexiconInfo(lookUpWord(in.substr(u, ue - u)));
  if (!(w.isUnit || at(in, u) == '\'') || (ue > u && letterAt(in, ue))) return i;
  Repair r;
  r.kind = Repair::Kind::SplitDecimal;
  r.start = i;
  r.end = f;
  r.cleanStart = b.size();
  for (size_t p = i; p <= k; ++p) b.put(at(in, p), p);
  for (size_t p = fracStart; p < f; ++p) b.put(at(in, p), p);
  r.cleanEnd = b.size();
  r.doubtful = true;
  r.reason = "read \"" + std::string(in.substr(i, f - i)) + "\" as one number";
  repairs.push_back(std::move(r));
  return f;
}

}  // namespace

size_t mendNumber(std::string_view in, size_t i, Builder& b, std::vector<Repair>& repairs,
                  std::vector<Alternative>& offers) {
  const unsigned char c = at(in, i);
  if (c == '.') return i;
  Mended m;
  if (isDigitByte(c)) {
    const size_t j = splitDecimal(in, i, b, repairs);
    if (j > i) return j;
  }
  const bool found = (isDigitByte(c) && degreeLookalike(in, i, offers, m)) ||
                     (m = Mended{}, lookalikeRun(in, i, offers, m)) || (m = Mended{}, markedLookalikes(in, i, m)) ||
                     (m = Mended{}, secondsS(in, i, m));
  if (!found) return i;
  if (m.offered) {
    for (size_t p = i; p < m.end; ++p) takeOffer(offers, p);
  }
  writeMended(in, i, m, b, repairs);
  return m.end;
}

}  // namespace quorvel::deedtext::cleanup
