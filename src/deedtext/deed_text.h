// The reader of legal description text: the words of a deed in, its calls out.
//
// A metes-and-bounds description is read into a list of calls, each traced to
// the characters it came from, each either certain or uncertain with the
// reason, and each with its role: a tie before the point of beginning, a
// boundary course of the lot, or a reference (a bearing tree, a passing call, a
// reverse tie) that is not a course at all. What the reader could not make
// sense of is listed as unread passages; nothing is guessed silently: a value
// it repaired or inferred makes its call uncertain.
//
// Text positions are character offsets (Unicode code points) into the decoded
// text, [start, end). Lengths keep the unit the deed wrote them in; the
// conversion to the window's unit happens when rows are made (deed_rows.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::deedtext {

// The units of length deeds use.
enum class LengthUnit {
  None,  // a bare number: the deed named no unit
  Feet,
  Meters,
  Chains,
  Links,
  Rods,  // rods, poles and perches are one length
  Varas,
  Yards,
  Furlongs,
  Miles,
  Arpents,  // a French length and also an area: never converted
};

struct Length {
  double value = 0;
  LengthUnit unit = LengthUnit::None;
};

// An angle as written: degrees, minutes, seconds (fractions kept where the deed
// wrote them).
struct Angle {
  double deg = 0, min = 0, sec = 0;
  double degrees() const { return deg + min / 60 + sec / 3600; }
};

// A quadrant bearing: ns 'N' or 'S', the angle, ew 'E', 'W' or 0 for a due
// north or south course. A turned angle (a deflection) has ns '+' (to the
// right) or '-' (to the left) and ew 0.
struct Bearing {
  char ns = 'N';
  Angle angle;
  char ew = 0;
};

enum class CallKind { Line, Curve };
enum class CallRole { Tie, Boundary, Reference };

struct DeedCall {
  CallKind kind = CallKind::Line;
  CallRole role = CallRole::Boundary;
  size_t start = 0, end = 0;  // the words it came from
  bool uncertain = false;
  std::string reason;  // why it is uncertain, in plain English (UTF-8)

  // A line: its bearing and distance, each absent when the deed gave none.
  std::optional<Bearing> bearing;
  std::optional<Length> distance;
  bool moreOrLess = false;
  // The call ends at the point of beginning.
  bool endsAtPob = false;

  // A curve: the data the deed gave, checked against each other.
  std::optional<char> side;  // 'L' or 'R'
  std::optional<Length> radius, arc, chord;
  std::optional<Bearing> chordBearing;
  std::optional<Angle> delta;  // central angle
  // A curve that does not start tangent to the course before it: the
  // direction of travel where it starts (worked out from the chord bearing
  // and the central angle, or from a radial bearing).
  bool nonTangent = false;
  std::optional<Bearing> startTangent;

  // The lot of the description the call belongs to, from 0: a text that
  // describes several lots ("Lot 2: Beginning at ...") starts each anew, with
  // its own ties and point of beginning.
  int lot = 0;

  void addDoubt(const std::string& why);
};

// A stretch of text that looked like call data but was not understood.
struct Passage {
  size_t start = 0, end = 0;
};

// The area the deed states ("containing 0.85 acres, more or less"): it
// belongs to the description, not to the call before it.
struct StatedArea {
  double value = 0;
  std::string unit;           // "acres", "hectares", "square feet" or "square meters"
  size_t start = 0, end = 0;  // the words it came from, "more or less" included
  bool moreOrLess = false;
  int lot = 0;  // the lot it is stated for
};

// A caller's second choice for the characters [start, end) of the text: a
// recogniser that read "2OO" may offer 0 for each O, or ° for an o. The
// reader takes an offer where the text as it stands cannot be read (see
// cleanup.h) and says so in the reason of the call.
struct Alternative {
  size_t start = 0, end = 0;
  std::u32string text;
};

// A change the clean-up made to the text before reading it: a letter read as
// the digit it stands for, a word mended, markup taken out. A doubtful one
// (recognition damage) makes the calls it touches uncertain.
struct TextRepair {
  size_t start = 0, end = 0;  // the characters it changed
  bool doubtful = false;
  std::string reason;  // "read \"2OO\" as 200" (UTF-8)
};

struct DeedReading {
  std::u32string text;  // the decoded text the offsets refer to
  std::vector<DeedCall> calls;
  std::vector<Passage> unread;
  // Things the deed says about all its bearings (a magnetic variation, a basis
  // of bearings), kept as written.
  std::vector<std::string> notes;
  std::optional<StatedArea> statedArea;  // the first the text states
  // Every lot's stated area, in the order of the lots, at most one a lot.
  std::vector<StatedArea> statedAreas;
  std::vector<TextRepair> repairs;  // in the order of the text
  // Steps the reader took; grows with the text's length only (see the tests).
  uint64_t work = 0;

  bool allCertain() const;
};

// Bytes to characters: UTF-8 when the bytes are valid UTF-8 (a byte order
// mark is dropped), Windows-1252 otherwise.
std::u32string decodeDeedText(std::string_view bytes);

// Characters to UTF-8, for messages and output.
std::string toUtf8(std::u32string_view text);

// The reader's stages in turn: clean-up (cleanup.h), tokens (tokens.h), call
// pieces (calls.h) and their assembly into calls (assembly.h). The text is
// copied into the reading, or moved where the caller hands it over.
DeedReading readDeedText(std::u32string_view text);
DeedReading readDeedText(std::u32string&& text);
DeedReading readDeedText(std::u32string text, const std::vector<Alternative>& offered);
inline DeedReading readDeedBytes(std::string_view bytes) { return readDeedText(decodeDeedText(bytes)); }

// A bearing as plain text, "N 45°30'15\" E" (UTF-8), for reasons and notes.
std::string bearingText(const Bearing& b);

}  // namespace quorvel::deedtext
