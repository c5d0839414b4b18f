// quorvel-cli import-text: a legal description read into calls, printed as a
// listing or as JSON, and written as a map data file.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/map_options.h"
#include "deedtext/deed_text.h"

namespace quorvel::cli {

// args are the tool's arguments with "import-text" first. Exit status: 0 every
// call read with certainty, 1 some uncertain or unread or (with -o) left out
// of the map, 2 a usage error or an unreadable file.
int runImportText(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The JSON document: {"unit", "calls", "unread", "notes", "stated_area"}
// (stated_area: {"value", "unit", "more_or_less", "source", "text"}, or null).
std::string importTextJson(const deedtext::DeedReading& reading, Unit unit);

// The same as a JSON value, for commands that add to it.
nlohmann::json importTextDocument(const deedtext::DeedReading& reading, Unit unit);

// The calls one a line, as import-text lists them without --json.
void listCalls(const deedtext::DeedReading& reading, Unit unit, std::ostream& out);

// The rows the calls make that the entry rules accept, as a map data file
// (the header: the text's first line), as Insert puts them into the table: a
// refused call leaves an empty row. Each call left out is told on `err` with
// why, and each chord left out of a row.
struct DeedMapWritten {
  bool written = false;  // false: the file could not be written
  std::string reason;    // why not ("Permission denied")
  size_t callsLeftOut = 0;
};
DeedMapWritten writeDeedMap(const deedtext::DeedReading& reading, Unit unit, const std::string& output,
                            std::ostream& err);

// The arguments import-text and import-scan share: FILE, --json, -o FILE,
// --unit U.
struct ImportArguments {
  std::string file, output;
  bool json = false, fileSeen = false;
  std::optional<Unit> unit;
};

// Takes the argument `scan` is on when it is one of those; false for any
// other. Throws UsageError for a bad one.
bool takeImportArgument(class OptionScanner& scan, ImportArguments& arguments);

// "feet" or "meters" (or "metres"), in any case; throws UsageError.
std::optional<Unit> parseImportUnit(std::string text);

// Metres when every length the deed gives is in metres, else feet.
Unit defaultImportUnit(const deedtext::DeedReading& reading);

}  // namespace quorvel::cli
