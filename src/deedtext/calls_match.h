// The matchers of the calls stage, shared by its source files: each looks at
// the tokens from a position and, when they are a piece, says where it ends.
// Numbers (calls_numbers.cpp), angles (calls_angles.cpp), bearings
// (calls_bearings.cpp), lengths (calls_lengths.cpp), keywords
// (calls_keywords.cpp), and what is no call data (calls_skips.cpp).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "deedtext/calls.h"
#include "deedtext/small_vector.h"

namespace quorvel::deedtext::calls {

// A number in figures or words, with the token after it.
struct Amount {
  double value = 0;
  size_t end = 0;
  bool words = false;
  size_t figures = 0;     // "Three Hundred Twelve (312.0)": the figures' token, or 0
  bool disagree = false;  // the words and the figures differ
};

// One number of an angle with the mark after it: D, M, S written; H a hyphen
// (dashed angles); Q a damaged mark; X none.
struct AnglePart {
  double value = 0;
  size_t t0 = 0, t1 = 0;
  char mark = 'X';
  bool integer = true;
  bool words = false;
  std::string_view digits;    // the number's characters, when in figures
  std::string_view markText;  // the mark as the clean text has it
};

using AngleParts = SmallVector<AnglePart, 3>;

class Matcher {
 public:
  explicit Matcher(const Tokens& tokens) : t(tokens) {}

  const Tokens& t;
  uint64_t work = 0;

  // Token tests the reader makes itself, each one step of work.
  bool word(size_t i) { return ++work, t.isWord(i); }
  const WordInfo& info(size_t i) { return ++work, t.info(i); }

  // The pieces the reader tries at a token (calls.cpp): each reads one when
  // the tokens from `i` are one.
  std::optional<Piece> matchBearing(size_t i);
  std::optional<Piece> matchDeflection(size_t i);
  std::optional<Piece> matchAzimuth(size_t i);
  std::optional<Piece> matchAngle(size_t i);
  std::optional<Piece> matchLength(size_t i);
  std::optional<Piece> matchKeyword(size_t i);
  std::optional<Piece> matchMarker(size_t i);
  std::optional<size_t> matchSkip(size_t i);
  std::optional<Piece> matchStation(size_t i);
  std::optional<Piece> matchArea(size_t i);

 private:
  // Token tests, each one step of work.
  bool has(size_t i) { return ++work, i < t.size(); }
  bool key(size_t i, Key k) { return ++work, t.isKey(i, k); }
  bool text(size_t i, std::string_view w) { return ++work, t.isText(i, w); }
  bool anyText(size_t i, std::initializer_list<std::string_view> words) { return ++work, t.isAnyText(i, words); }
  bool mark(size_t i, unsigned char c) { return ++work, t.isMark(i, c); }
  bool number(size_t i) { return ++work, t.isNumber(i); }
  bool integer(size_t i) { return ++work, t.isInteger(i); }
  // A number's value, kept for the tokens asked for again and again.
  double value(size_t i) {
    ValueSlot& v = values_[i & 63];
    if (v.token != i) v = ValueSlot{i, t.value(i)};
    return v.value;
  }
  // A period glued to the token before it ("N.", "deg."): the position after it.
  size_t skipDot(size_t i) { return mark(i, '.') && t.glued(i) ? i + 1 : i; }
  // The words of tokens [t0, t1) as written (UTF-8 of the clean text).
  std::string span(size_t t0, size_t t1) const;

  // calls_numbers.cpp
  std::optional<std::pair<double, size_t>> wordsInteger(size_t j);
  bool numberJoint(size_t k, int last);
  std::optional<std::pair<double, size_t>> fraction(size_t j);
  std::optional<Amount> amount(size_t i, bool allowWords = true);
  std::optional<Amount> readAmount(size_t i, bool allowWords);
  std::optional<Amount> figures(size_t i);
  std::optional<Amount> words(size_t i);
  std::optional<std::pair<LengthUnit, size_t>> unitAt(size_t j);

  // calls_angles.cpp
  AngleParts angleParts(size_t j, size_t& end);
  bool interpretAngle(AngleParts parts, Angle& out, std::vector<std::string>& doubts, bool& unknown);
  char markAt(size_t m, size_t& next, std::string_view& markText);
  std::optional<Angle> damagedAngle(size_t k, size_t& end, std::vector<std::string>& doubts);

  // calls_bearings.cpp
  bool angleLabelBefore(size_t i);
  std::optional<std::pair<char, size_t>> ewAt(size_t k, std::vector<std::string>& doubts, bool allowDamage);
  bool cardinalContext(size_t i, size_t k, bool letter, bool due);
  char damagedCardinal(size_t k, bool eastWestOnly, std::vector<std::string>& doubts);
  bool damagedStart(size_t i, size_t s);

  // calls_lengths.cpp
  size_t lengthTail(size_t k, LengthUnit unit, double& value);
  bool lengthFollows(size_t k);
  bool lengthOffsetAfter(size_t k);
  bool runsToEnd(size_t k);
  void locatedBearing(Piece& it, size_t k);
  size_t equivalentAfter(Piece& it, size_t k);

  // calls_keywords.cpp

  // calls_skips.cpp
  size_t smallerAreaUnits(size_t u, Piece& area);

  struct ValueSlot {
    size_t token = SIZE_MAX;
    double value = 0;
  };
  ValueSlot values_[64];
  // The last amount read (the matchers ask for the same one in turn).
  size_t amountAt_ = SIZE_MAX;
  bool amountWords_ = false;
  std::optional<Amount> amount_;

  std::optional<Piece> bearingFromPair(size_t i, size_t k, const WordInfo& w, bool due);
  std::optional<Piece> bearingNorthSouth(size_t i, size_t k, char ns, bool letter, bool damaged, bool due,
                                         std::vector<std::string>& doubts);
  std::optional<Piece> northSouthAlone(size_t i, size_t k, char ns, bool letter, bool damaged, bool due,
                                       std::vector<std::string>& doubts);
  std::optional<Piece> compassBy(size_t i, size_t k, char dir, std::vector<std::string>& doubts);
  std::optional<Angle> quadrantAngle(AngleParts parts, size_t k, size_t pe, std::vector<std::string>& doubts,
                                     bool& unknown);
  std::optional<Piece> lettersForMarks(size_t i, size_t k, char ns, std::vector<std::string>& doubts);
  std::optional<std::pair<char, size_t>> eastWestAfter(size_t pe, std::vector<std::string>& doubts, bool allowDamage);
  std::optional<Piece> bearingEastWest(size_t i, size_t k, char ew, bool letter, bool due);
  std::optional<size_t> skipNumbers(size_t i);
  std::optional<size_t> skipWords(size_t i);
  std::optional<size_t> skipDesignator(size_t i);
  std::optional<size_t> skipDirectional(size_t i);
  std::optional<Piece> curveKeyword(size_t i);
  std::optional<Piece> tangencyKeyword(size_t i);
  std::optional<Piece> curveDataKeyword(size_t i);
  std::optional<Piece> curveLabel(size_t i, bool labelled);
  std::optional<Piece> curvingKeyword(size_t i);
  std::optional<Piece> tangentKeyword(size_t i);
  std::optional<Piece> sideKeyword(size_t i);
  std::optional<Piece> concaveKeyword(size_t i);
  std::optional<Piece> pobKeyword(size_t i);
  std::optional<Piece> referenceKeyword(size_t i);
  bool radiusFollows(size_t i);
  std::optional<Piece> noteKeyword(size_t i);
  std::optional<Piece> sameKeyword(size_t i);
  std::optional<Piece> azimuthBasis(size_t i);
  bool damagedThence(size_t i);
  std::optional<Piece> symbolKeyword(size_t i);
};

std::string fmt(double v);

// The cost of reading `a` for `b` (both lower case, at most 8 letters): an
// edit a letter, half for letters a recogniser confuses.
double lookalikeDistance(std::string_view a, std::string_view b);

}  // namespace quorvel::deedtext::calls
