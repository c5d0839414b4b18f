#include "editor/field_rules.h"

#include <algorithm>

#include "core/number.h"

namespace quorvel {

namespace {

// Upper case of the ASCII letters only: no other character can match a
// direction, side or tag letter, and the byte may be above 127.
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The match is exact and in upper case; "B" and "O" mark ordinary rows that still take entries.
bool isTagLine(const std::string& tag) { return tag == "C" || tag == "N"; }

// From the fifth visible row on, the hint line names the table row instead
// of explaining the column (1-based, as the user counts rows).
std::string rowText(int i, int s) { return "Row " + std::to_string(s + i + 1); }

}  // namespace

// The EntryRows handlers test this before they address a box, so an index outside the grid ends
// there.
bool isValidBox(int i, int k) { return i >= 0 && i < kVisibleRows && k >= NS && k <= Tag; }

bool isLetterColumn(int k) { return k == NS || k == EW || k == LR || k == Tag; }

// Without a line break find_first_of gives npos and substr keeps the whole text; a text that
// begins with a break yields "".
std::string singleLinePaste(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

std::string entryBoxPaste(int k, const std::string& text, std::size_t shownLength, std::size_t selectedLength) {
  std::string t = singleLinePaste(text);
  if (isLetterColumn(k)) {
    // The min keeps the unsigned subtraction from wrapping if the selection is reported longer
    // than the text.
    const std::size_t kept = shownLength - std::min(selectedLength, shownLength);
    // A box showing "N" with it selected keeps 0 and has room for 1, so pasting "SE" inserts "S";
    // with nothing selected the room is 0. A longer loaded text also gives 0 instead of wrapping.
    const std::size_t room = kept >= kLetterFieldLength ? 0 : kLetterFieldLength - kept;
    t.resize(std::min(t.size(), room));
  }
  return t;
}

Rgb columnColor(int k) { return k >= Chord ? kFieldGrey : kFieldWhite; }

std::string columnToolTip(int k) {
  switch (k) {
    case NS:
      return "N or S (North-South) or E or W";
    case Deg:
      return "Degrees (1-90)";
    case Min:
      return "Minutes (1-60)";
    case Sec:
      return "Seconds (1-60)";
    case EW:
      return "E or W (East-West)";
    case Distance:
      return "Distance (straight line or curve)";
    case Chord:
      return "Chord (curves)";
    case Radius:
      return "Radius (curves)";
    case LR:
      return "L or R (Left-Right of curve)";
    case Tag:
      return "Options (B, C, N or O)";
    default:
      return "";
  }
}

namespace {

std::string columnHint(int k) {
  switch (k) {
    case NS:
      return "Enter main direction code: N = North; S = South (or E or W). Press any key to toggle between N "
             "and S.  For incremental values press + or -. ";
    case Deg:
      return "Enter the degrees (0 to 90) of the angle, or leave blank.";
    case Min:
      return "Enter the minutes (0 to 59.999) of the angle, or leave blank.";
    case Sec:
      return "Enter the seconds (0 to 59.999) of the angle, or leave blank.  Decimals are allowed.";
    case EW:
      return "Enter secondary direction code: E = East; W = West. Press any key.";
    case Distance:
      return "Enter distance (or arc length for curve). Mandatory if chord is not entered.";
    case Chord:
      return "Optional entry of the chord of a curve.  Mandatory if distance is not entered.";
    case Radius:
      return "For curves, enter radius of a circle. Input is mandatory for a curve.";
    case LR:
      return "Indicate orientation of curve.  L = Left; R = Right (default).  Press any key to toggle.";
    case Tag:
      return "Select special option flags, e.g. Point-of-Beginning, Close, etc.";
    default:
      return "";
  }
}

}  // namespace

// The NS column explains itself only while the table is unscrolled: row 2 at scroll 7 shows "Row
// 10". The Tag column never names a row and is blank from visible row 4 on.
std::string fieldHint(int k, int i, int s) {
  if (!isValidBox(i, k)) return "";
  if (k == NS) return (s == 0 && i < 4) ? columnHint(k) : rowText(i, s);
  if (k == Tag) return i < 4 ? columnHint(k) : "";
  return i < 4 ? columnHint(k) : rowText(i, s);
}

// In NS, EW and LR a key that names no letter toggles, Backspace included, so typing cannot empty
// these boxes; an empty one becomes "N", "E" or "R". In Tag such a key clears the box.
std::string letterAfterKey(int k, const std::string& current, char key) {
  const char c = upperAscii(key);
  switch (k) {
    case NS:
      if (c == 'N' || c == 'S' || c == 'E' || c == 'W' || c == '+' || c == '-') return std::string(1, c);
      return current == "N" ? "S" : "N";
    case EW:
      if (c == 'E' || c == 'W') return std::string(1, c);
      return current == "E" ? "W" : "E";
    case LR:
      if (c == 'L' || c == 'R') return std::string(1, c);
      return current == "R" ? "L" : "R";
    case Tag:
      if (c == 'N' || c == 'C' || c == 'B' || c == 'O') return std::string(1, c);
      return "";
    default:
      return current;
  }
}

// Backspace must be listed because it arrives as a character, and a dropped one would delete
// nothing.
bool acceptsNumberKey(char key) {
  return (key >= '0' && key <= '9') || key == '+' || key == ',' || key == '-' || key == '.' || key == '/' ||
         key == '\b';
}

std::optional<std::string> numberColumnPaste(const std::string& text) {
  const std::string line = trimmed(singleLinePaste(text));
  for (char c : line) {
    if (c == '\b' || !acceptsNumberKey(c)) return std::nullopt;
  }
  return line;
}

std::optional<char> letterColumnPasteKey(const std::string& text) {
  const std::string line = trimmed(singleLinePaste(text));
  if (line.empty()) return std::nullopt;
  return line.front();
}

std::optional<FieldRefusal> checkLeavingField(int k, const std::string& text, const std::string& rowNS,
                                              const std::string& rowTag) {
  switch (k) {
    case NS:
      if (!text.empty() && isTagLine(rowTag)) return FieldRefusal{kTagLineMessage, false};
      return std::nullopt;
    case Deg:
      if (isBlank(text)) return std::nullopt;
      if (!isNumber(text)) return FieldRefusal{kInvalidEntry, true};
      // The direction of a bearing is in NS and EW, of a turned angle in
      // the + or - of NS: an angle field never holds a sign of its own.
      if (readNumber(text) < 0) return FieldRefusal{kNegativeDegrees, true};
      if (readNumber(text) > 90 && rowNS != "+" && rowNS != "-") return FieldRefusal{kInvalidEntry, true};
      return std::nullopt;
    case Min:
    case Sec:
      if (isBlank(text)) return std::nullopt;
      if (!isNumber(text)) return FieldRefusal{kInvalidEntry, true};
      if (readNumber(text) < 0) return FieldRefusal{k == Min ? kNegativeMinutes : kNegativeSeconds, true};
      if (readNumber(text) >= 60) return FieldRefusal{kInvalidEntry, true};
      return std::nullopt;
    case Distance:
      // A length that reads 0 (empty, "0", or no leading number) goes in unchecked.
      if (readNumber(text) == 0) return std::nullopt;
      if (isTagLine(rowTag)) return FieldRefusal{kTagLineMessage, false};
      if (!isNumber(text)) return FieldRefusal{kInvalidEntry, false};
      return std::nullopt;
    case Chord:
    case Radius:
      if (readNumber(text) != 0 && !isNumber(text)) return FieldRefusal{kInvalidEntry, false};
      return std::nullopt;
    default:
      return std::nullopt;  // EW, LR and Tag take whatever their keys made
  }
}

// No move leads to Tag, since focusing that box opens its menu at once.
EnterMove enterMove(int i, int k, double radius) {
  const auto focus = [](int row, int col) { return EnterMove{EnterMove::Kind::Focus, BoxId{row, col}}; };
  const bool lastRow = i >= kVisibleRows - 1;
  const auto nextRow = [&](EnterMove::Kind onLastRow) {
    return lastRow ? EnterMove{onLastRow, BoxId{}} : focus(i + 1, NS);
  };
  switch (k) {
    case NS:
      return focus(i, Deg);
    case Deg:
      return focus(i, Min);
    case Min:
      return focus(i, Sec);
    case Sec:
      return focus(i, EW);
    case EW:
      return focus(i, Distance);
    case Distance:
      // Only a positive radius leads on through the curve fields. With radius 0, row 3 goes to NS
      // of row 4, and row 9 asks for the scroll bar because no visible row follows.
      return radius > 0 ? focus(i, Chord) : nextRow(EnterMove::Kind::UseScrollBar);
    case Chord:
      return focus(i, Radius);
    case Radius:
      return focus(i, LR);
    case LR:
      return nextRow(EnterMove::Kind::UseScrollBar);
    case Tag:
      // On the last row Enter in Tag does nothing, without the scroll bar message.
      return nextRow(EnterMove::Kind::Stay);
    default:
      return EnterMove{};
  }
}

}  // namespace quorvel
