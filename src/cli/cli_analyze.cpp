#include "cli/cli_analyze.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "analysis/analysis_report.h"
#include "cli/cli_calc.h"
#include "cli/cli_output.h"
#include "core/bearing_text.h"
#include "core/number.h"
#include "io/cp1252_text.h"

namespace quorvel::cli {

namespace {

using Json = nlohmann::ordered_json;

// "NORTH,EAST": two numbers, nothing else.
void parseStart(const std::string& text, AnalysisOptions& o) {
  const size_t comma = text.find(',');
  const std::string north = comma == std::string::npos ? text : text.substr(0, comma);
  const std::string east = comma == std::string::npos ? "" : text.substr(comma + 1);
  // The split is at the first comma, so "1,2,3" leaves "2,3" as the east part; looking for a
  // further comma refuses it whatever isNumber makes of one. "100,200" passes as 100 north and 200
  // east.
  if (comma == std::string::npos || !isNumber(north) || !isNumber(east) || north.find(',') != std::string::npos ||
      east.find(',') != std::string::npos) {
    throw UsageError("bad --start '" + text + "': give NORTH,EAST, two numbers");
  }
  o.startNorth = readNumber(north);
  o.startEast = readNumber(east);
  // Checked after the conversion, because infinity and NaN would otherwise run through every
  // coordinate computed from the start point. The options are already written by then, but the
  // throw makes parseAnalyzeArguments drop them.
  if (!std::isfinite(o.startNorth) || !std::isfinite(o.startEast)) throw UsageError("bad --start '" + text + "'");
}

// A negative row becomes null, so a reader of the JSON cannot mistake it for an index; 0 and up
// are written as they are.
Json rowJson(int row) { return row < 0 ? Json(nullptr) : Json(row); }

Json pointsJson(const std::vector<CornerPoint>& points) {
  Json out = Json::array();
  for (const CornerPoint& p : points) out.push_back({{"row", rowJson(p.row)}, {"north", p.north}, {"east", p.east}});
  return out;
}

Json courseJson(const AnalysisCourse& c) {
  Json j = {{"row", c.row},         {"kind", c.curve ? "curve" : "line"},
            {"closing", c.closing}, {"bearing", cp1252ToUtf8(bearingText(c.azimuth))},
            {"azimuth", c.azimuth}, {"distance", c.distance}};
  // The four curve keys are left out for a line rather than set to null, so a reader has to look
  // at "kind" before asking for them.
  if (c.curve) {
    j["arc"] = c.arc;
    j["radius"] = c.radius;
    j["delta"] = c.delta;
    // The side is a single char, which the JSON library would store as a number; the one-character
    // string keeps it a letter.
    j["side"] = std::string(1, c.side);
  }
  return j;
}

Json coursesJson(const std::vector<AnalysisCourse>& courses) {
  Json out = Json::array();
  for (const AnalysisCourse& c : courses) out.push_back(courseJson(c));
  return out;
}

const char* fieldName(int field) {
  switch (field) {
    case NS:
      return "ns";
    case Deg:
      return "deg";
    case Min:
      return "min";
    case Sec:
      return "sec";
    case EW:
      return "ew";
    case Chord:
      return "chord";
    // Any field without a case of its own comes out as "distance", so a new field needs a case
    // here to get its own key.
    default:
      return "distance";
  }
}

const char* unitName(Unit unit) {
  switch (unit) {
    case Unit::Feet:
      return "feet";
    case Unit::Meters:
      return "meters";
    // Leaves the switch for the shared return below, which also catches a value outside the enum.
    // Without a default label a compiler can warn when a new Unit has no case.
    case Unit::Other:
      break;
  }
  return "other";
}

}  // namespace

bool isAnalyzeCommand(const std::string& word) { return word == "analyze"; }

AnalyzeOptions parseAnalyzeArguments(const std::vector<std::string>& args) {
  AnalyzeOptions o;
  if (args.empty() || !isAnalyzeCommand(args.front())) throw UsageError("no analyze command given");
  // The flags are only noted in the loop and compared after it, so the clash of --json and --csv
  // is found in either order, and repeating one of them does no harm.
  bool jsonSeen = false, csvSeen = false;
  SourceArguments source;
  OptionScanner scan(args, 1);
  while (scan.next()) {
    const std::string& arg = scan.name();
    // Tested before the option names: after the separator even "--json" is taken as a source
    // argument and not as a flag.
    if (scan.afterSeparator()) {
      source.take(scan);
    } else if (arg == "--json" || arg == "--csv") {
      scan.noValue();
      (arg == "--json" ? jsonSeen : csvSeen) = true;
    } else if (arg == "--adjust") {
      // Lower-cased first, so "Compass" and "COMPASS" work too; the error text below therefore
      // shows the word in lower case.
      const std::string m = lowerCase(scan.value());
      if (m == "compass")
        o.analysis.adjust = AdjustMethod::Compass;
      else if (m == "transit")
        o.analysis.adjust = AdjustMethod::Transit;
      else if (m == "none")
        o.analysis.adjust = AdjustMethod::None;
      else
        throw UsageError("bad --adjust '" + m + "': use compass or transit");
    } else if (arg == "--start") {
      parseStart(scan.value(), o.analysis);
    } else if (arg == "-o" || arg == "--output" || arg == "--size") {
      // Caught by name before the general branch, so that the message can say which command the
      // option belongs to.
      throw UsageError(arg + " belongs to plot");
    } else {
      // Whatever is no analysis option is collected here and judged by source.parse() once the
      // loop has seen all arguments.
      source.take(scan);
    }
  }
  if (jsonSeen && csvSeen) throw UsageError("--json and --csv: choose one");
  o.format = jsonSeen ? AnalyzeFormat::Json : csvSeen ? AnalyzeFormat::Csv : AnalyzeFormat::Text;
  o.source = source.parse();
  return o;
}

// The session, and the driver's course list with it, ends with this call; the caller is left with
// the returned analysis and the document. The table is read after the redraw, in the state the
// redraw leaves it.
ClosureAnalysis analyzeDocument(Document& doc, const AnalysisOptions& options, std::ostream& err) {
  MapSession s(doc, err);
  redrawAsOpened(doc, s);
  return analyzeClosure(doc.table, s.driver.courseList(), options);
}

std::string analysisJson(const ClosureAnalysis& analysis, Unit unit, const AnalysisOptions& options) {
  Json root;
  root["unit"] = unitName(unit);
  root["start"] = {{"north", options.startNorth}, {"east", options.startEast}};
  root["adjust"] = options.adjust == AdjustMethod::None ? Json(nullptr) : Json(methodName(options.adjust));
  root["failure"] = analysis.failure.empty() ? Json(nullptr) : Json(cp1252ToUtf8(analysis.failure));
  Json lots = Json::array();
  for (const LotAnalysis& lot : analysis.lots) {
    Json j;
    j["lot"] = lot.number;
    j["summary"] = cp1252ToUtf8(summaryLine(lot, unit));
    j["perimeter"] = lot.perimeter;
    // The bearing and azimuth close the misclosure: from the end back to the
    // point of beginning, as the Gap command and the exports give them.
    j["misclosure"] = {{"north", lot.misclosureNorth},   {"east", lot.misclosureEast},
                       {"length", lot.misclosureLength}, {"bearing", cp1252ToUtf8(bearingText(lot.closingAzimuth))},
                       {"azimuth", lot.closingAzimuth},  {"direction", "end to point of beginning"}};
    j["precision"] = lot.precision ? Json(*lot.precision) : Json(nullptr);
    j["precision_text"] = lot.precision ? Json(precisionText(*lot.precision)) : Json(nullptr);
    if (const AnalysisCourse* closing = lot.closedBy()) {
      Json c = courseJson(*closing);
      c["text"] = cp1252ToUtf8(closingCourseText(*closing, unit));
      j["closing_course"] = c;
    } else {
      j["closing_course"] = nullptr;
    }
    j["area"] = lot.area;
    j["closing_failure"] = lot.closingFailure.empty() ? Json(nullptr) : Json(lot.closingFailure);
    j["point_of_beginning"] = {{"row", rowJson(lot.pointOfBeginning.row)},
                               {"north", lot.pointOfBeginning.north},
                               {"east", lot.pointOfBeginning.east}};
    j["ties"] = coursesJson(lot.ties);
    j["tie_points"] = pointsJson(lot.tiePoints);
    j["points"] = pointsJson(lot.points);
    j["courses"] = coursesJson(lot.courses);
    Json suspects = Json::array();
    for (const Suspect& s : lot.suspects) {
      Json cells = Json::object();
      for (const auto& [field, text] : s.cells) cells[fieldName(field)] = cp1252ToUtf8(text);
      suspects.push_back({{"row", s.row},
                          {"field", s.field == SuspectField::Distance ? "distance" : "bearing"},
                          {"kind", kindName(s.kind)},
                          {"original", cp1252ToUtf8(s.original)},
                          {"corrected", cp1252ToUtf8(s.corrected)},
                          {"cells", cells},
                          {"misclosure_after", s.misclosureAfter},
                          {"text", cp1252ToUtf8(suspectText(s, unit))}});
    }
    j["suspects"] = suspects;
    if (lot.adjusted) {
      j["adjusted"] = {{"method", methodName(lot.adjusted->method)},
                       {"points", pointsJson(lot.adjusted->points)},
                       {"courses", coursesJson(lot.adjusted->courses)},
                       {"area", lot.adjusted->area}};
    }
    lots.push_back(j);
  }
  root["lots"] = lots;
  // Full precision: the shortest text that reads back as the same double.
  return root.dump(2) + "\n";
}

int runAnalyze(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return runGuarded(out, err, [&] {
    const AnalyzeOptions o = parseAnalyzeArguments(args);
    if (o.source.command == Command::Help) {
      out << helpText() << calcHelpText() << outputHelpText() << analyzeHelpText() << exitStatusText();
      return 0;
    }
    Document doc = loadDocument(o.source);
    reportRowsLeftOut(doc, err);
    const ClosureAnalysis analysis = analyzeDocument(doc, o.analysis, err);
    switch (o.format) {
      case AnalyzeFormat::Text:
        out << cp1252ToUtf8(reportText(analysis, doc.unit));
        break;
      case AnalyzeFormat::Json:
        out << analysisJson(analysis, doc.unit, o.analysis);
        break;
      case AnalyzeFormat::Csv:
        if (analysis.failure.empty()) out << cp1252ToUtf8(cornerCsv(analysis));
        break;
    }
    out.flush();
    if (!analysis.failure.empty()) {
      err << "quorvel-cli: no analysis: " << cp1252ToUtf8(analysis.failure) << '\n';
      return kContentProblem;
    }
    return contentStatus(doc, err);
  });
}

std::string analyzeHelpText() {
  return "\n"
         "Closure analysis (the report of Analyze Closure in the Map menu):\n"
         "  analyze SOURCE         per lot: the misclosure with its bearing, the precision\n"
         "                         1:N, perimeter and area; the corners and courses in\n"
         "                         ground units; the calls that most likely hold a\n"
         "                         blunder, with the corrected call (rows from 1)\n"
         "\n"
         "Analysis options:\n"
         "  --adjust compass|transit\n"
         "                         adjust each lot by the compass (Bowditch) or transit\n"
         "                         rule: adjusted corners, courses and area beside the\n"
         "                         others\n"
         "  --start NORTH,EAST     the coordinates of the start of the traverse (0,0)\n"
         "  --json                 the analysis as JSON: unit, lots with perimeter,\n"
         "                         misclosure {north, east (the lot's end minus its point\n"
         "                         of beginning), length, bearing, azimuth (from the end\n"
         "                         back to the point of beginning)}, precision and\n"
         "                         precision_text \"1:N\" rounded down (null when it\n"
         "                         closes), closing_course (the computed course that\n"
         "                         closed it, null when none did), area, points and\n"
         "                         courses (rows from 0), suspects {row, field, kind,\n"
         "                         corrected, misclosure_after} and, with --adjust,\n"
         "                         adjusted\n"
         "  --csv                  the corner list: lot, point, row, north, east and the\n"
         "                         bearing, azimuth and distance of the course arriving\n"
         "                         there (point 0 is the lot's first point)\n"
         "Lengths are in the unit of the table, azimuths in degrees clockwise from north.\n"
         "Exit status 1 when the description cannot be walked (a distance that is no\n"
         "number, an overflow), has no course or a closing curve that cannot be formed.\n";
}

}  // namespace quorvel::cli
