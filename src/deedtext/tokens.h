// Stage 2 of the deed text reader: the clean text as tokens. A token is a
// word (with the reader's meanings of it from the lexicon), a number (digits
// with group commas and a decimal point, or a fraction character), or a mark
// (any other character: ° ' " - / ; and the rest), each with its place in the
// clean text and with what stands before it (a blank, a line break, an empty
// line).
//
// Twelve bytes a token: a description of a megabyte makes about a quarter of
// a million of them. A number's value is worked out from its digits when it
// is asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "deedtext/cleanup.h"
#include "deedtext/lexicon.h"

namespace quorvel::deedtext {

// Scientific notation ("1e308") is no number a deed writes: a Garbled token,
// which no stage reads, so that a call around it is doubted.
enum class TokKind : uint8_t { Word, Number, Mark, Garbled };

enum TokFlag : uint8_t {
  SpaceBefore = 1,    // a blank (or the text's start) before the token
  LineBefore = 2,     // a line break before it
  BlankLine = 4,      // an empty line before it
  Capital = 8,        // a word that starts with a capital
  Point = 16,         // a number with a decimal point
  Grouped = 32,       // a number written with group commas
  Fraction = 64,      // a fraction character such as ½
  AllCapitals = 128,  // a word of capitals only
};

struct Token {
  uint32_t start = 0;  // clean position
  uint16_t len = 0;
  TokKind kind = TokKind::Mark;
  uint8_t flags = 0;
  uint16_t entry = 0;      // a word's lexicon entry; a mark's byte
  uint16_t intDigits = 0;  // a number's digits before its point

  bool is(TokFlag f) const { return (flags & f) != 0; }
};

class Tokens {
 public:
  explicit Tokens(const CleanText& text);

  size_t size() const { return toks_.size(); }
  const Token& operator[](size_t i) const { return toks_[i]; }
  const CleanText& clean() const { return *clean_; }

  // The token's characters as the clean text has them.
  std::string_view text(size_t i) const { return std::string_view(clean_->chars).substr(toks_[i].start, toks_[i].len); }
  bool isWord(size_t i) const { return i < toks_.size() && toks_[i].kind == TokKind::Word; }
  bool isNumber(size_t i) const { return i < toks_.size() && toks_[i].kind == TokKind::Number; }
  // A whole number: no point, no grouping, no fraction character.
  bool isInteger(size_t i) const { return isNumber(i) && !(toks_[i].flags & (Point | Grouped | Fraction)); }
  bool isMark(size_t i, unsigned char c) const {
    return i < toks_.size() && toks_[i].kind == TokKind::Mark && toks_[i].entry == c;
  }
  // A word of the given keyword meaning.
  bool isKey(size_t i, Key k) const { return isWord(i) && info(i).key == k; }
  // The lexicon's meanings of a word (nothing for other tokens).
  const WordInfo& info(size_t i) const {
    return infos_[i < toks_.size() && toks_[i].kind == TokKind::Word ? toks_[i].entry : 0];
  }
  // Whether the token stands right after the one before it, with no blank.
  bool glued(size_t i) const { return i < toks_.size() && !toks_[i].is(SpaceBefore); }
  // The word in lower case (ASCII letters folded), at most 31 letters.
  std::string_view lower(size_t i, char (&buf)[32]) const;

  // Whether the token is the word `w` (lower case), in any case.
  bool isText(size_t i, std::string_view w) const;
  bool isAnyText(size_t i, std::initializer_list<std::string_view> words) const;

  // A number's value; digits beyond any measure give 1e300, still finite.
  double value(size_t i) const;

 private:
  const CleanText* clean_;
  const WordInfo* infos_;  // the lexicon's table
  std::vector<Token> toks_;
};

}  // namespace quorvel::deedtext
