#include "cli/cli_import_text.h"

#include <nlohmann/json.hpp>

#include "cli/cli.h"
#include "deedtext/deed_rows.h"
#include "editor/deed_rows_check.h"
#include "io/atomic_file.h"
#include "io/cp1252_text.h"
#include "io/file_io.h"
#include "io/map_file.h"

namespace quorvel::cli {

namespace {

using nlohmann::json;
using namespace quorvel::deedtext;

const char* kUsage =
    "Usage: quorvel-cli import-text FILE.txt [--json] [-o OUT.map] [--unit feet|meters]\n"
    "\n"
    "Reads a legal description (UTF-8 or Windows-1252 text) into its calls.\n"
    "  --json            print {\"unit\", \"calls\", \"unread\", \"notes\", \"stated_area\",\n"
    "                    \"stated_areas\"} as JSON (each call and area with its \"lot\")\n"
    "  -o, --output FILE write the calls as a map data file (header: the first line);\n"
    "                    a call whose rows the entry rules refuse is left out (an\n"
    "                    empty row), and each such call is named with why\n"
    "  --unit U          feet or meters; lengths are converted by the program's\n"
    "                    factors (default: meters when every length is in metres)\n"
    "Without --json the calls are listed one a line.\n"
    "Exit status: 0 every call read with certainty, 1 some uncertain, unread or\n"
    "left out, or none found (and nothing written), 2 bad arguments or an\n"
    "unreadable file.\n";

// A length the deed does not give and one that lengthInUnit cannot convert both become null, so
// the key holds either a number in `unit` or null.
json jsonLength(const std::optional<Length>& l, Unit unit) {
  if (!l) return nullptr;
  const std::optional<double> v = lengthInUnit(*l, unit);
  if (!v) return nullptr;
  return *v;
}

json jsonBearing(const std::optional<Bearing>& b) {
  if (!b) return nullptr;
  json j;
  // Made a one-letter string first, because the JSON library would store a bare char as a number.
  j["ns"] = std::string(1, b->ns);
  j["deg"] = b->angle.deg;
  j["min"] = b->angle.min;
  j["sec"] = b->angle.sec;
  // A zero character in ew means that there is no east or west part; it is written as null, not as
  // a string holding a NUL.
  j["ew"] = b->ew ? json(std::string(1, b->ew)) : json(nullptr);
  return j;
}

const char* roleName(CallRole r) {
  switch (r) {
    case CallRole::Tie:
      return "tie";
    case CallRole::Boundary:
      return "boundary";
    case CallRole::Reference:
      return "reference";
  }
  // Reached just for a value outside the enum. With no default label above, a compiler can warn
  // when a new role has no name.
  return "";
}

// The words from s up to, but not including, e, counted in code points and not in bytes: 4 and 9
// give five characters. Expects s <= e, as the difference is unsigned.
std::string words(const DeedReading& r, size_t s, size_t e) {
  // substr throws when the start lies past the end, so that case is answered first; an end past
  // the text is cut off by substr itself.
  if (s > r.text.size()) return "";
  return toUtf8(std::u32string_view(r.text).substr(s, e - s));
}

// Ten significant digits without trailing zeros: 120.50 prints as 120.5 and 100 as 100. The JSON
// output does not pass through here and keeps the full double.
std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

Unit defaultImportUnit(const DeedReading& reading) {
  bool any = false;
  for (const DeedCall& c : reading.calls) {
    for (const auto* l : {&c.distance, &c.radius, &c.arc, &c.chord}) {
      if (!*l) continue;
      // One length in another unit decides for feet at once: a deed with 30 metres and 100 feet is
      // read in feet.
      if ((*l)->unit != LengthUnit::Meters) return Unit::Feet;
      any = true;
    }
  }
  // A deed without a single length leaves `any` false and so gets feet.
  return any ? Unit::Meters : Unit::Feet;
}

std::string importTextJson(const DeedReading& reading, Unit unit) {
  return importTextDocument(reading, unit).dump(2) + "\n";
}

json importTextDocument(const DeedReading& reading, Unit unit) {
  json doc;
  doc["unit"] = unit == Unit::Meters ? "meters" : "feet";
  json calls = json::array();
  for (const DeedCall& c : reading.calls) {
    json j;
    j["kind"] = c.kind == CallKind::Curve ? "curve" : "line";
    j["role"] = roleName(c.role);
    j["uncertain"] = c.uncertain;
    j["reason"] = c.uncertain ? json(c.reason) : json(nullptr);
    j["source"] = {c.start, c.end};
    j["text"] = words(reading, c.start, c.end);
    if (c.kind == CallKind::Line) {
      const json b = jsonBearing(c.bearing);
      for (const char* k : {"ns", "deg", "min", "sec", "ew"}) j[k] = b.is_null() ? json(nullptr) : b[k];
      j["distance"] = jsonLength(c.distance, unit);
    } else {
      j["side"] = c.side ? json(std::string(1, *c.side)) : json(nullptr);
      j["radius"] = jsonLength(c.radius, unit);
      j["arc"] = jsonLength(c.arc, unit);
      j["chord"] = jsonLength(c.chord, unit);
      j["chord_bearing"] = jsonBearing(c.chordBearing);
      if (c.delta) {
        j["delta"] = {{"deg", c.delta->deg}, {"min", c.delta->min}, {"sec", c.delta->sec}};
      } else {
        j["delta"] = nullptr;
      }
      j["non_tangent"] = c.nonTangent;
      j["start_tangent"] = jsonBearing(c.startTangent);
    }
    j["more_or_less"] = c.moreOrLess;
    j["ends_at_pob"] = c.endsAtPob;
    j["lot"] = c.lot + 1;
    calls.push_back(std::move(j));
  }
  doc["calls"] = std::move(calls);
  json unread = json::array();
  for (const Passage& p : reading.unread) {
    unread.push_back({{"source", {p.start, p.end}}, {"text", words(reading, p.start, p.end)}});
  }
  doc["unread"] = std::move(unread);
  doc["notes"] = reading.notes;
  // The area the deed states, apart from the calls: the first, and each
  // lot's.
  auto area = [&](const StatedArea& a) {
    return json{{"value", a.value},
                {"unit", a.unit},
                {"more_or_less", a.moreOrLess},
                {"source", {a.start, a.end}},
                {"text", words(reading, a.start, a.end)},
                {"lot", a.lot + 1}};
  };
  doc["stated_area"] = reading.statedArea ? area(*reading.statedArea) : json(nullptr);
  json areas = json::array();
  for (const StatedArea& a : reading.statedAreas) areas.push_back(area(a));
  doc["stated_areas"] = std::move(areas);
  return doc;
}

DeedMapWritten writeDeedMap(const DeedReading& reading, Unit unit, const std::string& output, std::ostream& err) {
  const CheckedDeedRows checked = checkedDeedRows(reading, unit);
  CourseTable table;
  putDeedRows(checked.rows, table);
  const std::string line = firstLine(reading);
  const std::string header = utf8ToCp1252(line);
  DeedMapWritten w;
  w.reason = writeFileAtomically(output, writeMapData(table, header, unit, "Standard")).reason;
  w.written = w.reason.empty();
  if (!w.written) return w;
  // Each call counted from 1, as the listing counts them.
  for (size_t k = 0; k < reading.calls.size(); ++k) {
    const DeedCall& c = reading.calls[k];
    const std::string call = "call " + std::to_string(k + 1) + " (\"" + words(reading, c.start, c.end) + "\")";
    if (!checked.refused[k].empty()) {
      err << "quorvel-cli: " << output << ": " << call << " left out: " << checked.refused[k] << '\n';
      ++w.callsLeftOut;
    } else if (!checked.notes[k].empty()) {
      err << "quorvel-cli: " << output << ": " << call << ": " << checked.notes[k] << '\n';
    }
  }
  return w;
}

void listCalls(const DeedReading& reading, Unit u, std::ostream& out) {
  const char* unitText = u == Unit::Meters ? "meters" : "feet";
  out << "unit: " << unitText << '\n';
  int k = 0;
  for (const DeedCall& c : reading.calls) {
    out << ++k << '\t' << roleName(c.role) << '\t' << (c.kind == CallKind::Curve ? "curve" : "line") << '\t';
    if (c.kind == CallKind::Line) {
      out << (c.bearing ? bearingText(*c.bearing) : "-") << '\t';
      const std::optional<double> d = c.distance ? lengthInUnit(*c.distance, u) : std::nullopt;
      out << (d ? num(*d) : "-");
    } else {
      auto l = [&](const char* name, const std::optional<Length>& v) {
        const std::optional<double> x = v ? lengthInUnit(*v, u) : std::nullopt;
        out << name << (x ? num(*x) : "-") << ' ';
      };
      out << (c.side ? std::string(1, *c.side) : "-") << '\t';
      l("R ", c.radius);
      l("arc ", c.arc);
      l("chord ", c.chord);
      if (c.chordBearing) out << "chord bearing " << bearingText(*c.chordBearing);
    }
    out << '\t' << (c.uncertain ? "uncertain: " + c.reason : "certain") << '\n';
  }
  for (const Passage& p : reading.unread) out << "unread: " << words(reading, p.start, p.end) << '\n';
  for (const std::string& n : reading.notes) out << "note: " << n << '\n';
}

std::optional<Unit> parseImportUnit(std::string u) {
  for (char& ch : u) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (u == "feet") return Unit::Feet;
  if (u == "meters" || u == "metres") return Unit::Meters;
  throw UsageError("bad --unit '" + u + "': use feet or meters");
}

bool takeImportArgument(OptionScanner& scan, ImportArguments& a) {
  const std::string& arg = scan.name();
  if (!scan.isOption()) {
    if (a.fileSeen) throw UsageError("unexpected argument '" + arg + "'");
    a.file = arg;
    a.fileSeen = true;
  } else if (arg == "--json") {
    a.json = true;
  } else if (arg == "-o" || arg == "--output") {
    a.output = scan.value();
    if (a.output.empty()) throw UsageError("option -o needs a file name");
  } else if (arg == "--unit") {
    a.unit = parseImportUnit(scan.value());
  } else {
    return false;
  }
  return true;
}

int runImportText(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ImportArguments a;
  return runGuarded(out, err, [&] {
    OptionScanner scan(args, 1);
    while (scan.next()) {
      if (takeImportArgument(scan, a)) continue;
      if (scan.name() == "--help" || scan.name() == "-h") {
        out << kUsage;
        return 0;
      }
      throw UsageError("unknown option '" + scan.name() + "'");
    }
    const std::string& file = a.file;
    const std::string& output = a.output;
    const bool asJson = a.json, fileSeen = a.fileSeen;
    const std::optional<Unit>& unit = a.unit;
    if (!fileSeen) throw UsageError("import-text needs a text file (see import-text --help)");
    refuseWritingOver(file, output);
    // A description is a few pages; a megabyte is plenty.
    const FileRead read = readWholeFile(file, 1u << 20);
    if (!read.bytes) throw UsageError(readProblemText(file, read, 1u << 20));
    const std::optional<std::string>& bytes = read.bytes;

    const DeedReading reading = readDeedBytes(*bytes);
    const Unit u = unit ? *unit : defaultImportUnit(reading);
    // No call: the listing or the JSON say so, and no map is written, which
    // would look like a description read.
    const bool none = reading.calls.empty();
    DeedMapWritten map;
    if (!none && !output.empty()) {
      map = writeDeedMap(reading, u, output, err);
      if (!map.written) {
        err << "quorvel-cli: cannot write '" << output << "': " << map.reason << '\n';
        return kUsageOrFileError;
      }
    }
    if (asJson) {
      out << importTextJson(reading, u);
    } else if (output.empty()) {
      listCalls(reading, u, out);
    }
    out.flush();
    if (none) {
      err << "quorvel-cli: no calls of a land description were found in '" << file << "'";
      if (bytes->find("\n~") != std::string::npos || bytes->rfind('~', 0) == 0)
        err << " (it looks like a map data file, which report, plot and the others read)";
      err << '\n';
      return kContentProblem;
    }
    return reading.allCertain() && map.callsLeftOut == 0 ? kDone : kContentProblem;
  });
}

}  // namespace quorvel::cli
