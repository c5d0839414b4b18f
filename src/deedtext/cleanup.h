// Stage 1 of the deed text reader: the clean-up. The decoded text is made
// readable for the later stages, one byte per character, and every repair is
// kept with the characters it changed and its reason.
//
// Typography is folded silently, character for character: curly quotes and
// primes become ' and ", dashes -, the ordinal and ring marks written for a
// degree the degree sign, odd blanks a space, letters beyond Latin-1 one
// placeholder letter. The repairs change what was written and are listed:
//
//   - markup and encoding: HTML line breaks and entities ("<br />",
//     "&amp;"), UTF-8 that was read as Windows-1252 ("twentyâ€"two");
//   - words broken over lines ("dis-\ntances") or by the recogniser's spaces
//     ("be ars sout h"), and words run together ("ThenceSouth",
//     "THENCES88°");
//   - letters read for digits inside numbers ("2OO.00", "I13.05", "8g'",
//     "ll'"), a decimal split by a space ("441. 32 feet").
//
// Repairs of recognition damage are doubtful: a call made from their words is
// uncertain and gives the reason. Repairs of markup and layout are not.
//
// Alternatives offered by the caller (a recogniser's second choices for a
// character range, such as 0 for O or ° for o) are taken where the text as it
// stands cannot be read: inside a number, a letter the caller offers a digit
// for becomes that digit (a doubtful repair). The other offers are kept, in
// the clean text's positions, for the later stages to consult where a word
// does not fit its place in a call.
//
// Positions: `start`/`end` count characters of the decoded text the caller
// passed; clean positions count bytes of `chars`. `rawPosition` maps the one
// to the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "deedtext/deed_text.h"

namespace quorvel::deedtext {

// Bytes of the clean text beyond ASCII. Latin-1 letters (0xC0 to 0xFF but
// the multiplication and division signs) stay themselves; so do the degree
// sign, the broken bar, the pound sign and the three Latin-1 fractions.
inline constexpr unsigned char kDegreeByte = 0xB0;
inline constexpr unsigned char kBrokenBarByte = 0xA6;
inline constexpr unsigned char kPoundByte = 0xA3;
inline constexpr unsigned char kQuarterByte = 0xBC;
inline constexpr unsigned char kHalfByte = 0xBD;
inline constexpr unsigned char kThreeQuartersByte = 0xBE;
inline constexpr unsigned char kThirdByte = 0x80;
inline constexpr unsigned char kTwoThirdsByte = 0x81;
inline constexpr unsigned char kEighthByte = 0x82;
inline constexpr unsigned char kThreeEighthsByte = 0x83;
inline constexpr unsigned char kFiveEighthsByte = 0x84;
inline constexpr unsigned char kSevenEighthsByte = 0x85;
inline constexpr unsigned char kDeltaByte = 0x86;        // a capital delta, read as the word "delta"
inline constexpr unsigned char kSymbolByte = 0x87;       // any other symbol
inline constexpr unsigned char kDamagedByte = 0x88;      // the replacement character: a glyph lost
inline constexpr unsigned char kOtherLetterByte = 0x89;  // a letter beyond Latin-1

// The value of a fraction byte, 0 for other bytes.
double fractionByteValue(unsigned char c);
inline bool isLetterByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7) ||
         c == kOtherLetterByte;
}
// Clean bytes as UTF-8 (Latin-1 bytes as their characters, the private
// bytes as '?'), for reasons and notes.
std::string cleanToUtf8(std::string_view clean);
inline bool isDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }

struct Repair {
  enum class Kind : uint8_t {
    Markup,          // HTML line breaks and entities
    Encoding,        // UTF-8 read as Windows-1252
    BrokenLine,      // a word hyphenated over a line break
    SpacedWord,      // a word parted by spaces
    RunTogether,     // two words without a space between
    DigitLookalike,  // a letter read for a digit
    SplitDecimal,    // a space after a decimal point
    Offered,         // an alternative the caller offered
  };
  Kind kind = Kind::Markup;
  size_t start = 0, end = 0;            // decoded characters [start, end)
  size_t cleanStart = 0, cleanEnd = 0;  // clean bytes [cleanStart, cleanEnd)
  bool doubtful = false;
  std::string reason;  // UTF-8
};

struct CleanText {
  std::string chars;
  std::vector<Repair> repairs;  // in the order of the text
  // Offers not taken here, with clean positions in start and end.
  std::vector<Alternative> alternatives;

  // The decoded position of clean position `clean` (the end of the text for
  // clean.size()).
  size_t rawPosition(size_t clean) const;
  // The decoded characters [start, end) that clean bytes [cleanStart,
  // cleanEnd) came from.
  std::pair<size_t, size_t> rawRange(size_t cleanStart, size_t cleanEnd) const;

  // Where clean and decoded positions part: from clean position `clean` on,
  // each clean byte stands for the decoded character `raw` + (position -
  // `clean`). Two layers: the folding, then the word and number repairs.
  struct Shift {
    uint32_t clean, raw;
  };
  std::vector<Shift> foldShifts, mendShifts;
  size_t rawLength = 0;
};

CleanText cleanUp(std::u32string_view raw, const std::vector<Alternative>& offered = {});

}  // namespace quorvel::deedtext
