// The rules of the ten entry columns: colours, captions and hints, what a key
// does in each column, where Enter goes, and the check a field's text must
// pass when the field is left. Plain functions of texts; EntryRows applies
// them to the boxes.
//
// Columns are the course table's field numbers 1..10 (NS .. Tag); visible rows
// are 0..9.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/course_table.h"
#include "core/rgb.h"
#include "editor/entry_view.h"

namespace quorvel {

inline constexpr int kVisibleRows = 10;

// VScroll1: values 0..191, so the ten rows reach table rows 0..200.
inline constexpr int kScrollMax = kLastRow - kVisibleRows;
inline constexpr int kScrollSmallChange = 1;
inline constexpr int kScrollLargeChange = 5;
// A notch of the mouse wheel over the entry rows moves them by three rows,
// as a text view scrolls three lines.
inline constexpr int kScrollRowsPerWheelNotch = 3;

// The key code of the Insert key in the key-down event.
inline constexpr int kInsertKeyCode = 45;

inline constexpr Rgb kFieldWhite{255, 255, 255};   // columns 1..6
inline constexpr Rgb kFieldGrey{224, 224, 224};    // columns 7..10
inline constexpr Rgb kFocusYellow{255, 255, 128};  // the box with the focus

// Messages of the entry rows.
inline constexpr const char* kTagLineMessage = "Entries cannot be made on a line with a 'C' or 'N' tag.";
inline constexpr const char* kInvalidEntry = "Invalid entry.";
// An angle field below 0: the message names the limit broken.
inline constexpr const char* kNegativeDegrees = "Invalid entry.  Degrees cannot be below 0.";
inline constexpr const char* kNegativeMinutes = "Invalid entry.  Minutes cannot be below 0.";
inline constexpr const char* kNegativeSeconds = "Invalid entry.  Seconds cannot be below 0.";
inline constexpr const char* kUseScrollBar = "Please use scroll bar to add additional rows.";
inline constexpr const char* kDeleteRowQuestion = "Are you sure you want to delete the current row?";
inline constexpr const char* kLastRowInUse = "The last row of the table is in use; delete a row first.";
inline constexpr const char* kCloseTagPlacement = "The Close tag must be placed on a new line.";
inline constexpr const char* kNewLotTagPlacement = "The New Lot tag must be placed on a new line.";

// The two buttons under the entry rows.
inline constexpr const char* kInsertCaption = "&Insert a Row";
inline constexpr const char* kInsertToolTip = "Insert a row at the current position";
inline constexpr const char* kDeleteCaption = "Remove a Row";
inline constexpr const char* kDeleteToolTip = "Remove the current row";

// The tool tip of the boxes of column 1 (the header label has its own).
inline constexpr const char* kNSBoxToolTip = "N, S, E or W";
// The hint over the property description box.
inline constexpr const char* kHeaderboxHint =
    "Type the heading (title, description of property, etc.).  The text will be printed on the map. ";

bool isValidBox(int i, int k);
// Columns 1, 5, 9 and 10 hold one centred letter; the others are number
// columns, right-aligned.
bool isLetterColumn(int k);
// What a letter column holds at most; a paste into it is cut to that. Texts
// set by the program (a loaded file) are shown whole.
inline constexpr int kLetterFieldLength = 1;

// A box of one line keeps one line: a text pasted into it stops before its
// first line break (CR or LF).
std::string singleLinePaste(const std::string& text);

// What a paste into an entry box of column k inserts in place of the
// selection, when the box shows `shownLength` characters of which
// `selectedLength` are selected: the single-line text, and in a letter column
// no more of it than kLetterFieldLength leaves room for. Only the box's
// length rule applies; the key rules do not (the check on leaving does).
std::string entryBoxPaste(int k, const std::string& text, std::size_t shownLength, std::size_t selectedLength);
// The background of a box of column k that does not have the focus.
Rgb columnColor(int k);

// Tool tip of the header label above column k ("" outside 1..10); its
// caption is the field's name (columnCaption, core/course_table.h).
std::string columnToolTip(int k);

// The hint line text for box i of column k at scroll value s.
std::string fieldHint(int k, int i, int s);

// The text a letter column (1, 5, 9, 10) shows after `key` was typed into it
// while it showed `current`.
std::string letterAfterKey(int k, const std::string& current, char key);

// Whether a number column lets `key` in: "+", ",", "-", ".", "/", the digits
// and Backspace.
bool acceptsNumberKey(char key);

// What a paste into a number column puts in: the pasted text's first line
// with the blanks around it trimmed, when every character of it is one the
// column takes from the keyboard; nothing when one is not (the paste is
// refused, as the key would be).
std::optional<std::string> numberColumnPaste(const std::string& text);
// The character of a paste into a letter column that acts as its key: the
// first one that is no blank; nothing for a text of blanks.
std::optional<char> letterColumnPasteKey(const std::string& text);

// A field's text refused when the field is left: the message to show, and
// whether the text still goes into the table (Deg, Min, Sec) or the field
// keeps it, still yellow, until it is mended (NS, Distance, Chord, Radius).
struct FieldRefusal {
  std::string message;
  bool writeBackAnyway = false;
};

// The check of column k when its box is left with `text`; `rowNS` and `rowTag`
// are the texts of the same row's NS and Tag boxes. Nothing when accepted.
std::optional<FieldRefusal> checkLeavingField(int k, const std::string& text, const std::string& rowNS,
                                              const std::string& rowTag);

// Where Enter (or Tab) in box i of column k sends the focus; `radius` is the
// number reading of the row's Radius box.
struct EnterMove {
  enum class Kind { Focus, UseScrollBar, Stay };
  Kind kind = Kind::Stay;
  BoxId target;  // for Focus
};
EnterMove enterMove(int i, int k, double radius);

}  // namespace quorvel
