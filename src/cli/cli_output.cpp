#include "cli/cli_output.h"

#include "cli/cli_calc.h"
#include "cli/cli_painter.h"
#include "core/program_folder.h"
#include "io/cp1252_text.h"
#include "output/course_text.h"

namespace quorvel::cli {

bool isOutputCommand(const std::string& word) { return word == "print" || word == "listing" || word == "text"; }

OutputOptions parseOutputArguments(const std::vector<std::string>& args) {
  OutputOptions o;
  if (args.empty() || !isOutputCommand(args.front())) throw UsageError("no output command given");
  o.command = args.front();
  bool outputSeen = false, pageSeen = false, optionSeen = false, labelsSeen = false;
  SourceArguments source;
  OptionScanner scan(args, 1);
  auto flag = [&](std::optional<bool>& option, bool on) {
    scan.noValue();
    option = on;
    optionSeen = true;
  };
  while (scan.next()) {
    const std::string& arg = scan.name();
    if (scan.afterSeparator()) {
      source.take(scan);
    } else if (arg == "-o" || arg == "--output") {
      o.output = scan.value();
      if (o.output.empty()) throw UsageError("option -o needs a file name");
      outputSeen = true;
    } else if (arg == "--page") {
      const std::string p = lowerCase(scan.value());
      if (p == "letter")
        o.page = PageSize::Letter;
      else if (p == "a4")
        o.page = PageSize::A4;
      else
        throw UsageError("bad --page '" + p + "': use letter or a4");
      pageSeen = true;
    } else if (arg == "--no-reference-points" || arg == "--reference-points") {
      flag(o.referencePoints, arg == "--reference-points");
    } else if (arg == "--no-reference-list" || arg == "--reference-list") {
      flag(o.referenceList, arg == "--reference-list");
    } else if (arg == "--no-description" || arg == "--description") {
      flag(o.description, arg == "--description");
    } else if (arg == "--balance-gap" || arg == "--no-balance-gap") {
      flag(o.balanceGap, arg == "--balance-gap");
    } else if (arg == "--date") {
      o.date = scan.value();
      if (o.date.empty() || o.date.size() > 40)
        throw UsageError("bad --date: give the plat's date, for example 2024-05-17");
      optionSeen = true;
    } else if (arg == "--labels") {
      scan.noValue();
      o.labels = true;
      labelsSeen = true;
    } else if (arg == "--size") {
      throw UsageError("--size belongs to plot");
    } else {
      source.take(scan);
    }
  }
  o.source = source.parse();
  if (o.source.command == Command::Help) return o;
  if (o.command == "text") {
    if (outputSeen || pageSeen || optionSeen || labelsSeen)
      throw UsageError("text writes to standard output: -o, --page and the print options belong to print and listing");
  } else {
    if (!outputSeen) throw UsageError(o.command + " needs -o FILE.pdf");
    if (o.command == "listing" && (optionSeen || labelsSeen))
      throw UsageError("the print options and --labels belong to print");
  }
  return o;
}

PrintOptions printOptionsFor(const OutputOptions& o, const PrintOptions& fromSettings) {
  PrintOptions p = fromSettings;
  auto apply = [](int16_t& value, const std::optional<bool>& flag) {
    if (flag) value = *flag ? 1 : 0;
  };
  apply(p.referencePoints, o.referencePoints);
  apply(p.referenceList, o.referenceList);
  apply(p.propertyDescr, o.description);
  apply(p.balanceGap, o.balanceGap);
  return p;
}

SettingsFile windowSettings() {
  // The folder of the executable, links resolved, as the window finds its own.
  const std::string appDir = appDirFromDirectory(programFolder());
  return readSettingsFile(settingsFilePath(appDir, "quorvel", processEnvironment()));
}

int runOutput(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return runGuarded(out, err, [&] {
    const OutputOptions o = parseOutputArguments(args);
    if (o.source.command == Command::Help) {
      out << helpText() << calcHelpText() << outputHelpText() << exitStatusText();
      return 0;
    }
    Document doc = loadDocument(o.source);
    reportRowsLeftOut(doc, err);
    // As the window does after opening a file or a sample.
    doc.table.getHighest();
    const SettingsFile settings = windowSettings();
    if (o.command == "text") {
      // The window's map box with its settings; the text needs no picture.
      MapSession s(doc, err);
      s.driver.scale().settings = settings.scaleSettings;
      s.driver.printOptions() = printOptionsFor(o, settings.printOptions);
      s.dialogs.show(s.driver.redrawMap());
      out << outputText(courseListText(doc.table, s.driver.courseList()));
      out.flush();
      return contentStatus(doc, s, err);
    }
    // A negative scale prints an empty page labelled 1:-5.
    if (o.command == "print" && !usableScale(doc.scaleText)) {
      throw UsageError("cannot print at the scale '" + cp1252ToUtf8(doc.scaleText) + "' of '" + o.source.file +
                       "': give --scale with a named scale or a number N above 0 for 1:N");
    }
    refuseWritingOver(o.source.file, o.output);
    painter().printout(o, doc, settings, err);
    out.flush();
    return contentStatus(doc, err);
  });
}

std::string outputHelpText() {
  return "\n"
         "Output commands (the printouts as PDF, the copied course text):\n"
         "  print SOURCE -o FILE.pdf\n"
         "                         the map printout of Print Map: the description, the\n"
         "                         map at its printing scale (a number in the scale box\n"
         "                         is a true scale: 100 with Feet is 1 inch per 100 feet),\n"
         "                         the north arrow, the scale line and the reference list;\n"
         "                         one page, two when the list does not fit\n"
         "  listing SOURCE -o FILE.pdf\n"
         "                         the data printout of Print Data: the course table\n"
         "  text SOURCE            the text of Copy Data to Clipboard on standard output\n"
         "                         (UTF-8, one call a row, lines ended by CR LF)\n"
         "\n"
         "Output options:\n"
         "  --page letter|a4       the sheet (default letter); the printable area lies a\n"
         "                         quarter inch inside its edges\n"
         "  --no-reference-points  print: no course numbers on the map\n"
         "  --no-reference-list    print: no reference list\n"
         "  --no-description       print: no property description at the top\n"
         "  --balance-gap          print: the misclosure spread over the straight courses\n"
         "  --labels               print: the labelled map (Map > Show Labels): the calls\n"
         "                         along the courses, or tags with their rows in a line\n"
         "                         and a curve table below the map\n"
         "  --reference-points, --reference-list, --description, --no-balance-gap\n"
         "                         the opposites\n"
         "  --date TEXT            print: the plat's date (default today's, YYYY-MM-DD)\n"
         "The print options start from the settings file the window reads (quorvel.ini\n"
         "beside the program, else in the user's configuration directory), as do the\n"
         "drawing lengths of the numeric scales. Message boxes of these commands go to\n"
         "standard error. A PDF that cannot be written: one line on standard error,\n"
         "exit status 2, and no file is left behind; a description with a problem is\n"
         "printed as far as it goes, with exit status 1.\n";
}

}  // namespace quorvel::cli
