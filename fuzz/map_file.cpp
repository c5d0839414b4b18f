// The map data file reader on any bytes, then save-and-open: writing what was
// read and reading it again must give back the same rows, header, unit and
// scale text. A file whose reading cannot be saved faithfully is a document
// the user loses by saving it; rows past the table's end are said.
#include "io/map_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/fuzz_ports.h"

using namespace quorvel;

namespace {

// Lone CR and lone LF as CR LF: the reader takes all three as line ends, so
// a text that spans lines can only come back with CR LF between them.
std::string crlfLines(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      out += "\r\n";
      ++i;
    } else if (s[i] == '\r' || s[i] == '\n') {
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MapFileData first = readMapData(fuzz::asText(data, size));
  if (first.rows.size() > static_cast<size_t>(kTableRows)) fuzz::fail("more rows than the table holds");
  // Rows left out are said, exactly when there are some with text.
  if (rowsLeftOutMessage(first).empty() != (first.rowLines <= static_cast<size_t>(kTableRows)))
    fuzz::fail("rows left out without a word, or a word without any");

  CourseTable table;
  putRows(first, table);
  table.getHighest();
  const Unit unit = first.unit.value_or(Unit::Feet);
  const std::string scale = first.scaleText.value_or("Standard");
  const std::string saved = writeMapData(table, first.header, unit, scale);

  const MapFileData second = readMapData(saved);
  CourseTable reopened;
  putRows(second, reopened);
  for (int r = 0; r < kTableRows; ++r) {
    if (reopened.row(r).fields != table.row(r).fields) fuzz::fail("row " + std::to_string(r) + " changed");
  }
  if (!second.headerLineFound || !second.markerFound) fuzz::fail("the saved file lost its header or spec line");
  if (second.header != first.header) fuzz::fail("the header changed");
  if (!rowsLeftOutMessage(second).empty()) fuzz::fail("a saved file has rows past the table");
  if (second.unit != unit) fuzz::fail("the unit changed");
  if (!second.scaleText || crlfLines(*second.scaleText) != crlfLines(scale)) fuzz::fail("the scale text changed");
  return 0;
}
