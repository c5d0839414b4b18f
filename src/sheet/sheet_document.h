// The sheet document (.qsheet): the descriptions laid out on one sheet and
// where each lies, as JSON text (UTF-8).
//
//   {
//     "format": "quorvel-sheet",
//     "version": 1,
//     "unit": "feet",
//     "descriptions": [
//       {"file": "lot1.map", "at": {"north": 5000, "east": 2000}},
//       {"file": "lot2.map", "ties": [{"corner": 0, "to": {"file": "lot1.map", "corner": 3}}],
//        "rotate": "0°15'30\""},
//       {"file": "lot3.txt", "ties": [{"lot": 1, "corner": 1, "to": {"file": "lot2.map", "lot": 1, "corner": 2}}],
//        "align": {"row": 2, "to": {"file": "lot2.map", "row": 5}}}
//     ]
//   }
//
// - "file": a map data file (.map) or the text of a deed (.txt), its path
//   relative to the sheet's folder (an absolute path stays absolute).
// - The position: "at" puts the description's point of beginning (corner 0
//   of its first lot) at a northing and easting of the sheet; "ties" put one
//   of its corners on a corner of another description. Corners are counted
//   per lot as the closure analysis counts its points: 0 is the lot's first
//   point (its point of beginning), then the end of each course; "lot"
//   counts from 1 and may be left out for the first. Without either the
//   point of beginning lies at north 0, east 0. A first tie places the
//   description; every further tie must agree with it.
// - The rotation: a different basis of bearings, every bearing of the
//   description turned clockwise by "rotate" (degrees, minutes and seconds
//   as text; a minus sign turns counterclockwise), or "align": turned so
//   that the course of its table row "row" runs along the course of row
//   "row" of another description (rows from 0, as in the table).
//
// The reader refuses what it cannot read as a sheet (no JSON, no list of
// descriptions, a newer version) and otherwise keeps every description it
// can: a description with a placement it cannot read keeps its file, and
// the note says what was dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ground_traverse.h"
#include "core/units.h"

namespace quorvel::sheet {

inline constexpr const char* kSheetFormat = "quorvel-sheet";
// The version this program writes and the newest it reads.
inline constexpr int kSheetVersion = 1;
inline constexpr const char* kSheetExtension = ".qsheet";

// A corner: lot from 1, corner from 0 (0 is the lot's first point).
struct CornerRef {
  int lot = 1;
  int corner = 0;
  bool operator==(const CornerRef& o) const { return lot == o.lot && corner == o.corner; }
};

// "This corner lies on that corner of another description."
struct Tie {
  CornerRef own;
  std::string file;  // the other description, as the sheet names it
  CornerRef other;
  bool operator==(const Tie& o) const { return own == o.own && file == o.file && other == o.other; }
};

// "This course runs along that course of another description."
struct Alignment {
  int row = 0;  // a table row of this description
  std::string file;
  int otherRow = 0;
  bool operator==(const Alignment& o) const { return row == o.row && file == o.file && otherRow == o.otherRow; }
};

struct SheetEntry {
  std::string file;  // UTF-8, as written in the sheet
  // The point of beginning's position (east, north); used when there is no
  // tie.
  std::optional<GroundPoint> at;
  std::vector<Tie> ties;
  // Degrees clockwise; used when there is no alignment.
  double rotation = 0;
  std::optional<Alignment> align;
  bool operator==(const SheetEntry& o) const {
    return file == o.file && at == o.at && ties == o.ties && rotation == o.rotation && align == o.align;
  }
};

struct Sheet {
  // The unit of the sheet's coordinates and figures: Feet or Meters. A
  // description in the other unit is converted (international foot,
  // 0.3048 m); "Other" counts as feet.
  Unit unit = Unit::Feet;
  std::vector<SheetEntry> entries;
  bool operator==(const Sheet& o) const { return unit == o.unit && entries == o.entries; }
};

struct SheetRead {
  std::optional<Sheet> sheet;
  // Why there is no sheet (UTF-8), when there is none.
  std::string failure;
  // What was dropped from a sheet that was read: one line each.
  std::vector<std::string> notes;
};

// Takes a sheet file apart. Never throws.
SheetRead readSheet(std::string_view bytes);

// The file for the sheet: JSON, two-space indents, a line end at the end.
std::string writeSheet(const Sheet& sheet);

// A rotation as written: degrees, minutes and seconds ("1°30'15\"",
// "1d30m15s", "1:30:15", "1 30 15") or decimal degrees ("1.504"), an
// optional sign first; the last part given may have decimals; at most a
// whole turn (360 degrees). None for anything else.
std::optional<double> readAngleText(std::string_view text);
// "1°30'15\"" (UTF-8), to a hundredth of a second when it is not whole,
// "-" first for a counterclockwise turn; beyond a whole turn, the same turn
// within one.
std::string writeAngleText(double degrees);

// Paths: `file` as the sheet in `sheetFolder` names it, as a path to open;
// and the name a sheet in `sheetFolder` gives the file at `path` (relative
// when it can be). An empty folder is the current one.
std::string resolvedPath(const std::string& sheetFolder, const std::string& file);
std::string pathFromSheet(const std::string& sheetFolder, const std::string& path);

}  // namespace quorvel::sheet
