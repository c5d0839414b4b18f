#include "cli/cli.h"

#include <cstdio>
#include <iostream>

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
#include "core/version.h"
#include "export/export_file.h"
#include "io/cp1252_text.h"
#include "io/file_io.h"
#include "io/map_file.h"
#include "io/samples.h"
#include "output/course_text.h"

namespace quorvel::cli {

namespace {

bool allDigits(const std::string& s) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

Options parseArguments(const std::vector<std::string>& args) {
  Options o;
  bool commandSeen = false, sourceSeen = false, outputSeen = false, sizeSeen = false;
  OptionScanner scan(args, 0);
  while (scan.next()) {
    const std::string& arg = scan.name();
    if (scan.afterSeparator()) {
      // A file name may begin with "-".
      if (!commandSeen) throw UsageError("no command given before '--'");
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
        throw UsageError("unknown command '" + arg +
                         "': use report, courses, plot, print, listing, text, describe, analyze, export, "
                         "import-text, import-scan, adjoin, convert or calc");
      commandSeen = true;
    } else if (!sourceSeen) {
      o.file = arg;
      sourceSeen = true;
    } else {
      throw UsageError("unexpected argument '" + arg + "'");
    }
  }
  if (!commandSeen) throw UsageError("no command given: use report, courses or plot (see --help)");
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
         "that command's line; questions are answered OK (or No). Texts are UTF-8.\n"
         "\n"
         "Exit status: 0 done; 1 the PNG or the standard output could not be written;\n"
         "2 a missing or unreadable file (a named pipe, a device or a folder is refused),\n"
         "an unknown option or command, or a bad --demo, --unit or --size value.\n";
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
    doc.header = data.header;
    if (data.unit) doc.unit = *data.unit;
    if (data.scaleText) doc.scaleText = *data.scaleText;
  }
  if (options.unit) doc.unit = *options.unit;
  if (options.scale) doc.scaleText = utf8ToCp1252(*options.scale);
  return doc;
}

int usageFailure(std::ostream& out, std::ostream& err, const std::string& why) {
  out.flush();
  err << "quorvel-cli: " << why << '\n';
  return 2;
}

int runGuarded(std::ostream& out, std::ostream& err, const std::function<int()>& body) {
  try {
    return body();
  } catch (const UsageError& e) {
    return usageFailure(out, err, e.what());
  } catch (const ExportError& e) {
    return usageFailure(out, err, e.what());
  }
}

Answer LineDialogs::messageBox(const std::string& text, Buttons buttons, Icon, const std::string&) {
  out_ << "message: " << cp1252ToUtf8(text) << '\n';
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
  return "";
}

namespace {

// One line per piece of the command's result (one per lot and a total when
// there are several lots), else the result line as it stands.
void resultLines(std::ostream& out, const char* name, const MapSession& s) {
  const std::vector<std::string>& parts = s.driver.resultParts();
  if (parts.empty()) {
    out << name << ": " << cp1252ToUtf8(s.labels.Acresbox) << '\n';
    return;
  }
  for (const std::string& part : parts) out << name << ": " << cp1252ToUtf8(part) << '\n';
}

}  // namespace

void runReport(Document& doc, std::ostream& out) {
  MapSession s(doc, out);
  redrawAsOpened(doc, s);

  s.dialogs.show(s.driver.mnuGap());
  resultLines(out, "gap", s);

  s.dialogs.show(s.driver.mnuPeri());
  resultLines(out, "perimeter", s);

  // A refused area command never touches the result line; one that runs
  // empties it in its redraw and then fills it.
  const int writes = s.labels.acresboxWrites;
  s.dialogs.show(s.driver.calculateArea());
  if (s.labels.acresboxWrites == writes) {
    out << "area: (refused)\n";
  } else {
    resultLines(out, "area", s);
  }

  out << "autoscale: " << cp1252ToUtf8(s.labels.Autoscalebox) << '\n';
}

void runCourses(Document& doc, std::ostream& out, std::ostream& messages) {
  MapSession s(doc, messages);
  redrawAsOpened(doc, s);
  CourseList& list = s.driver.courseList();
  // The descriptions are built as the window builds them before a printout or
  // a copy (which also recomputes RowExtent); the table shows the list itself.
  describecourses(doc.table, list);

  out << "row\tnumber\tangle\tdistance\tchord\tradius\tlr\ttag\n";
  const int last = doc.table.RowExtent() + 1;
  for (int r = 0; r <= last && r < static_cast<int>(list.size()); ++r) {
    const CourseEntry& e = list[static_cast<size_t>(r)];
    std::string angle;
    if (e.Angle) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*e.Angle));
      angle = buf;
    }
    out << r << '\t' << e.Number << '\t' << angle << '\t' << cp1252ToUtf8(e.Distance) << '\t' << cp1252ToUtf8(e.Chord)
        << '\t' << cp1252ToUtf8(e.Radius) << '\t' << cp1252ToUtf8(e.LR) << '\t' << cp1252ToUtf8(e.Tag) << '\n';
  }
}

MapSession::MapSession(Document& doc, std::ostream& out) : MapSession(doc, out, unpainted) {}

MapSession::MapSession(Document& doc, std::ostream& out, DrawingSurface& minmap)
    : dialogs(out), driver(doc.table, minmap, labels) {
  driver.setUnit(doc.unit);
  driver.setScaleText(doc.scaleText);
}

void redrawAsOpened(Document& doc, MapSession& session) {
  doc.table.gethighest();
  session.dialogs.show(session.driver.mindraw());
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
          << describeHelpText() << adjoinHelpText() << batchHelpText();
      return 0;
    }
    Document doc = loadDocument(options);
    switch (options.command) {
      case Command::Report:
        runReport(doc, out);
        break;
      case Command::Courses:
        runCourses(doc, out, err);
        break;
      case Command::Plot:
        return painter().plot(doc, options, out, err);
      case Command::Help:
        break;
    }
    out.flush();
    return 0;
  });
}

}  // namespace quorvel::cli
