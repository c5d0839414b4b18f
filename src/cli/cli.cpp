#include "cli/cli.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "cli/cli_adjoin.h"
#include "cli/cli_analyze.h"
#include "cli/cli_batch.h"
#include "cli/cli_calc.h"
#include "cli/cli_describe.h"
#include "cli/cli_export.h"
#include "cli/cli_import_scan.h"
#include "cli/cli_import_text.h"
#include "cli/cli_output.h"
#include "cli/cli_painter.h"
#include "core/number.h"
#include "core/row_error.h"
#include "core/version.h"
#include "export/export_file.h"
#include "io/cp1252_text.h"
#include "io/file_io.h"
#include "io/map_file.h"
#include "io/samples.h"
#include "output/course_text.h"
#include "render/map_figures.h"

namespace quorvel::cli {

namespace {

// The limit of six characters keeps std::stoi from overflowing or throwing on a string that
// passed. Signs and blanks fail, while leading zeros pass, so "007" counts as 7.
bool allDigits(const std::string& s) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool usableScale(const std::string& text) {
  const double v = readNumber(text);
  return v >= 0 && std::isfinite(v);
}

Options parseArguments(const std::vector<std::string>& args) {
  Options o;
  bool commandSeen = false, sourceSeen = false, outputSeen = false, sizeSeen = false;
  OptionScanner scan(args, 0);
  while (scan.next()) {
    const std::string& arg = scan.name();
    if (scan.afterSeparator()) {
      // A file name may begin with "-".
      if (!commandSeen) throw UsageError("no command given before '--'", commandListText());
      if (sourceSeen) throw UsageError("unexpected argument '" + arg + "'");
      o.file = arg;
      sourceSeen = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      o.command = Command::Help;
      return o;
    } else if (arg == "--demo") {
      const std::string n = scan.value();
      if (sourceSeen) throw UsageError("more than one source given");
      if (!allDigits(n) || std::stoi(n) < 1 || std::stoi(n) > kSampleCount) {
        throw UsageError("bad --demo number '" + n + "': the samples are numbered 1 to 6");
      }
      o.demo = std::stoi(n);
      sourceSeen = true;
    } else if (arg == "--unit") {
      const std::string u = lowerCase(scan.value());
      if (u == "feet")
        o.unit = Unit::Feet;
      else if (u == "meters")
        o.unit = Unit::Meters;
      else if (u == "other")
        o.unit = Unit::Other;
      else
        throw UsageError("bad --unit '" + u + "': use feet, meters or other");
    } else if (arg == "--scale") {
      o.scale = scan.value();
      // A negative or endless scale draws and prints an empty map.
      if (!usableScale(*o.scale)) {
        throw UsageError("bad --scale '" + *o.scale +
                         "': give Minimum, Small, Standard, Maximum or a number N above 0 for the scale 1:N");
      }
    } else if (arg == "-o" || arg == "--output") {
      o.output = scan.value();
      if (o.output.empty()) throw UsageError("option -o needs a file name");
      outputSeen = true;
    } else if (arg == "--size") {
      const std::string n = scan.value();
      if (!allDigits(n) || std::stoi(n) < 1 || std::stoi(n) > kMaxPlotPixels) {
        throw UsageError("bad --size '" + n + "': give a side length of 1 to " + std::to_string(kMaxPlotPixels) +
                         " pixels");
      }
      o.sizePx = std::stoi(n);
      sizeSeen = true;
    } else if (arg == "--labels") {
      o.labels = true;
      sizeSeen = true;  // plot's alone
    } else if (scan.isOption()) {
      throw UsageError("unknown option '" + scan.text() + "'");
    } else if (!commandSeen) {
      if (arg == "report")
        o.command = Command::Report;
      else if (arg == "courses")
        o.command = Command::Courses;
      else if (arg == "plot")
        o.command = Command::Plot;
      else
        throw unknownCommand(arg);
      commandSeen = true;
    } else if (!sourceSeen) {
      o.file = arg;
      sourceSeen = true;
    } else {
      throw UsageError("unexpected argument '" + arg + "'");
    }
  }
  if (!commandSeen) throw UsageError("no command given", commandListText());
  if (!sourceSeen) throw UsageError("no source given: a map data file or --demo N");
  if (o.command == Command::Plot && !outputSeen) throw UsageError("plot needs -o FILE.png");
  if (o.command != Command::Plot && (outputSeen || sizeSeen))
    throw UsageError("-o, --size and --labels belong to plot");
  return o;
}

std::string helpText() {
  return "Usage: quorvel-cli COMMAND SOURCE [OPTIONS]\n"
         "\n"
         "Runs the deed plotter's redraw and map commands without a window, on a map box\n"
         "of 4095 x 4095 twips as in the main window, and prints what the window shows.\n"
         "\n"
         "SOURCE is a map data file (.map) or --demo N for demonstration sample N (1 to 6).\n"
         "A file gives the course rows, the header, the unit digit and the scale text;\n"
         "without a *spec= line the unit is Feet and the scale \"Standard\".\n"
         "\n"
         "Commands:\n"
         "  report SOURCE          redraw, then Calculate Gap, Calculate Perimeter and\n"
         "                         Calculate Area (acres with Feet and Other, hectares\n"
         "                         with Meters); prints the lines\n"
         "                           gap: TEXT\n"
         "                           perimeter: TEXT\n"
         "                           area: TEXT        (area: (refused) when the gap is open\n"
         "                                              or the last redraw failed)\n"
         "                           autoscale: TEXT\n"
         "                         with several lots one gap, perimeter and area line\n"
         "                         per lot (\"Lot 2: ...\") and for the perimeter and the\n"
         "                         area a last \"Total: ...\" line\n"
         "  courses SOURCE         redraw and the course descriptions, then prints a\n"
         "                         TAB-separated table with the header\n"
         "                           row number angle distance chord radius lr tag\n"
         "                         for the entries 0 to RowExtent + 1; its message\n"
         "                         lines go to standard error\n"
         "  plot SOURCE -o FILE    the map box after a redraw as a PNG of 546 x 546 pixels\n"
         "                         (twice the box's 273 on-screen pixels)\n"
         "  import-text FILE.txt   a legal description read into calls (see import-text --help)\n"
         "  import-scan FILE       a scanned deed (PNG, JPEG, TIFF or PDF) read into calls\n"
         "                         (see import-scan --help)\n"
         "  describe SOURCE        the reverse: the table written as a legal description\n"
         "  adjoin SHEET.qsheet    adjoining descriptions on one sheet: overlaps, gaps and\n"
         "                         common lines (see Adjoining deeds below)\n"
         "\n"
         "Options:\n"
         "  --demo N               use demonstration sample N (1 to 6) as SOURCE\n"
         "  --unit feet|meters|other\n"
         "                         the unit, instead of the file's\n"
         "  --scale TEXT           the scale box text, instead of the file's\n"
         "                         (Minimum, Small, Standard, Maximum or a number)\n"
         "  -o, --output FILE      plot: the PNG file to write\n"
         "  --size PX              plot: side length in pixels (1 to 16384); changes the\n"
         "                         pixel density only, never the drawing\n"
         "  --labels               plot: the labelled map (bearings and distances, course\n"
         "                         numbers, POB, dashed ties, the misclosure in red)\n"
         "  --                     what follows is SOURCE, even when it begins with \"-\"\n"
         "  -h, --help             this text\n"
         "  --version              the program's version (alone: quorvel-cli --version)\n"
         "\n"
         "Every message box a command shows is printed as a line \"message: TEXT\" before\n"
         "that command's line; questions are answered OK (or No). Texts are UTF-8.\n";
}

std::string exitStatusText() {
  return "\n"
         "Exit status, the same for every command:\n"
         "  0  done\n"
         "  1  done, but the content has a problem the output names: no course rows, a\n"
         "     row that cannot be drawn (\"Row 3, Distance: \"abc\" is not a number.\"), a\n"
         "     \"C\" row whose closing curve cannot be formed, calls that are uncertain\n"
         "     or none at all (import-text, import-scan), a calculator's refusal\n"
         "     (convert, calc), a file of more rows than the table holds (a message\n"
         "     line says only the first 201 were read); what could be made is written\n"
         "     all the same. An open lot is no problem: report then gives the gap, and\n"
         "     area: (refused)\n"
         "  2  a usage or file error: no command or an unknown one, an unknown option, a\n"
         "     bad value; a file that is missing or cannot be read (a named pipe, a\n"
         "     device or a folder is refused) or written, the standard output included\n"
         "A batch of files ends with the worst status of its files.\n";
}

void refuseWritingOver(const std::string& source, const std::string& output) {
  if (!source.empty() && !output.empty() && (source == output || sameFile(source, output)))
    throw UsageError("cannot write '" + output + "': it is the file being read");
}

std::string outputText(const std::string& cp1252) {
  std::string text = cp1252ToUtf8(cp1252);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

Document loadDocument(const Options& options) {
  Document doc;
  if (options.demo != 0) {
    const std::optional<std::string> explanation = loadSample(options.demo, doc.table);
    if (!explanation) throw UsageError("bad --demo number " + std::to_string(options.demo));
    doc.header = *explanation;
  } else {
    // A pipe, a device or a folder is refused at once, with what it is.
    const FileRead read = readWholeFile(options.file, kMaxMapFileBytes);
    if (!read.bytes) throw UsageError(readProblemText(options.file, read, kMaxMapFileBytes));
    const MapFileData data = readMapData(*read.bytes);
    putRows(data, doc.table);
    doc.file = options.file;
    doc.mapData = data.headerLineFound || data.markerFound;
    doc.emptyFile = read.bytes->empty();
    doc.rowsLeftOut = rowsLeftOutMessage(data);
    doc.header = data.header;
    if (data.unit) doc.unit = *data.unit;
    if (data.scaleText) doc.scaleText = *data.scaleText;
  }
  if (options.unit) doc.unit = *options.unit;
  if (options.scale) doc.scaleText = utf8ToCp1252(*options.scale);
  return doc;
}

int usageFailure(std::ostream& out, std::ostream& err, const std::string& why, const std::string& help) {
  out.flush();
  err << "quorvel-cli: " << why << '\n' << help;
  return kUsageOrFileError;
}

const std::vector<CommandSummary>& commandSummaries() {
  static const std::vector<CommandSummary> kCommands = {
      {"report", "SOURCE", "the gap, perimeter, area and AutoScale"},
      {"courses", "SOURCE", "the course list a redraw builds, as a table"},
      {"plot", "SOURCE -o FILE.png", "the map box as a picture"},
      {"print", "SOURCE -o FILE.pdf", "the map printout of Print Map"},
      {"listing", "SOURCE -o FILE.pdf", "the data printout of Print Data"},
      {"text", "SOURCE", "the calls as Copy Data to Clipboard gives them"},
      {"describe", "SOURCE", "the table written as a legal description"},
      {"analyze", "SOURCE", "misclosure, precision 1:N, likely wrong calls"},
      {"export", "SOURCE -o FILE", "the map as DXF, SVG, GeoJSON or KML"},
      {"adjoin", "SHEET.qsheet", "descriptions on one sheet: overlaps and gaps"},
      {"import-text", "FILE.txt", "a legal description read into calls"},
      {"import-scan", "FILE", "a scanned page image or PDF read into calls"},
      {"convert", "ENTRY VALUE", "an old survey unit: convert chains 10.05"},
      {"calc", "NAME \"ANSWER\"", "a curve calculator: calc arc \"150.35 250.50\""},
  };
  return kCommands;
}

std::string commandListText() {
  std::string text = "The commands (SOURCE is a map data file or --demo N):\n";
  for (const CommandSummary& c : commandSummaries()) {
    std::string head = std::string("  ") + c.name + " " + c.arguments;
    head.resize(std::max<size_t>(head.size() + 2, 30), ' ');
    text += head + c.does + "\n";
  }
  return text + "See quorvel-cli --help for every option, COMMAND --help for a command's own.\n";
}

namespace {

// Letters left out, added, changed or two side by side swapped, to turn a
// into b (the optimal string alignment distance).
size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::vector<std::string> nearestCommands(const std::string& word) {
  const std::string typed = lowerCase(word);
  std::vector<std::string> names;
  for (const CommandSummary& c : commandSummaries()) names.emplace_back(c.name);
  std::vector<std::string> begun;
  if (typed.size() >= 3) {
    for (const std::string& n : names) {
      if (n.rfind(typed, 0) == 0) begun.push_back(n);
    }
  }
  if (!begun.empty()) return begun;
  // "help" and "version" are options.
  names.emplace_back("--help");
  names.emplace_back("--version");
  const size_t reach = typed.size() <= 4 ? 1 : 2;
  size_t best = reach + 1;
  std::vector<std::string> nearest;
  for (const std::string& n : names) {
    size_t d = editDistance(typed, n);
    if (n[0] == '-') d = std::min(d, editDistance("--" + typed, n));
    if (d < best) {
      best = d;
      nearest.clear();
    }
    if (d == best) nearest.push_back(n);
  }
  return nearest;
}

UsageError unknownCommand(const std::string& word) {
  std::string why = "unknown command '" + word + "'";
  const std::vector<std::string> near = nearestCommands(word);
  for (size_t k = 0; k < near.size(); ++k) {
    why += k == 0 ? ": did you mean '" : k + 1 == near.size() ? " or '" : ", '";
    why += near[k] + "'";
  }
  if (!near.empty()) why += "?";
  return UsageError(why, commandListText());
}

int runGuarded(std::ostream& out, std::ostream& err, const std::function<int()>& body) {
  try {
    return body();
  } catch (const UsageError& e) {
    return usageFailure(out, err, e.what(), e.help());
  } catch (const ExportError& e) {
    return usageFailure(out, err, e.what());
  }
}

void reportRowsLeftOut(const Document& doc, std::ostream& messages) {
  if (!doc.rowsLeftOut.empty()) messages << "message: " << cp1252ToUtf8(doc.rowsLeftOut) << '\n';
}

Answer LineDialogs::messageBox(const std::string& text, Buttons buttons, Icon, const std::string&) {
  // A command that runs several redraws (report: the opening one, Gap,
  // Perimeter, the area) meets a row that cannot be drawn in each; the line
  // is worth reading once.
  if (std::find(said_.begin(), said_.end(), text) == said_.end()) {
    out_ << "message: " << cp1252ToUtf8(text) << '\n';
    said_.push_back(text);
  }
  ++shown;
  switch (buttons) {
    case Buttons::OK:
    case Buttons::OKCancel:
      return Answer::OK;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
      return Answer::No;
  }
  return Answer::OK;
}

std::string LineDialogs::inputBox(const std::string& prompt, const std::string&, const std::string&) {
  out_ << "message: " << cp1252ToUtf8(prompt) << '\n';
  ++shown;
  return "";
}

int contentStatus(const Document& doc, const MapSession& session, std::ostream& err) {
  return contentStatus(doc, session.driver.ground(), session.dialogs.shown, err);
}

int contentStatus(const Document& doc, const GroundTraverse* ground, int problemMessages, std::ostream& err) {
  // Rows past the table's end were left out: the message line said so.
  bool problem = problemMessages > 0 || !doc.rowsLeftOut.empty();
  if (ground) {
    const bool anyCourse = std::any_of(ground->lots.begin(), ground->lots.end(),
                                       [](const GroundLot& lot) { return !lot.courses.empty(); });
    if (!anyCourse) {
      err << "quorvel-cli: no course rows: ";
      if (doc.emptyFile) {
        err << "'" << doc.file << "' is empty\n";
      } else if (!doc.mapData) {
        // Running report on a deed text instead of import-text is an easy
        // mistake.
        err << "'" << doc.file
            << "' is no map data file (it has no \"~\" header line); import-text reads a legal description\n";
      } else {
        err << "no row of the table has a course to draw\n";
      }
      return kContentProblem;
    }
    // The window writes "CANNOT CLOSE." on the map; here it needs a line.
    for (const GroundLot& lot : ground->lots) {
      if (lot.closingFailure.empty()) continue;
      err << "quorvel-cli: " << cp1252ToUtf8(closingCurveFault(lot.closingFailureRow)) << '\n';
      problem = true;
    }
  }
  // Rows that cannot be drawn may be no rows at all.
  if (problem && !doc.mapData)
    err << "quorvel-cli: '" << doc.file << "' is no map data file: it has no \"~\" header line\n";
  return problem ? kContentProblem : kDone;
}

int contentStatus(Document& doc, std::ostream& err) {
  std::ostringstream told;  // the command has shown these
  MapSession s(doc, told);
  redrawAsOpened(doc, s);
  return contentStatus(doc, s, err);
}

namespace {

// One line per piece of the command's result (one per lot and a total when
// there are several lots), else the result line as it stands.
void resultLines(std::ostream& out, const char* name, const MapSession& s) {
  const std::vector<std::string>& parts = s.driver.resultParts();
  if (parts.empty()) {
    out << name << ": " << cp1252ToUtf8(s.labels.acresbox) << '\n';
    return;
  }
  for (const std::string& part : parts) out << name << ": " << cp1252ToUtf8(part) << '\n';
}

}  // namespace

int runReport(Document& doc, std::ostream& out, std::ostream& err) {
  MapSession s(doc, out);
  redrawAsOpened(doc, s);

  s.dialogs.show(MapFigures(s.driver).gap());
  resultLines(out, "gap", s);

  s.dialogs.show(MapFigures(s.driver).perimeter());
  resultLines(out, "perimeter", s);

  // A refused area command never touches the result line; one that runs
  // empties it in its redraw and then fills it.
  const int writes = s.labels.acresboxWrites;
  const int shown = s.dialogs.shown;
  s.dialogs.show(MapFigures(s.driver).area());
  const bool refused = s.labels.acresboxWrites == writes;
  if (refused) {
    out << "area: (refused)\n";
  } else {
    resultLines(out, "area", s);
  }

  out << "autoscale: " << cp1252ToUtf8(s.labels.autoscalebox) << '\n';
  out.flush();
  // An area refused while the gap is open is the answer for an open
  // traverse, which the gap line measures; no fault of the description.
  const bool gapRefusal = refused && s.driver.ground() != nullptr;
  return contentStatus(doc, s.driver.ground(), gapRefusal ? shown : s.dialogs.shown, err);
}

int runCourses(Document& doc, std::ostream& out, std::ostream& messages) {
  MapSession s(doc, messages);
  redrawAsOpened(doc, s);
  CourseList& list = s.driver.courseList();
  // The descriptions are built as the window builds them before a printout or
  // a copy (which also recomputes RowExtent); the table shows the list itself.
  describeCourses(doc.table, list);

  out << "row\tnumber\tangle\tdistance\tchord\tradius\tlr\ttag\n";
  const int last = doc.table.rowExtent() + 1;
  for (int r = 0; r <= last && r < static_cast<int>(list.size()); ++r) {
    const CourseEntry& e = list[static_cast<size_t>(r)];
    std::string angle;
    if (e.angle) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*e.angle));
      angle = buf;
    }
    out << r << '\t' << e.number << '\t' << angle << '\t' << outputText(e.distance) << '\t' << outputText(e.chord)
        << '\t' << outputText(e.radius) << '\t' << outputText(e.lr) << '\t' << outputText(e.tag) << '\n';
  }
  out.flush();
  return contentStatus(doc, s, messages);
}

MapSession::MapSession(Document& doc, std::ostream& out) : MapSession(doc, out, unpainted) {}

MapSession::MapSession(Document& doc, std::ostream& out, DrawingSurface& minmap)
    : dialogs(out), driver(doc.table, minmap, labels) {
  driver.scale().unit = doc.unit;
  driver.scale().scaleText = doc.scaleText;
}

void redrawAsOpened(Document& doc, MapSession& session) {
  doc.table.getHighest();
  session.dialogs.show(session.driver.redrawMap());
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && args[0] == "--version") {
    out << "quorvel-cli " << programVersion() << '\n';
    return 0;
  }
  if (isBatchRun(args)) return runBatch(args, out, err, std::cin);
  if (!args.empty() && isCalcCommand(args.front())) return runCalc(args, out, err);
  if (!args.empty() && isOutputCommand(args.front())) return runOutput(args, out, err);
  if (!args.empty() && args[0] == "import-text") return runImportText(args, out, err);
  if (!args.empty() && args[0] == "import-scan") return runImportScan(args, out, err);
  if (!args.empty() && isAnalyzeCommand(args.front())) return runAnalyze(args, out, err);
  if (!args.empty() && isExportCommand(args.front())) return runExport(args, out, err);
  if (!args.empty() && isDescribeCommand(args.front())) return runDescribe(args, out, err);
  if (!args.empty() && isAdjoinCommand(args.front())) return runAdjoin(args, out, err);
  return runGuarded(out, err, [&] {
    const Options options = parseArguments(args);
    if (options.command == Command::Help) {
      out << helpText() << calcHelpText() << outputHelpText() << analyzeHelpText() << exportHelpText()
          << describeHelpText() << adjoinHelpText() << batchHelpText() << exitStatusText();
      return 0;
    }
    Document doc = loadDocument(options);
    // The command runs on the rows read, and its status says some were not.
    reportRowsLeftOut(doc, options.command == Command::Courses ? err : out);
    switch (options.command) {
      case Command::Report:
        return runReport(doc, out, err);
      case Command::Courses:
        return runCourses(doc, out, err);
      case Command::Plot: {
        refuseWritingOver(options.file, options.output);
        const int written = painter().plot(doc, options, out, err);
        return written != kDone ? written : contentStatus(doc, err);
      }
      case Command::Help:
        break;
    }
    return kDone;
  });
}

}  // namespace quorvel::cli
