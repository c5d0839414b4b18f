#include "io/map_file.h"

#include <algorithm>

#include "core/number_format.h"
#include "io/atomic_file.h"
#include "io/file_io.h"

namespace quorvel {

namespace {

constexpr const char* kCrLf = "\r\n";

// The digits must equal the numeric values of Unit, because readMapData casts the digit straight
// back.
char unitDigit(Unit unit) {
  switch (unit) {
    case Unit::Feet:
      return '0';
    case Unit::Meters:
      return '1';
    default:
      return '2';
  }
}

// Splits the file into lines. A line ends at CR LF, LF or CR; the line end is
// not part of the line. Text after the last line end is a last line of its
// own; a file ending in a line end has no empty line after it.
std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(bytes.substr(start, i - start));
      // Takes CR LF as one line end; otherwise its LF would add an empty line, and so an empty
      // row, after each line.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

CourseRow rowFromLine(std::string_view line) {
  CourseRow row;
  size_t start = 0;
  // A line with too few tabs leaves the later fields empty: "N, tab, 45" fills fields 0 and 1 and
  // stops. After the tenth field the loop ends, so further text is dropped.
  for (int k = 0; k < kFieldCount; ++k) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      row.fields[static_cast<size_t>(k)] = std::string(line.substr(start));
      break;
    }
    row.fields[static_cast<size_t>(k)] = std::string(line.substr(start, tab - start));
    start = tab + 1;
  }
  return row;
}

}  // namespace

std::string writeMapData(const CourseTable& table, const std::string& header, Unit unit, const std::string& scaleText) {
  std::string out;
  const int last = std::min(static_cast<int>(table.rowExtent()) + 5, kLastRow);
  for (int r = 0; r <= last; ++r) {
    const CourseRow& row = table.row(r);
    for (int k = 0; k < kFieldCount; ++k) {
      out += row.fields[static_cast<size_t>(k)];
      if (k < kFieldCount - 1) out += '\t';
    }
    out += kCrLf;
  }
  out += '~';
  out += header;
  out += kCrLf;
  out += kSpecMarker;
  out += unitDigit(unit);
  out += scaleText;
  out += kCrLf;
  return out;
}

MapFileData readMapData(std::string_view bytes) {
  MapFileData data;
  const std::vector<std::string_view> lines = splitLines(bytes);

  size_t i = 0;
  for (; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (!line.empty() && line[0] == '~') break;
    if (data.rows.size() < static_cast<size_t>(kTableRows)) data.rows.push_back(rowFromLine(line));
    // Row lines of nothing but TABs hold nothing to lose.
    if (line.find_first_not_of('\t') != std::string_view::npos) data.rowLines = i + 1;
  }
  if (i == lines.size()) return data;  // no header line: header empty, unit and scale kept

  data.headerLineFound = true;
  std::string collected(lines[i].substr(1));
  for (++i; i < lines.size(); ++i) {
    collected += kCrLf;
    collected += lines[i];
  }

  const size_t at = collected.find(kSpecMarker);
  if (at == std::string::npos) {
    data.unit = Unit::Feet;
    data.scaleText = "Standard";
    data.header = collected;
    return data;
  }

  data.markerFound = true;
  const std::string rest = collected.substr(at + std::char_traits<char>::length(kSpecMarker));
  if (!rest.empty() && rest[0] >= '0' && rest[0] <= '2') data.unit = static_cast<Unit>(rest[0] - '0');
  data.scaleText = rest.empty() ? std::string() : rest.substr(1);
  std::string header = collected.substr(0, at);
  if (header.size() >= 2 && header.compare(header.size() - 2, 2, kCrLf) == 0) header.resize(header.size() - 2);
  data.header = header;
  return data;
}

std::string rowsLeftOutMessage(const MapFileData& data) {
  if (data.rowLines <= static_cast<size_t>(kTableRows)) return "";
  return "Only the first " + std::to_string(kShownRows) + " rows were read; the file has " +
         formatNumber(static_cast<double>(data.rowLines), "#,##0") + ".";
}

void putRows(const MapFileData& data, CourseTable& table) {
  // Without this, old rows below the last row of a shorter file would remain.
  table.clear();
  for (size_t r = 0; r < data.rows.size() && r < static_cast<size_t>(kTableRows); ++r) {
    table.setRow(static_cast<int>(r), data.rows[r]);
  }
}

std::string withMapExtension(const std::string& chosen) {
  // Looks past the last slash so that a dot in a folder name does not count as an extension.
  const size_t slash = chosen.find_last_of('/');
  const std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  const std::string last4 = name.size() > 4 ? name.substr(name.size() - 4) : name;
  if (!last4.empty() && last4[0] == '.') return chosen;
  return chosen + ".map";
}

std::optional<std::string> readFileBytes(const std::string& path, size_t maxBytes) {
  return readWholeFile(path, maxBytes).bytes;
}

bool writeFileBytes(const std::string& path, const std::string& bytes) { return writeFileAtomically(path, bytes).ok; }

}  // namespace quorvel
