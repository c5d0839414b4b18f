// The deed text as tokens: words, numbers and marks, each with its place in
// the text.
//
// Typography and common recognition damage are folded here, once: curly
// quotes and primes become ' and ", the ordinal and ring marks written for a
// degree become °, dashes become -, two single quotes make a ", vulgar
// fractions become numbers. The marks a scanner leaves for a lost degree sign
// (¦ and `) stay as they are, so that the reader can say it repaired them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::deedtext {

enum class TokKind { Word, Number, Symbol };

inline constexpr char32_t kDegree = 0xB0;
inline constexpr char32_t kBrokenBar = 0xA6;

struct Token {
  TokKind kind = TokKind::Symbol;
  size_t start = 0, end = 0;  // characters [start, end)
  // Word: the letters in lower case (ASCII folded, others as UTF-8).
  // Number: the digits as written, group commas dropped.
  std::string text;
  char32_t sym = 0;        // Symbol: the folded character
  double value = 0;        // Number
  int intDigits = 0;       // Number: digits before the point
  bool hasPoint = false;   // Number: holds a decimal point
  bool grouped = false;    // Number: written with group commas
  bool vulgar = false;     // Number: a fraction character such as ½
  bool space = false;      // blank before the token (or the text's start)
  bool newline = false;    // a line break before the token
  bool blankLine = false;  // an empty line before the token
  bool capital = false;    // Word: begins with an upper-case letter

  bool isWord() const { return kind == TokKind::Word; }
  bool isWord(std::string_view w) const { return kind == TokKind::Word && text == w; }
  bool isNumber() const { return kind == TokKind::Number; }
  bool isSym(char32_t c) const { return kind == TokKind::Symbol && sym == c; }
  // A whole number without point, grouping or fraction.
  bool isInteger() const { return kind == TokKind::Number && !hasPoint && !vulgar; }
};

std::vector<Token> tokenize(std::u32string_view text);

}  // namespace quorvel::deedtext
