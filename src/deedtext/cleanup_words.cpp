// The clean-up's second pass, and in it the mending of words: words broken
// over a line or parted by spaces are joined, words run together are parted.
//
// A stretch of letter fragments standing one space apart on a line is joined
// only where that makes a word the reader knows out of at least one fragment
// it does not: "be ars sout h" becomes "bears south", "a t en-inch" becomes
// "a ten-inch" (the partition with the fewest fragments left unknown wins),
// while "Munn lands" and "in to" stay as they are.
#include <algorithm>
#include <array>

#include "deedtext/cleanup_steps.h"
#include "deedtext/lexicon.h"
#include "deedtext/small_vector.h"

namespace quorvel::deedtext::cleanup {

namespace {

constexpr size_t kMaxFragments = 48;
constexpr size_t kMaxGroup = 6;
constexpr size_t kMaxWord = 31;

bool lower(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7); }
bool upper(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }

// How a fragment follows the one before it.
enum class Sep : uint8_t {
  Space,   // one blank on the same line
  Broken,  // a hyphen, then blanks (a line break among them or not)
};

struct Fragment {
  size_t start = 0, end = 0;  // folded positions of its letters (and inner hyphens)
  Sep sep = Sep::Space;       // before it (unused for the first)
  size_t sepStart = 0;        // where its separator starts
  bool known = false;
};

size_t letterRun(std::string_view in, size_t i) {
  while (i < in.size() && isLetterByte(static_cast<unsigned char>(in[i]))) ++i;
  return i;
}

// A fragment: letters, with hyphens between letters kept inside it.
size_t fragmentEnd(std::string_view in, size_t i) {
  size_t e = letterRun(in, i);
  while (e + 1 < in.size() && in[e] == '-' && isLetterByte(static_cast<unsigned char>(in[e + 1])))
    e = letterRun(in, e + 1);
  return e;
}

// A fragment that touches a digit or the mark of an angle belongs to a
// number ("S88", "ll'"): the number step sees it, not the word step.
bool gluedToNumber(std::string_view in, size_t s, size_t e) {
  const auto numeric = [](unsigned char c) { return isDigitByte(c) || c == '\'' || c == '"' || c == kDegreeByte; };
  return (s > 0 && numeric(static_cast<unsigned char>(in[s - 1]))) ||
         (e < in.size() && numeric(static_cast<unsigned char>(in[e])));
}

// After fragment end `e`: where the next fragment starts and how it is
// separated, or 0.
size_t nextFragment(std::string_view in, size_t e, Sep& sep) {
  if (e >= in.size()) return 0;
  if (in[e] == ' ' && e + 1 < in.size()) {
    const unsigned char n = static_cast<unsigned char>(in[e + 1]);
    sep = Sep::Space;
    if (isLetterByte(n)) return e + 1;
    // "tw enty -eig ht": a hyphen that starts the next fragment.
    if (n == '-' && e + 2 < in.size() && lower(static_cast<unsigned char>(in[e + 2]))) return e + 1;
    return 0;
  }
  if (in[e] == '-') {
    size_t k = e + 1, blanks = 0;
    while (k < in.size() && (in[k] == ' ' || in[k] == '\n') && blanks < 40) ++k, ++blanks;
    if (blanks && k < in.size() && lower(static_cast<unsigned char>(in[k]))) {
      sep = Sep::Broken;
      return k;
    }
  }
  return 0;
}

// The letters of [s, e) in lower case, hyphens kept; empty when too long.
std::string lowered(std::string_view in, size_t s, size_t e) {
  std::string w;
  if (e - s > kMaxWord) return w;
  for (size_t k = s; k < e; ++k) {
    char c = in[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    w.push_back(c);
  }
  return w;
}

using Fragments = SmallVector<Fragment, kMaxFragments>;

struct Choice {
  int cost = 1 << 20;
  size_t group = 1;         // fragments joined into the word ending here
  bool keepHyphen = false;  // a broken hyphen kept ("twenty-four")
};

// A group of fragments joined: its letters, with a broken hyphen dropped or
// kept.
std::string joined(std::string_view in, const Fragments& f, size_t a, size_t b, bool keepHyphen) {
  std::string w;
  for (size_t k = a; k < b; ++k) {
    if (k > a && f[k].sep == Sep::Broken && keepHyphen) w.push_back('-');
    w += lowered(in, f[k].start, f[k].end);
  }
  return w.size() > kMaxWord ? std::string() : w;
}

// The cost of a group [a, b): 1 for a known word, 3 for an unknown fragment
// left alone; a join that makes no known word is only allowed over a line
// break (typesetting breaks names too).
Choice groupCost(std::string_view in, const Fragments& f, size_t a, size_t b) {
  Choice c;
  c.group = b - a;
  if (b - a == 1) {
    c.cost = f[a].known ? 1 : 3;
    return c;
  }
  bool anyUnknown = false, spaced = false;
  for (size_t k = a; k < b; ++k) {
    anyUnknown = anyUnknown || !f[k].known;
    if (k > a && f[k].sep == Sep::Space) spaced = true;
  }
  const std::string plain = joined(in, f, a, b, false);
  if (!plain.empty() && knownWord(plain) && (anyUnknown || !spaced)) {
    c.cost = 1;
    return c;
  }
  if (spaced) return c;  // not allowed
  const std::string hyphened = joined(in, f, a, b, true);
  if (!anyUnknown || (!hyphened.empty() && knownWord(hyphened))) {
    c.cost = 1;
    c.keepHyphen = true;
  } else if (!plain.empty()) {
    c.cost = 2;
  }
  return c;
}

void writeGroup(std::string_view in, const Fragments& f, size_t a, size_t b, bool keepHyphen, Builder& out,
                std::vector<Repair>& repairs) {
  const size_t cleanStart = out.size();
  bool spaced = false;
  for (size_t k = a; k < b; ++k) {
    if (k > a) {
      if (f[k].sep == Sep::Space) spaced = true;
      if (f[k].sep == Sep::Broken && keepHyphen) out.put('-', f[k].sepStart);
    }
    for (size_t p = f[k].start; p < f[k].end; ++p) out.put(static_cast<unsigned char>(in[p]), p);
  }
  Repair r;
  r.kind = spaced ? Repair::Kind::SpacedWord : Repair::Kind::BrokenLine;
  r.start = f[a].start;
  r.end = f[b - 1].end;
  r.cleanStart = cleanStart;
  r.cleanEnd = out.size();
  r.doubtful = spaced;
  r.reason = spaced ? "read \"" + std::string(in.substr(r.start, r.end - r.start)) + "\" as one word"
                    : "a word broken over a line";
  repairs.push_back(std::move(r));
}

void writeAsIs(std::string_view in, size_t s, size_t e, Builder& out) { out.putRange(in, s, e); }

// The fragments of the stretch at i, and whether joining any could change
// the text.
Fragments fragments(std::string_view in, size_t i, bool& changeable) {
  Fragments f;
  bool anyUnknown = false, anyBroken = false;
  size_t s = i;
  Sep sep = Sep::Space;
  size_t sepStart = i;
  while (f.size() < kMaxFragments) {
    const size_t e = fragmentEnd(in, s);
    if (e == s || (!f.empty() && gluedToNumber(in, s, e))) break;
    Fragment fr;
    fr.start = s;
    fr.end = e;
    fr.sep = sep;
    fr.sepStart = sepStart;
    const size_t ws = in[s] == '-' ? s + 1 : s;
    fr.known = e > ws && knownWord(in.substr(ws, e - ws));
    anyUnknown = anyUnknown || !fr.known;
    if (!f.empty() && sep == Sep::Broken) anyBroken = true;
    f.push_back(fr);
    if (gluedToNumber(in, s, e)) break;
    sepStart = e;
    const size_t n = nextFragment(in, e, sep);
    if (!n) break;
    s = n;
  }
  changeable = f.size() >= 2 && (anyUnknown || anyBroken);
  return f;
}

// The cheapest partition of the fragments into words.
std::vector<Choice> partition(std::string_view in, const Fragments& f) {
  std::vector<Choice> best(f.size() + 1);
  best[0].cost = 0;
  for (size_t b = 1; b <= f.size(); ++b) {
    for (size_t g = 1; g <= kMaxGroup && g <= b; ++g) {
      Choice c = groupCost(in, f, b - g, b);
      if (c.cost >= (1 << 20)) continue;
      c.cost += best[b - g].cost;
      // Ties keep the text as it is: fewer fragments joined.
      if (c.cost < best[b].cost || (c.cost == best[b].cost && c.group < best[b].group)) best[b] = c;
    }
  }
  return best;
}

// A word of call data: a direction, unit, number, mark or keyword.
bool dataWord(const std::string& w) {
  const WordInfo& i = lexiconInfo(lookUpWord(w));
  return i.dirForm != DirForm::None || i.isUnit || i.number >= 0 || i.mark || i.key == Key::Thence ||
         i.key == Key::Beginning || i.key == Key::Curve || i.key == Key::Radius;
}

// A word run into the next at a change of case ("ThenceSouth") or after a
// word deeds glue to others ("THEPOINT"): where to part it, or 0.
size_t runTogetherSplit(std::string_view in, size_t s, size_t e) {
  if (e - s < 5 || e - s > kMaxWord) return 0;
  const std::string w = lowered(in, s, e);
  if (knownWord(w)) return 0;
  for (size_t k = s + 2; k + 1 < e; ++k) {
    if (lower(static_cast<unsigned char>(in[k - 1])) && upper(static_cast<unsigned char>(in[k])) &&
        knownWord(w.substr(0, k - s)) && knownWord(w.substr(k - s)))
      return k;
  }
  // After a glue word only where the text is in capitals ("THEPOINT") or the
  // rest is call data ("thenceSouth"): "toward" stays a word.
  bool caps = true;
  for (size_t k = s; k < e && caps; ++k) caps = !lower(static_cast<unsigned char>(in[k]));
  static const char* const kGlue[] = {"thence", "then", "the", "to", "of", "and", "at", "feet", "point", "along"};
  for (const char* g : kGlue) {
    const std::string_view gw(g);
    if (w.size() <= gw.size() + 1 || w.compare(0, gw.size(), gw) != 0) continue;
    const std::string rest = w.substr(gw.size());
    if (knownWord(rest) && (caps || dataWord(rest))) return s + gw.size();
  }
  return 0;
}

void writeSplit(std::string_view in, size_t s, size_t k, size_t e, Builder& out, std::vector<Repair>& repairs) {
  Repair r;
  r.kind = Repair::Kind::RunTogether;
  r.start = s;
  r.end = e;
  r.cleanStart = out.size();
  writeAsIs(in, s, k, out);
  out.put(' ', k);
  writeAsIs(in, k, e, out);
  r.cleanEnd = out.size();
  r.reason = "words run together";
  repairs.push_back(std::move(r));
}

void writeFragment(std::string_view in, const Fragment& fr, Builder& out, std::vector<Repair>& repairs) {
  const size_t k = fr.known ? 0 : runTogetherSplit(in, fr.start, fr.end);
  if (k) {
    writeSplit(in, fr.start, k, fr.end, out, repairs);
  } else {
    writeAsIs(in, fr.start, fr.end, out);
  }
}

}  // namespace

bool knownWord(std::string_view letters) {
  if (letters.empty()) return false;
  size_t s = 0;
  while (s <= letters.size()) {
    const size_t h = std::min(letters.find('-', s), letters.size());
    if (h == s || !lookUpWord(letters.substr(s, h - s))) return false;
    s = h + 1;
  }
  return true;
}

size_t mendWords(std::string_view in, size_t i, Builder& b, std::vector<Repair>& repairs) {
  const size_t run = letterRun(in, i);
  // "THENCES88": a known word with a quadrant letter glued to the digits.
  if (run - i >= 4 && run < in.size() && isDigitByte(static_cast<unsigned char>(in[run]))) {
    const char last = static_cast<char>(in[run - 1] | 0x20);
    if ((last == 'n' || last == 's' || last == 'e' || last == 'w') && knownWord(lowered(in, i, run - 1)) &&
        !knownWord(lowered(in, i, run))) {
      writeSplit(in, i, run - 1, run, b, repairs);
      return run;
    }
    return i;
  }
  bool changeable = false;
  const Fragments f = fragments(in, i, changeable);
  if (f.empty()) return i;
  if (!changeable) {
    for (size_t a = 0; a < f.size(); ++a) {
      if (a > 0) writeAsIs(in, f[a].sepStart, f[a].start, b);
      writeFragment(in, f[a], b, repairs);
    }
    return f.back().end;
  }
  const std::vector<Choice> best = partition(in, f);
  std::vector<std::pair<size_t, Choice>> groups;
  for (size_t e = f.size(); e > 0; e -= best[e].group) groups.emplace_back(e - best[e].group, best[e]);
  std::reverse(groups.begin(), groups.end());
  for (const auto& [a, c] : groups) {
    if (a > 0) writeAsIs(in, f[a].sepStart, f[a].start, b);
    if (c.group == 1) {
      writeFragment(in, f[a], b, repairs);
    } else {
      writeGroup(in, f, a, a + c.group, c.keepHyphen, b, repairs);
    }
  }
  return f.back().end;
}

std::string mend(std::string_view in, std::vector<CleanText::Shift>& shifts, std::vector<Repair>& repairs,
                 std::vector<Alternative>& offers) {
  Builder b(shifts);
  b.out().reserve(in.size() + in.size() / 64);
  for (size_t i = 0; i < in.size();) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    const bool runStart = i == 0 || !(isLetterByte(static_cast<unsigned char>(in[i - 1])) ||
                                      isDigitByte(static_cast<unsigned char>(in[i - 1])));
    // Letters only where one may stand for a digit ("2OO", "I13", "ll'",
    // "S4\"") or the caller offered one.
    const bool lookalike = c == 'O' || c == 'o' || c == 'I' || c == 'l' || c == 'Z' || c == 'S' || !offers.empty();
    if (runStart && (isDigitByte(c) || (isLetterByte(c) && lookalike))) {
      const size_t j = mendNumber(in, i, b, repairs, offers);
      if (j > i) {
        i = j;
        continue;
      }
    }
    if (isLetterByte(c) && (i == 0 || !isLetterByte(static_cast<unsigned char>(in[i - 1])))) {
      const size_t j = mendWords(in, i, b, repairs);
      if (j > i) {
        i = j;
        continue;
      }
    }
    b.put(c, i);
    ++i;
  }
  return std::move(b.out());
}

}  // namespace quorvel::deedtext::cleanup
