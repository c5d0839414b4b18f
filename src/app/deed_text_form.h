// What the legal description dialog shows and inserts, without the toolkit.
//
// The dialog ("Paste &Legal Description..." in the Edit menu, "Import Deed
// &Text..." in the File menu) has the description's text on one side and its
// calls on the other, one line of the calls table per call and per passage the
// reader could not read, in the order of the text. Selecting a line highlights
// its words; uncertain calls and unread passages are marked in both. The unit
// box converts every length of the table (and of the rows to insert) to feet
// or metres by the program's factors. "&Insert" replaces the course table by
// the rows the calls make (deed_rows.h) and the property description by the
// description's first line.
//
// Texts here are UTF-8, the dialog's own; the rows and the description line
// to insert are the program's Windows-1252. Positions for the dialog's text box
// are in UTF-16 code units, as the toolkit counts them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/deed_insert.h"
#include "core/units.h"
#include "deedtext/deed_rows.h"
#include "deedtext/deed_text.h"
#include "scan/scan_reading.h"

namespace quorvel {

inline constexpr const char* kDeedDialogTitle = "Legal Description";
inline constexpr const char* kDeedTextOpenTitle = "Import Deed Text";
inline constexpr const char* kDeedTextFilter = "Text(*.txt)|*.txt|All files(*.*)|*.*";
// A description is a few pages; a larger file is no description.
inline constexpr size_t kDeedTextFileLimit = 1u << 20;
inline constexpr const char* kDeedTextTooLarge = "The file is too large to be a legal description.";

// The calls table's columns.
enum DeedColumn { ColNumber, ColRole, ColBearing, ColDistance, ColCurve, ColRows, ColNote, DeedColumnCount };

struct DeedFormLine {
  enum class Kind { Call, Unread };
  Kind kind = Kind::Call;
  int call = -1;  // the call's index in the reading; -1 for an unread passage
  // The words, in characters of the reading's text.
  size_t start = 0, end = 0;
  bool uncertain = false;          // an uncertain call or an unread passage
  std::vector<std::string> cells;  // kDeedColumnCount texts
};

// A stretch of the dialog's text box, in UTF-16 code units, [start, end).
struct TextSpan {
  size_t start = 0, end = 0;
  bool operator==(const TextSpan& o) const { return start == o.start && end == o.end; }
};

class DeedTextForm {
 public:
  // Lengths start in the window's unit: metres for Meters, else feet.
  explicit DeedTextForm(Unit windowUnit);

  // The text box's whole text (UTF-8), read again.
  void setText(std::string_view utf8);
  const std::string& text() const { return text_; }

  // A scanned deed: its recognised text, with its pages and words shown
  // beside it (scanned() is true from then on).
  void setScan(scan::ScannedDeed deed);
  bool scanned() const { return scan_ != nullptr; }
  // The text box's text after an edit that replaced `removed` code units at
  // `position` by `added` (UTF-16, as the toolkit counts). The words of a
  // scan keep their place in the text: those after the edit move with it,
  // those it touched are the user's now (their recognition's doubts no
  // longer count).
  void editText(std::string_view utf8, size_t position, size_t removed, size_t added);

  // The scanned pages; empty without a scan.
  const std::vector<scan::ScanPage>& pages() const;
  // Each word of line `line`, page by page, to outline on the pages.
  std::vector<scan::PlacedBox> lineWords(int line) const;
  // The words whose recognition is in doubt (little confidence or a
  // repair the reader made) and that were not edited since.
  std::vector<scan::PlacedBox> doubtfulWords() const;
  // The line of the word at (x, y) of page number `page` (page pixels), -1
  // for none.
  int lineAtWord(int page, int x, int y) const;

  // Feet or metres (Other counts as feet).
  void setUnit(Unit unit);
  Unit unit() const { return unit_; }

  // The column captions, the distance's with its unit ("Distance (ft)").
  std::vector<std::string> columns() const;
  const std::vector<DeedFormLine>& lines() const { return lines_; }

  // The words of line `line` in the text box; empty outside the lines.
  TextSpan highlight(int line) const;
  // The line whose words hold text box position `position`, -1 for none.
  int lineAt(size_t position) const;
  // The words of every uncertain call, and of every unread passage.
  std::vector<TextSpan> uncertainSpans() const;
  std::vector<TextSpan> unreadSpans() const;

  // One line under the table: how many calls, how many of them uncertain, how
  // many passages unread; on lines of their own the calls the entry rules
  // refuse (left as empty rows), the area the deed states beside the area of
  // the rows, the reader's notes on the bearings, and rows left out of a
  // table that is full.
  std::string summary() const;

  // "&Insert" is offered when the calls make at least one row.
  bool canInsert() const { return !checked_.rows.rows.empty(); }
  // The rows to insert, each one the entry rules accept (deed_insert.h).
  const deedtext::DeedRows& rows() const { return checked_.rows; }
  // Why the rows of call k are not inserted, "" when they are.
  const std::string& refused(size_t call) const;
  // The property description to insert: the text's first line (Windows-1252).
  std::string header() const;

  const deedtext::DeedReading& reading() const { return reading_; }

 private:
  void rebuild();
  TextSpan span(size_t start, size_t end) const;

  std::string text_;
  Unit unit_;
  deedtext::DeedReading reading_;
  CheckedDeedRows checked_;
  std::optional<double> rowsArea_;  // worked out when the deed states an area
  // Each lot's, when a description of several lots states areas.
  std::vector<std::optional<double>> lotAreas_;
  std::vector<DeedFormLine> lines_;
  // utf16_[i]: the text box position of character i (one entry past the end).
  std::vector<size_t> utf16_;
  std::shared_ptr<scan::ScannedDeed> scan_;
};

}  // namespace quorvel
