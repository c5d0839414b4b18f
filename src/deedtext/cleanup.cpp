// The clean-up's first pass (folding, markup and encoding repairs), the
// position maps, and the stage's entry point.
#include "deedtext/cleanup.h"

#include <algorithm>
#include <tuple>

#include "deedtext/cleanup_steps.h"

namespace quorvel::deedtext {

double fractionByteValue(unsigned char c) {
  switch (c) {
    case kQuarterByte:
      return 0.25;
    case kHalfByte:
      return 0.5;
    case kThreeQuartersByte:
      return 0.75;
    case kThirdByte:
      return 1.0 / 3;
    case kTwoThirdsByte:
      return 2.0 / 3;
    case kEighthByte:
      return 0.125;
    case kThreeEighthsByte:
      return 0.375;
    case kFiveEighthsByte:
      return 0.625;
    case kSevenEighthsByte:
      return 0.875;
    default:
      return 0;
  }
}

std::string cleanToUtf8(std::string_view clean) {
  std::string out;
  out.reserve(clean.size());
  for (char c : clean) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c == '\n' ? ' ' : c);
    } else if (b >= 0xA0) {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    } else {
      out.push_back('?');
    }
  }
  return out;
}

namespace cleanup {

namespace {

bool isBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == 0xA0 || c == 0xFEFF ||
         (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x3000 || c == 0x205F;
}

bool isNewline(char32_t c) { return c == '\n' || c == 0x2028 || c == 0x2029 || c == 0x85; }

// Letters beyond Latin-1 that deeds meet: the Latin extensions, Greek and
// Cyrillic. Other characters are symbols.
bool isOtherLetter(char32_t c) { return (c >= 0x100 && c <= 0x24F) || (c >= 0x370 && c <= 0x52F); }

// Typographic variants and the characters of fractions, each as its clean
// byte (by code point).
const std::pair<char32_t, unsigned char> kFolds[] = {
    {0xAB, '"'},
    {0xAD, '-'},
    {0xB4, '\''},
    {0xBA, kDegreeByte},
    {0xBB, '"'},
    {0x2B9, '\''},
    {0x2BA, '"'},
    {0x2BC, '\''},
    {0x2DA, kDegreeByte},
    {0x394, kDeltaByte},
    {0x2010, '-'},
    {0x2011, '-'},
    {0x2012, '-'},
    {0x2013, '-'},
    {0x2014, '-'},
    {0x2015, '-'},
    {0x2018, '\''},
    {0x2019, '\''},
    {0x201A, '\''},
    {0x201B, '\''},
    {0x201C, '"'},
    {0x201D, '"'},
    {0x201E, '"'},
    {0x2032, '\''},
    {0x2033, '"'},
    {0x2035, '\''},
    {0x2036, '"'},
    {0x2044, '/'},
    {0x2070, kDegreeByte},
    {0x2153, kThirdByte},
    {0x2154, kTwoThirdsByte},
    {0x215B, kEighthByte},
    {0x215C, kThreeEighthsByte},
    {0x215D, kFiveEighthsByte},
    {0x215E, kSevenEighthsByte},
    {0x2206, kDeltaByte},
    {0x2212, '-'},
    {0x2215, '/'},
    {0x2218, kDegreeByte},
    {0x25E6, kDegreeByte},
    {0xFE63, '-'},
    {0xFF0D, '-'},
    {0xFFFD, kDamagedByte},
};

// One decoded character as one clean byte.
unsigned char foldChar(char32_t c) {
  if (isNewline(c)) return '\n';
  if (c < 0x80) return c < 0x20 || c == 0x7F ? ' ' : static_cast<unsigned char>(c);
  if (isBlank(c)) return ' ';
  const auto* end = std::end(kFolds);
  const auto* it = std::lower_bound(
      std::begin(kFolds), end, c, [](const std::pair<char32_t, unsigned char>& f, char32_t v) { return f.first < v; });
  if (it != end && it->first == c) return it->second;
  if (c < 0x100) return c >= 0xA0 ? static_cast<unsigned char>(c) : kSymbolByte;
  return isOtherLetter(c) ? kOtherLetterByte : kSymbolByte;
}

// The Windows-1252 byte a character stands for, or -1.
int cp1252Byte(char32_t c) {
  static const char32_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                     0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
  if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
  for (int k = 0; k < 32; ++k) {
    if (kHigh[k] == c) return 0x80 + k;
  }
  return -1;
}

bool asciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// UTF-8 that was read as Windows-1252: "â€”" for a dash, "Ã©" for é. The
// character it stands for and the characters it took, or 0.
std::pair<char32_t, size_t> mojibake(std::u32string_view raw, size_t i) {
  const int lead = cp1252Byte(raw[i]);
  if (lead < 0xC2 || lead > 0xF4) return {0, 0};
  const size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (i + len > raw.size()) return {0, 0};
  char32_t cp = static_cast<char32_t>(lead & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07));
  for (size_t k = 1; k < len; ++k) {
    int b = cp1252Byte(raw[i + k]);
    // A straight quote where the curly one of a dash's last byte was lost:
    // "twentyâ€"two".
    if (b < 0 && k == 2 && lead == 0xE2 && cp1252Byte(raw[i + 1]) == 0x80 &&
        (raw[i + k] == '"' || raw[i + k] == '\'')) {
      const bool between = i > 0 && asciiLetter(raw[i - 1]) && i + 3 < raw.size() && asciiLetter(raw[i + 3]);
      return {between ? char32_t(0x2014) : char32_t(0x201D), 3};
    }
    if (b < 0x80 || b > 0xBF) return {0, 0};
    cp = (cp << 6) | static_cast<char32_t>(b & 0x3F);
  }
  if (cp < 0x80 || (len == 3 && cp < 0x800) || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, len};
}

bool matchesLower(std::u32string_view raw, size_t i, std::string_view word) {
  if (i + word.size() > raw.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    char32_t c = raw[i + k];
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    if (c != static_cast<unsigned char>(word[k])) return false;
  }
  return true;
}

// An HTML line break or paragraph tag at i ("<br />", "</p>"): its length.
size_t breakTag(std::u32string_view raw, size_t i) {
  if (raw[i] != '<') return 0;
  size_t k = i + 1;
  if (k < raw.size() && raw[k] == '/') ++k;
  size_t nameLen = 0;
  for (const char* name : {"br", "p", "div"}) {
    if (matchesLower(raw, k, name)) {
      nameLen = std::string_view(name).size();
      break;
    }
  }
  if (!nameLen) return 0;
  k += nameLen;
  if (k < raw.size() && asciiLetter(raw[k])) return 0;
  for (size_t steps = 0; k < raw.size() && steps < 4 && raw[k] != '>'; ++steps, ++k) {
    if (raw[k] != ' ' && raw[k] != '/') return 0;
  }
  return k < raw.size() && raw[k] == '>' ? k + 1 - i : 0;
}

// An HTML entity at i: the character and the entity's length.
std::pair<char32_t, size_t> entity(std::u32string_view raw, size_t i) {
  if (raw[i] != '&') return {0, 0};
  static const struct {
    const char* name;
    char32_t c;
  } kNamed[] = {{"&nbsp;", ' '},   {"&amp;", '&'},   {"&quot;", '"'},    {"&apos;", '\''},   {"&lt;", '<'},
                {"&gt;", '>'},     {"&deg;", 0xB0},  {"&frac12;", 0xBD}, {"&frac14;", 0xBC}, {"&frac34;", 0xBE},
                {"&prime;", '\''}, {"&Prime;", '"'}, {"&rsquo;", '\''},  {"&lsquo;", '\''},  {"&rdquo;", '"'},
                {"&ldquo;", '"'},  {"&ndash;", '-'}, {"&mdash;", '-'}};
  for (const auto& e : kNamed) {
    if (matchesLower(raw, i, e.name)) return {e.c, std::string_view(e.name).size()};
  }
  if (i + 3 < raw.size() && raw[i + 1] == '#') {
    size_t k = i + 2;
    const bool hex = raw[k] == 'x' || raw[k] == 'X';
    if (hex) ++k;
    char32_t v = 0;
    size_t digits = 0;
    for (; k < raw.size() && digits < 6; ++k, ++digits) {
      const char32_t c = raw[k];
      int d = c >= '0' && c <= '9' ? int(c - '0') : -1;
      if (hex && d < 0 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) d = int((c | 0x20) - 'a' + 10);
      if (d < 0) break;
      v = v * (hex ? 16 : 10) + static_cast<char32_t>(d);
    }
    if (digits && k < raw.size() && raw[k] == ';' && v > 0 && v < 0x110000) return {v, k + 1 - i};
  }
  return {0, 0};
}

}  // namespace

std::string fold(std::u32string_view raw, std::vector<CleanText::Shift>& shifts, std::vector<Repair>& repairs) {
  Builder b(shifts);
  b.out().reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    const char32_t c = raw[i];
    size_t used = 0;
    char32_t becomes = 0;
    Repair::Kind kind = Repair::Kind::Markup;
    if (c == '<') {
      used = breakTag(raw, i);
      becomes = '\n';
    } else if (c == '&') {
      std::tie(becomes, used) = entity(raw, i);
    } else if (c >= 0xC2) {
      std::tie(becomes, used) = mojibake(raw, i);
      kind = Repair::Kind::Encoding;
    }
    if (used == 0) {
      b.put(foldChar(c), i);
      ++i;
      continue;
    }
    Repair r;
    r.kind = kind;
    r.start = i;
    r.end = i + used;
    r.cleanStart = b.size();
    b.put(foldChar(becomes), i);
    r.cleanEnd = b.size();
    r.reason = kind == Repair::Kind::Encoding ? "UTF-8 text read as Windows-1252" : "HTML markup";
    repairs.push_back(std::move(r));
    i += used;
  }
  return std::move(b.out());
}

}  // namespace cleanup

namespace {

size_t through(const std::vector<CleanText::Shift>& shifts, size_t p) {
  auto it = std::upper_bound(shifts.begin(), shifts.end(), p,
                             [](size_t v, const CleanText::Shift& s) { return v < s.clean; });
  if (it == shifts.begin()) return p;
  --it;
  return it->raw + (p - it->clean);
}

// The inverse of `through` for a position of the layer below: the first
// position above that maps to it or beyond.
size_t back(const std::vector<CleanText::Shift>& shifts, size_t raw) {
  auto it = std::upper_bound(shifts.begin(), shifts.end(), raw,
                             [](size_t v, const CleanText::Shift& s) { return v < s.raw; });
  if (it == shifts.begin()) return raw;
  --it;
  return it->clean + (raw - it->raw);
}

}  // namespace

size_t CleanText::rawPosition(size_t clean) const {
  if (clean >= chars.size()) return rawLength;
  return std::min(through(foldShifts, through(mendShifts, clean)), rawLength);
}

std::pair<size_t, size_t> CleanText::rawRange(size_t cleanStart, size_t cleanEnd) const {
  // Up to where the next clean byte starts: a last byte that stands for
  // several characters ("&amp;", "<br />") takes them all.
  const size_t s = rawPosition(cleanStart);
  if (cleanEnd <= cleanStart) return {s, s};
  return {s, std::max(s, rawPosition(cleanEnd))};
}

CleanText cleanUp(std::u32string_view raw, const std::vector<Alternative>& offered) {
  // Texts beyond 32-bit positions are read as far as those go.
  if (raw.size() > 0xFFFFFFF0u) raw = raw.substr(0, 0xFFFFFFF0u);
  CleanText ct;
  ct.rawLength = raw.size();
  std::vector<Repair> folding;
  const std::string folded = cleanup::fold(raw, ct.foldShifts, folding);
  // The offers in folded positions.
  std::vector<Alternative> offers;
  for (const Alternative& a : offered) {
    if (a.start >= a.end || a.end > raw.size()) continue;
    offers.push_back({back(ct.foldShifts, a.start), back(ct.foldShifts, a.end), a.text});
  }
  std::sort(offers.begin(), offers.end(), [](const Alternative& a, const Alternative& b) { return a.start < b.start; });
  std::vector<Repair> mending;
  ct.chars = cleanup::mend(folded, ct.mendShifts, mending, offers);
  // Folding repairs: their clean positions through the second layer.
  for (Repair& r : folding) {
    r.cleanStart = back(ct.mendShifts, r.cleanStart);
    r.cleanEnd = back(ct.mendShifts, r.cleanEnd);
  }
  // Mending repairs: their decoded positions through the first layer.
  for (Repair& r : mending) {
    const size_t s = r.start, e = r.end;
    r.start = through(ct.foldShifts, s);
    r.end = e > s ? through(ct.foldShifts, e - 1) + 1 : r.start;
  }
  ct.repairs.reserve(folding.size() + mending.size());
  std::merge(folding.begin(), folding.end(), mending.begin(), mending.end(), std::back_inserter(ct.repairs),
             [](const Repair& a, const Repair& b) { return a.cleanStart < b.cleanStart; });
  for (Alternative& a : offers) {
    if (a.text.empty()) continue;
    a.start = back(ct.mendShifts, a.start);
    a.end = back(ct.mendShifts, a.end);
    ct.alternatives.push_back(std::move(a));
  }
  return ct;
}

}  // namespace quorvel::deedtext
