#include "cli/cli_adjoin.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/cli.h"
#include "core/number.h"
#include "export/export_file.h"
#include "export/export_format.h"
#include "export/sheet_export.h"
#include "io/atomic_file.h"
#include "io/file_io.h"
#include "sheet/sheet_texts.h"

namespace quorvel::cli {

namespace {

using Json = nlohmann::ordered_json;
using namespace quorvel::sheet;

// A sheet is a few kilobytes; anything beyond this is not one.
constexpr size_t kMaxSheetBytes = 16u << 20;

bool endsWithSheetExtension(const std::string& s) {
  const std::string ext = kSheetExtension;
  return s.size() > ext.size() && lowerCase(s.substr(s.size() - ext.size())) == ext;
}

bool allDigits(const std::string& s) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// One number and nothing else (no group commas).
std::optional<double> numberOf(const std::string& text) {
  if (text.find(',') != std::string::npos || !isNumber(text)) return std::nullopt;
  const double v = readNumber(text);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// "N" (a corner of the first lot) or "LOT/N".
std::optional<CornerRef> cornerOf(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) {
    if (!allDigits(text)) return std::nullopt;
    return CornerRef{1, std::stoi(text)};
  }
  const std::string lot = text.substr(0, slash), corner = text.substr(slash + 1);
  if (!allDigits(lot) || !allDigits(corner) || std::stoi(lot) < 1) return std::nullopt;
  return CornerRef{std::stoi(lot), std::stoi(corner)};
}

// "FILE:X=FILE:Y", split where both sides end in ":" and a part `valid`
// reads; the first such '=' when a name holds one itself.
template <typename Part, typename Read>
bool splitPair(const std::string& text, Read read, std::string& leftFile, Part& left, std::string& rightFile,
               Part& right) {
  for (size_t eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
    const std::string l = text.substr(0, eq), r = text.substr(eq + 1);
    const size_t lc = l.rfind(':'), rc = r.rfind(':');
    if (lc == std::string::npos || rc == std::string::npos || lc == 0 || rc == 0) continue;
    const auto a = read(l.substr(lc + 1));
    const auto b = read(r.substr(rc + 1));
    if (!a || !b) continue;
    leftFile = l.substr(0, lc);
    left = *a;
    rightFile = r.substr(0, rc);
    right = *b;
    return true;
  }
  return false;
}

struct Placing {
  std::string option;  // as given, for the message
  std::string file;
};

Json pointJson(GroundPoint p) { return {{"north", p.north}, {"east", p.east}}; }

Json pointsJson(const std::vector<GroundPoint>& points) {
  Json out = Json::array();
  for (GroundPoint p : points) out.push_back(pointJson(p));
  return out;
}

}  // namespace

bool isAdjoinCommand(const std::string& word) { return word == "adjoin"; }

AdjoinOptions parseAdjoinArguments(const std::vector<std::string>& args) {
  if (args.empty() || !isAdjoinCommand(args.front())) throw UsageError("no adjoin command given");
  AdjoinOptions o;
  std::vector<std::string> files;
  std::vector<std::pair<Placing, std::pair<GroundPoint, std::optional<double>>>> places;
  std::vector<std::pair<Placing, Tie>> ties;
  std::vector<std::pair<Placing, Alignment>> aligns;
  std::optional<Unit> unit;
  GeoPlacement placement;
  bool lonLat = false, crs = false, atGiven = false, rotate = false;
  OptionScanner scan(args, 1);
  while (scan.next()) {
    const std::string& arg = scan.name();
    try {
      if (arg == "--at-lonlat") {
        parseLonLat(scan.value(), placement);
        lonLat = true;
        continue;
      }
      if (arg == "--crs") {
        const double north = placement.north, east = placement.east;
        parseEpsg(scan.value(), placement);
        placement.north = north;
        placement.east = east;
        crs = true;
        continue;
      }
      if (arg == "--at") {
        parseNorthEast(scan.value(), placement);
        atGiven = true;
        continue;
      }
      if (arg == "--rotate") {
        parseRotation(scan.value(), placement);
        rotate = true;
        continue;
      }
    } catch (const ExportError& e) {
      throw UsageError(e.what());
    }
    if (!scan.isOption()) {
      files.push_back(scan.text());
    } else if (arg == "--json") {
      scan.noValue();
      o.json = true;
    } else if (arg == "--place") {
      const std::string v = scan.value();
      const size_t eq = v.rfind('=');
      const std::string where = eq == std::string::npos ? "" : v.substr(eq + 1);
      const size_t c1 = where.find(','), c2 = c1 == std::string::npos ? c1 : where.find(',', c1 + 1);
      const std::optional<double> north = numberOf(where.substr(0, c1));
      const std::optional<double> east =
          c1 == std::string::npos ? std::nullopt
                                  : numberOf(where.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1));
      std::optional<double> rotation;
      if (c2 != std::string::npos) {
        rotation = readAngleText(where.substr(c2 + 1));
        if (!rotation || !std::isfinite(*rotation))
          throw UsageError("bad --place '" + v + "': the rotation '" + where.substr(c2 + 1) +
                           "' is no angle (give degrees, minutes and seconds: 1d30m15s, 1:30:15, -0:10:00)");
      }
      if (eq == std::string::npos || eq == 0 || !north || !east)
        throw UsageError("bad --place '" + v + "': give FILE=NORTH,EAST or FILE=NORTH,EAST,ROTATION");
      places.push_back({{"--place '" + v + "'", v.substr(0, eq)}, {GroundPoint{*east, *north}, rotation}});
    } else if (arg == "--tie") {
      const std::string v = scan.value();
      std::string own, other;
      CornerRef a, b;
      if (!splitPair(v, cornerOf, own, a, other, b))
        throw UsageError("bad --tie '" + v +
                         "': give FILE:CORNER=FILE:CORNER (b.map:0=a.map:3; lot 2's corner 4 is 2/4)");
      ties.push_back({{"--tie '" + v + "'", own}, Tie{a, other, b}});
    } else if (arg == "--align") {
      const std::string v = scan.value();
      std::string own, other;
      int a = 0, b = 0;
      auto row = [](const std::string& t) -> std::optional<int> {
        if (!allDigits(t)) return std::nullopt;
        return std::stoi(t);
      };
      if (!splitPair(v, row, own, a, other, b))
        throw UsageError("bad --align '" + v + "': give FILE:ROW=FILE:ROW (b.map:0=a.map:2, rows from 0)");
      aligns.push_back({{"--align '" + v + "'", own}, Alignment{a, other, b}});
    } else if (arg == "-o" || arg == "--output") {
      o.output = scan.value();
      if (o.output.empty()) throw UsageError("option -o needs a file name");
    } else if (arg == "--unit") {
      const std::string u = lowerCase(scan.value());
      if (u == "feet")
        unit = Unit::Feet;
      else if (u == "meters")
        unit = Unit::Meters;
      else
        throw UsageError("bad --unit '" + u + "': a sheet is in feet or meters");
    } else {
      throw UsageError("unknown option '" + scan.text() + "'");
    }
  }
  if (files.empty()) throw UsageError("adjoin needs a sheet (.qsheet) or the descriptions to lay out");
  const bool positioned = lonLat || crs || atGiven || rotate;
  const std::optional<ExportFormat> format = formatFromPath(o.output);
  if (!o.output.empty() && format != ExportFormat::Dxf && format != ExportFormat::GeoJson)
    throw UsageError("cannot export a sheet to '" + o.output + "': name it .dxf or .geojson");
  if (format == ExportFormat::GeoJson) {
    if (lonLat && (crs || atGiven)) throw UsageError("give either --at-lonlat or --crs with --at, not both");
    if (crs != atGiven) throw UsageError("--crs and --at go together: --crs EPSG:CODE --at NORTH,EAST");
    if (!lonLat && !crs) throw UsageError(kSheetPositionNeeded);
    placement.kind = lonLat ? GeoPlacement::Kind::LonLat : GeoPlacement::Kind::Projected;
    o.placement = placement;
  } else if (positioned) {
    throw UsageError("--at-lonlat, --crs, --at and --rotate belong to a GeoJSON export (-o FILE.geojson)");
  }

  if (files.size() == 1 && endsWithSheetExtension(files[0])) {
    if (!places.empty() || !ties.empty() || !aligns.empty() || unit)
      throw UsageError("--place, --tie, --align and --unit belong to descriptions listed on the command line; " +
                       files[0] + " places its own");
    o.sheetFile = files[0];
    return o;
  }
  std::map<std::string, size_t> index;
  for (const std::string& f : files) {
    if (endsWithSheetExtension(f)) throw UsageError("give a sheet alone: '" + f + "' with other files");
    if (!index.emplace(f, o.sheet.entries.size()).second) throw UsageError("'" + f + "' is given twice");
    SheetEntry e;
    e.file = f;
    o.sheet.entries.push_back(e);
  }
  auto entryOf = [&](const Placing& p) -> SheetEntry& {
    const auto it = index.find(p.file);
    if (it == index.end()) throw UsageError(p.option + " names '" + p.file + "', which is not among the descriptions");
    return o.sheet.entries[it->second];
  };
  for (const auto& [p, where] : places) {
    SheetEntry& e = entryOf(p);
    if (e.at) throw UsageError("'" + p.file + "' is placed twice");
    e.at = where.first;
    if (where.second) e.rotation = *where.second;
  }
  for (const auto& [p, tie] : ties) {
    entryOf(Placing{p.option, tie.file});  // the other one is listed too
    entryOf(p).ties.push_back(tie);
  }
  for (const auto& [p, align] : aligns) {
    entryOf(Placing{p.option, align.file});
    SheetEntry& e = entryOf(p);
    if (e.align) throw UsageError("'" + p.file + "' is aligned twice");
    e.align = align;
  }
  o.sheet.unit = unit ? *unit : descriptionUnit(files.front());
  return o;
}

std::string adjoinJson(const SheetLayout& layout, const SheetReport& report) {
  Json root;
  Json deeds = Json::array();
  for (const PlacedDeed& d : layout.deeds) {
    Json lots = Json::array();
    for (const PlacedLot& lot : d.lots) {
      lots.push_back({{"lot", lot.number}, {"area", lot.area}, {"points", pointsJson(lot.corners)}});
    }
    deeds.push_back({{"file", d.file}, {"lots", lots}});
  }
  root["deeds"] = deeds;
  auto lotJson = [&](const LotRef& l) {
    return Json{{"file", layout.deeds[static_cast<size_t>(l.deed)].file}, {"lot", l.lot}};
  };
  Json overlaps = Json::array();
  for (const Overlap& o : report.overlaps) {
    overlaps.push_back(
        {{"a", lotJson(o.a)}, {"b", lotJson(o.b)}, {"area", o.piece.area}, {"points", pointsJson(o.piece.outline)}});
  }
  root["overlaps"] = overlaps;
  Json gaps = Json::array();
  for (const SheetGap& g : report.gaps)
    gaps.push_back({{"area", g.piece.area}, {"points", pointsJson(g.piece.outline)}});
  root["gaps"] = gaps;
  auto courseJson = [&](const CourseRef& c) {
    return Json{{"file", layout.deeds[static_cast<size_t>(c.deed)].file}, {"row", c.row}};
  };
  Json lines = Json::array();
  for (const CommonLine& l : report.commonLines) {
    lines.push_back({{"a", courseJson(l.a)},
                     {"b", courseJson(l.b)},
                     {"bearing_difference_seconds", l.bearingDifferenceSeconds},
                     {"length_difference", l.lengthDifference}});
  }
  root["common_lines"] = lines;
  return root.dump(2) + "\n";
}

int runAdjoin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
    out << adjoinHelpText();
    return 0;
  }
  try {
    AdjoinOptions o = parseAdjoinArguments(args);
    std::string folder;
    std::vector<std::string> notes;
    if (!o.sheetFile.empty()) {
      const FileRead read = readWholeFile(o.sheetFile, kMaxSheetBytes);
      if (!read.bytes) throw UsageError(readProblemText(o.sheetFile, read, kMaxSheetBytes));
      SheetRead sheet = readSheet(*read.bytes);
      if (!sheet.sheet) throw UsageError("cannot open '" + o.sheetFile + "': " + sheet.failure);
      o.sheet = std::move(*sheet.sheet);
      notes = std::move(sheet.notes);
      folder = parentDirectory(o.sheetFile);
    }
    const SheetLayout layout = layOut(o.sheet, loadDeeds(o.sheet, folder));
    const SheetReport report = reportSheet(layout);
    out << (o.json ? adjoinJson(layout, report) : reportText(layout, report));
    out.flush();
    if (!o.output.empty()) {
      try {
        writeSheetExport(o.output, layout, report, o.placement);
      } catch (const ExportError& e) {
        throw UsageError(e.what());
      }
    }

    bool bad = false;
    for (const std::string& note : notes) {
      err << "quorvel-cli: " << o.sheetFile << ": " << note << '\n';
      bad = true;
    }
    for (const PlacedDeed& d : layout.deeds) {
      for (const std::string& p : d.problems) {
        err << "quorvel-cli: " << p << '\n';
        bad = true;
      }
    }
    if (!report.failure.empty()) {
      err << "quorvel-cli: no overlaps or gaps: " << report.failure << '\n';
      bad = true;
    }
    if (bad) return 2;
    return report.hasOverlapsOrGaps() ? 1 : 0;
  } catch (const UsageError& e) {
    out.flush();
    err << "quorvel-cli: " << e.what() << '\n';
    return 2;
  }
}

std::string adjoinHelpText() {
  return "\n"
         "Adjoining deeds (several descriptions on one sheet):\n"
         "  adjoin SHEET.qsheet    the descriptions of a sheet, placed as it says\n"
         "  adjoin A.map B.map ... descriptions (.map, or deed text .txt) laid out here:\n"
         "  --place FILE=N,E[,ROT] its point of beginning at northing N, easting E, its\n"
         "                         bearings turned clockwise by ROT (1d30m15s, 1:30:15,\n"
         "                         -0:10; a minus turns counterclockwise)\n"
         "  --tie FILE:C=FILE:C    its corner C on a corner of another description;\n"
         "                         corners as analyze counts its points (0 is the point\n"
         "                         of beginning), LOT/C for a later lot (2/0)\n"
         "  --align FILE:R=FILE:R  turned so that its course of row R runs along the\n"
         "                         other's course of row R (rows from 0)\n"
         "  --unit feet|meters     the sheet's unit (else the first description's)\n"
         "  -o FILE.dxf            the sheet as a DXF drawing too: a layer per description,\n"
         "                         the overlaps on OVERLAPS, the gaps on GAPS\n"
         "  -o FILE.geojson        the sheet as GeoJSON: a feature per lot, overlap and gap;\n"
         "                         placed by --at-lonlat LON,LAT or --crs EPSG:CODE --at N,E\n"
         "                         (where the first description's point of beginning lies)\n"
         "                         and --rotate DEG, as export places a plat\n"
         "  --json                 {deeds: [{file, lots: [{lot, area, points}]}],\n"
         "                         overlaps: [{a: {file, lot}, b, area, points}],\n"
         "                         gaps: [{area, points}], common_lines: [{a: {file,\n"
         "                         row}, b, bearing_difference_seconds,\n"
         "                         length_difference}]}; points are {north, east}\n"
         "  Prints the lots, the overlaps of lots of different descriptions, the gaps\n"
         "  (areas enclosed by the lots and covered by none) and the common lines\n"
         "  (courses of two descriptions within 1 degree and 1 ft of one line).\n"
         "  Exit status 0 they fit, 1 there are overlaps or gaps, 2 bad input (a sheet\n"
         "  that cannot be read, a description that cannot be drawn, a tie or an\n"
         "  alignment that cannot hold: one line each on stderr, the rest reported).\n";
}

}  // namespace quorvel::cli
