/*
 * Splits decoded deed text into word, number and symbol tokens in one pass from left to right.
 * Blanks make no token: they set flags that the next token takes over and clears. Each branch of
 * the loop moves i past what it read, so the pass ends and token ranges never overlap. Letters and
 * marks are folded in the token's text only, while start and end keep counting characters of the
 * input, so a token can be traced back even where its text differs in length.
 */
#include "deedtext/text_tokens.h"

#include <cmath>

#include "deedtext/deed_text.h"

namespace quorvel::deedtext {

namespace {

bool isSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == 0xA0 || c == 0xFEFF ||
         (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x3000;
}

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool isLetter(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  // Latin-1 letters (not the multiplication and division signs).
  return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

// The range stops at 0xDE because 0xDF, the sharp s, is a lower-case letter.
bool isUpper(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }

// Vulgar fractions as numbers; 0 when c is none.
double vulgarValue(char32_t c) {
  switch (c) {
    case 0xBD:
      return 0.5;
    case 0xBC:
      return 0.25;
    case 0xBE:
      return 0.75;
    case 0x2153:
      return 1.0 / 3;
    case 0x2154:
      return 2.0 / 3;
    case 0x215B:
      return 0.125;
    case 0x215C:
      return 0.375;
    case 0x215D:
      return 0.625;
    case 0x215E:
      return 0.875;
    default:
      return 0;
  }
}

// Typographic variants to the plain mark the reader knows.
char32_t foldSymbol(char32_t c) {
  switch (c) {
    case 0xBA:    // masculine ordinal, typed for a degree
    case 0x2DA:   // ring above
    case 0x2070:  // superscript zero
      return kDegree;
    case 0x2018:
    case 0x2019:
    case 0x201B:
    case 0x2032:  // prime
    case 0xB4:    // acute accent
    case 0x2B9:
    case 0x2BC:
      return '\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:  // double prime
    case 0x2BA:
      return '"';
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
    case 0xFE63:
    case 0xFF0D:
      return '-';
    case 0x2044:
    case 0x2215:
      return '/';
    default:
      return c;
  }
}

void appendUtf8(std::string& out, char32_t c) {
  std::u32string_view one(&c, 1);
  out += toUtf8(one);
}

}  // namespace

std::vector<Token> tokenize(std::u32string_view text) {
  std::vector<Token> out;
  const size_t n = text.size();
  size_t i = 0;
  // The first token counts as starting a line, but not as following an empty one.
  bool space = true, newline = true, blankLine = false;
  int newlines = 0;
  while (i < n) {
    const char32_t c = text[i];
    if (isSpace(c)) {
      space = true;
      if (c == '\n' || c == 0x2028 || c == 0x2029) {
        newline = true;
        // Two breaks with only blanks between them make an empty line. A carriage return is a
        // plain blank here, so "\r\n" counts as one break, not two.
        if (++newlines >= 2) blankLine = true;
      }
      ++i;
      continue;
    }
    Token t;
    t.start = i;
    t.space = space;
    t.newline = newline;
    t.blankLine = blankLine;
    space = newline = blankLine = false;
    newlines = 0;

    if (isLetter(c)) {
      t.kind = TokKind::Word;
      t.capital = isUpper(c);
      while (i < n && isLetter(text[i])) {
        char32_t l = text[i];
        // Only ASCII is lowered, so an accented capital and its small form give different token
        // texts.
        if (l >= 'A' && l <= 'Z') l = l - 'A' + 'a';
        if (l < 0x80)
          t.text += static_cast<char>(l);
        else
          appendUtf8(t.text, l);
        ++i;
      }
      // Possessives and contractions ("Smith's", "N'ly") stay one word.
      if (i + 1 < n && foldSymbol(text[i]) == '\'' && isLetter(text[i + 1])) {
        // A curly apostrophe is stored as the plain one, so both spellings compare equal.
        t.text += '\'';
        ++i;
        while (i < n && isLetter(text[i])) {
          char32_t l = text[i];
          if (l >= 'A' && l <= 'Z') l = l - 'A' + 'a';
          if (l < 0x80) t.text += static_cast<char>(l);
          ++i;
        }
      }
      t.end = i;
      out.push_back(std::move(t));
      continue;
    }

    if (isDigit(c)) {
      t.kind = TokKind::Number;
      size_t j = i;
      while (j < n && isDigit(text[j])) ++j;
      std::string digits(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(j));
      // Group commas: a first group of one to three digits, then ",ddd"
      // groups not followed by a further digit.
      if (j - i <= 3) {
        size_t k = j;
        std::string grouped = digits;
        bool any = false;
        // "1,234,567" takes two groups and becomes 1234567. In "12,3456" the fourth digit after
        // the comma rejects the group, and the number ends at 12.
        while (k + 3 < n && text[k] == ',' && isDigit(text[k + 1]) && isDigit(text[k + 2]) && isDigit(text[k + 3]) &&
               (k + 4 >= n || !isDigit(text[k + 4]))) {
          grouped.append(
              {static_cast<char>(text[k + 1]), static_cast<char>(text[k + 2]), static_cast<char>(text[k + 3])});
          k += 4;
          any = true;
        }
        if (any) {
          digits = grouped;
          j = k;
          t.grouped = true;
        }
      }
      // Counted after the commas are gone and before the decimals are added: "1,234.5" gives 4.
      // Leading zeros count, so "05" gives 2.
      t.intDigits = static_cast<int>(digits.size());
      // The point needs a digit after it. In "120." at the end of a sentence the number is 120 and
      // the point becomes a symbol of its own.
      if (j + 1 < n && text[j] == '.' && isDigit(text[j + 1])) {
        digits += '.';
        ++j;
        while (j < n && isDigit(text[j])) digits += static_cast<char>(text[j++]);
        t.hasPoint = true;
      }
      // Long digit runs are not numbers anyone measures with; keep them
      // finite all the same.
      t.value = digits.size() > 300 ? HUGE_VAL : std::strtod(digits.c_str(), nullptr);
      t.text = std::move(digits);
      t.end = j;
      i = j;
      out.push_back(std::move(t));
      continue;
    }

    // "12½" gives two tokens, 12 and 0.5, the second without a blank before it. Adding them up is
    // left to whoever reads the tokens.
    if (const double v = vulgarValue(c); v > 0) {
      t.kind = TokKind::Number;
      t.vulgar = true;
      t.value = v;
      // The text is cut to six decimals, 0.333333 for a third, so calculations should use value.
      t.text = std::to_string(v);
      t.end = ++i;
      out.push_back(std::move(t));
      continue;
    }

    // Neither sign passes isLetter, so without this branch they would end up as symbols instead of
    // matching the written word.
    if (c == 0x394 || c == 0x2206) {  // capital delta, the increment sign
      t.kind = TokKind::Word;
      t.text = "delta";
      t.end = ++i;
      out.push_back(std::move(t));
      continue;
    }

    t.kind = TokKind::Symbol;
    t.sym = foldSymbol(c);
    ++i;
    // Two single quotes written for seconds.
    if (t.sym == '\'' && i < n && foldSymbol(text[i]) == '\'') {
      // Both characters are folded before the test, so a straight and a curly quote pair up too.
      // They must touch: a blank between them leaves two minute marks. Three in a row give one "
      // and one '.
      t.sym = '"';
      ++i;
    }
    t.end = i;
    // Built from the folded mark, so an en dash has the text "-".
    t.text = toUtf8(std::u32string_view(&t.sym, 1));
    out.push_back(std::move(t));
  }
  return out;
}

}  // namespace quorvel::deedtext
