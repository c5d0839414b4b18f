// The words the deed text reader knows, each with every meaning it has in a
// legal description: a keyword ("thence", "radius"), a direction ("north",
// "NE", "westerly"), a unit of length, a number word, a fraction's
// denominator, the mark of an angle ("degrees", "min."), or one of the plain
// words deeds are written with (so that the clean-up can tell a word broken by
// recognition damage from a name it does not know).
//
// One word may carry several meanings ("second" is a mark and an ordinal,
// "m" is metres and a damaged "N", "r" is a range, a radius label and the
// right side): the stages that read the words pick the meaning by context.
// Look-ups take the word in lower case (ASCII letters folded); a misspelt mark
// ("deges", "minutess") is found by its stem.
#pragma once

#include <cstdint>
#include <string_view>

#include "deedtext/deed_text.h"

namespace quorvel::deedtext {

// Keywords, one per meaning.
enum class Key : uint8_t {
  None,
  Thence,      // thence, then, th, thn
  Running,     // run, running, proceed
  Beginning,   // beginning, begin, bgn, beg
  Commencing,  // commencing, commence, com, starting
  Point,
  Place,
  Of,
  On,
  True,
  Actual,
  Pob,   // pob
  Tpob,  // tpob
  Curve,
  Curvature,
  Arc,
  Length,
  Distance,
  Radius,
  Center,
  Chord,
  ChordLabel,  // cb, lc: only before "=" or ":"
  Long,
  Central,
  Angle,
  Delta,
  Through,
  Tangent,
  Tangency,
  NonTangent,
  Non,
  Not,
  Left,
  Right,
  Concave,
  Radial,
  Bears,
  Bearing,
  Bearings,
  From,
  Which,
  Whence,
  Witness,
  Witnessed,
  By,
  At,
  Following,
  Courses,  // courses, calls
  Total,    // total, aggregate
  In,
  All,
  More,
  Or,
  Less,
  About,  // approximately, about, circa, roughly
  Variation,
  Basis,
  Magnetic,
  Same,
  Said,
  Number,
  Due,
  To,
  The,
  A,
  An,
  And,
  With,
  Along,
  Station,
  Azimuth,
  Deflect,  // deflect, deflecting, turn, turning ...
  Interior,
  Reverse,
  Compound,
  End,
  Start,
  Pc,
  Pt,
  Prc,  // prc, pcc: a reverse or compound curve starts here
  Containing,
  Acres,  // acres, acre, ac, hectares, ha
  Square,
  Measured,
  Clockwise,
  Counterclockwise,
  Inches,
  Off,
  Distant,
  Also,
  Is,
  Being,
  Coordinates,
  Follows,
};

// How a direction word is written.
enum class DirForm : uint8_t {
  None,
  Letter,  // n, s, e, w
  Word,    // north, south, east, west
  Pair,    // northeast, ne, nne: a quadrant with its angle
  Adverb,  // northerly, nly, northward: a general direction only
};

enum WordFlag : uint16_t {
  Designator = 1,  // lot, book, page, section: a number after it is a record reference
  Month = 2,
  Plain = 4,           // an ordinary word of deeds, known only so that it is recognised
  Township = 8,        // t, township, twp
  Range = 16,          // r, range, rng
  Coordinate = 32,     // northing, easting, x, y, elevation
  NoCourseAfter = 64,  // "North line", "East side", "North Carolina": the cardinal is no course
  Count = 128,         // "five (5) courses", "3 tracts": a count
  Roman = 256,         // ii, iii, iv: the number of a list
};

struct WordInfo {
  Key key = Key::None;
  DirForm dirForm = DirForm::None;
  char dir = 0;         // 'N', 'S', 'E', 'W'; for a Pair the north or south letter
  char dir2 = 0;        // a Pair's east or west letter
  float azimuth = -1;   // a direction's azimuth in degrees (a Pair's or an Adverb's too)
  float pairAngle = 0;  // a Pair's angle from north or south: 45, or 22.5 for "nne"
  LengthUnit unit = LengthUnit::None;
  bool isUnit = false;
  int16_t number = -1;       // ones and teens 0-19, tens 20-90, hundred 100, thousand 1000
  uint16_t denominator = 0;  // half 2, third 3, quarter 4, ..., hundredth 100
  char mark = 0;             // 'D' degrees, 'M' minutes, 'S' seconds
  uint16_t flags = 0;

  bool known() const {
    return key != Key::None || dirForm != DirForm::None || isUnit || number >= 0 || denominator || mark || flags;
  }
};

// The entry for a word in lower case; entry 0 (nothing known) for others.
uint16_t lexiconEntry(std::string_view lower);
const WordInfo& lexiconInfo(uint16_t entry);
// Every entry's meanings, indexed by entry (for lookups in loops).
const WordInfo* lexiconTable();

// The same for a word in any case (at most 31 letters; longer words are
// unknown).
uint16_t lookUpWord(std::string_view word);

}  // namespace quorvel::deedtext
