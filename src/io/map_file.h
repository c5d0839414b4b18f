// The map data file: one course description as plain single-byte text.
//
// Layout, every line ended by CR LF:
//   - course rows 0 .. min(RowExtent + 5, 201), the ten fields joined by TAB;
//   - the header line: "~" followed by the property description as it stands
//     (its own CR LF line breaks included, so it may span several lines);
//   - the last line: "*spec=" + the unit digit (0 Feet, 1 Meters, 2 Other) +
//     the scale box text.
// The bytes are Windows-1252 and are neither quoted nor escaped. The functions
// here only build and take apart that text; the Save As / Open commands decide
// what to do with the result.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/course_table.h"
#include "core/units.h"

namespace quorvel {

inline constexpr const char* kSpecMarker = "*spec=";

// The whole file for the table as it stands: rows 0 to min(RowExtent + 5, 201)
// (none when that bound is negative), the header line and the "*spec=" line. The
// header and scale texts are written exactly as given. RowExtent is used as it
// is; it is not recomputed here.
std::string writeMapData(const CourseTable& table, const std::string& header, Unit unit, const std::string& scaleText);

// What a map data file held, for the caller to apply.
struct MapFileData {
  // Course rows from the top of the file, at most 202 (rows 0..201): one per
  // line before the header line; missing fields are empty, fields after the
  // tenth are dropped, lines beyond row 201 are ignored.
  std::vector<CourseRow> rows;
  // The course lines the file holds up to the last one with any text, those
  // beyond row 201 too: more than kTableRows means rows were left out.
  size_t rowLines = 0;
  // A line starting with "~" was found. Without it the header stays empty and
  // unit and scale stay as they were (unit and scaleText are then empty).
  bool headerLineFound = false;
  // The header text: the header line without its "~" and every later line,
  // joined by CR LF, up to the first "*spec=" (without the CR LF before it).
  std::string header;
  // True when the collected text held "*spec=".
  bool markerFound = false;
  // The unit to select: the digit after "*spec=" when it is 0..2, Feet when
  // there was a header line but no "*spec="; empty means "leave the unit as
  // it is".
  std::optional<Unit> unit;
  // The new scale box text: everything after the unit digit (a leading blank is
  // kept), "Standard" when there was a header line but no "*spec="; empty means
  // "leave the scale as it is".
  std::optional<std::string> scaleText;
};

// The rows the window shows of a file's (rows 1 to 201; row 202 is kept but
// never shown).
inline constexpr int kShownRows = 201;

// "Only the first 201 rows were read; the file has 10,000." for a file whose
// rows did not all fit the table; "" for one whose rows did.
std::string rowsLeftOutMessage(const MapFileData& data);

// Takes a file apart by the rules above. Lines end at CR LF, at a lone LF (a
// file edited on Linux) or at a lone CR; a last line without a line end still
// counts. Nothing here fails: malformed lines give empty cells.
MapFileData readMapData(std::string_view bytes);

// Empties the whole table and puts the file's rows into rows 0 upward.
// RowExtent is left alone (the caller runs getHighest after refreshing the
// entry rows).
void putRows(const MapFileData& data, CourseTable& table);

// The Save As extension rule, on the file name part of `chosen`: when the
// first of its last four characters (of the whole name when it is shorter) is
// not ".", ".map" is appended. So lot becomes lot.map, lot.txt stays, lot.ma
// becomes lot.ma.map.
std::string withMapExtension(const std::string& chosen);

// A map data file is a few kilobytes; anything beyond this is not one.
inline constexpr size_t kMaxMapFileBytes = 16u << 20;

// The file's bytes, or empty when it cannot be opened or read, is no regular
// file (a directory, a named pipe, a device), holds more than maxBytes or
// changed while it was read. Never waits on a pipe (io/file_io.h tells why
// it failed: readWholeFile).
std::optional<std::string> readFileBytes(const std::string& path, size_t maxBytes = kMaxMapFileBytes);

// Replaces the file's contents with `bytes`, all or nothing (see
// atomic_file.h, which also tells why a write failed). False when it failed;
// the file is then as it was.
bool writeFileBytes(const std::string& path, const std::string& bytes);

}  // namespace quorvel
