// Stage 3 of the deed text reader: the pieces calls are made of, read from the
// tokens in the order of the text. A piece is
//
//   - a bearing of any family: quadrant bearings in symbols, words,
//     abbreviations and dashes, bare or fractional degrees, cardinal words,
//     compass points ("North West", "north by east"), quadrant words before
//     the angle, azimuths in figures and words, turned angles;
//   - a length in any unit, in figures, words or both, compound ("7 poles 10
//     links", "331 ft 8 in"), with a stated equivalent ("2,315 meters (7.60
//     feet)") and a flag when it is an offset ("50 feet west of") rather
//     than a course's length;
//   - an angle (a curve's central angle, a degree of curve), a station;
//   - a keyword: the words that join, open and close calls, the words of
//     curves, references and notes, and the punctuation that matters;
//   - a stated area ("containing 0.85 acres, more or less");
//   - a skip: words and numbers that are no call data (record references,
//     dates, sizes in inches, township and range, aliquot parts, counts),
//     explained so that they are not reported as unread.
//
// Every matcher looks a bounded number of tokens ahead and the reader moves
// forward only, so the work grows with the text's length. Pieces carry the
// doubts of their own reading (a damaged mark repaired, a quadrant guessed);
// which piece belongs to which call is the assembly's business.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "deedtext/deed_text.h"
#include "deedtext/tokens.h"

namespace quorvel::deedtext {

enum class PieceKind : uint8_t { Bearing, Length, Angle, Keyword, Station, Area, Skip };

// Keyword pieces, by what they do to a call.
enum class Kw : uint8_t {
  None,
  Thence,      // a new call: thence, then, a number of a list
  Beginning,   // the point of beginning is being described
  Commencing,  // ties to the point of beginning follow
  Curve,
  CurveStart,  // "to the beginning of a curve": its data describe the next call
  CurveEnd,
  Radius,
  RadiusPoint,
  Arc,
  Chord,
  Delta,
  DegreeOfCurve,
  TangentLength,
  Tangent,
  NonTangent,
  Left,
  Right,
  Concave,
  Radial,
  Bears,
  FromWhich,  // a reference follows: a bearing tree, a witness
  At,
  Total,
  SameCourse,
  SameDistance,
  Pob,
  TruePob,
  MoreOrLess,
  Semicolon,
  SentenceEnd,
  ParenOpen,
  ParenClose,
  Note,       // a note on all bearings: variation, basis of bearings
  Direction,  // a general direction: northerly
  Through,
  Comma,
  Intro,            // "the following five courses"
  TangentTo,        // "tangent to said curve": about the course, not a curve
  Azimuths,         // "azimuths measured clockwise from true south": bare angles are azimuths
  ChordDefinition,  // "chord definition": the degree of curve is taken on a chord
  Location,         // "a point ... from": what comes before locates a point
  Also,             // "said point is also ...": another location of the same point
};

struct Piece {
  PieceKind kind = PieceKind::Skip;
  uint32_t t0 = 0, t1 = 0;  // tokens [t0, t1)
  Kw kw = Kw::None;
  Bearing bearing;
  bool unknown = false;  // a bearing was written but could not be read
  Length length;
  bool bare = false;                 // a number without unit
  bool offset = false;               // a length followed by "from", "of", "wide": not a course length
  std::optional<Length> equivalent;  // the same length stated again in another unit
  // A length written before its bearing ("276.52 feet S. 89°57' W."): the
  // bearing, and whether "from" or "of" follows the pair (it locates a point).
  std::optional<Bearing> located;
  bool locatedOffset = false;
  Angle angle;
  // An azimuth as written ("azimuth 247°18'", "on a bearing of 225°02'51\"");
  // the bearing is worked out from north unless the deed says otherwise.
  std::optional<double> azimuth;
  bool azimuthSaid = false;         // the word "azimuth" was written
  double number = 0;                // a station's value, an area's value
  std::optional<double> direction;  // Direction and Concave keywords; Azimuths: 0 north, 180 south
  bool tangentCurve = false;        // CurveStart of a reverse or compound curve
  LengthUnit sameUnit = LengthUnit::None;
  const char* areaUnit = "";  // Area: "acres", "square feet", ...
  bool moreOrLess = false;    // Area: ", more or less" after it
  std::vector<std::string> doubts;
};

class CallPieces {
 public:
  explicit CallPieces(const Tokens& tokens);
  ~CallPieces();

  // The next piece, or nothing at the end of the text.
  std::optional<Piece> next();
  // Steps taken so far (bounded by a multiple of the text's length).
  uint64_t work() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Every piece of the text (for the tests).
std::vector<Piece> readPieces(const Tokens& tokens);

}  // namespace quorvel::deedtext
