#include "cli/cli_describe.h"

#include "cli/cli_calc.h"
#include "cli/cli_output.h"
#include "io/atomic_file.h"
#include "io/cp1252_text.h"

namespace quorvel::cli {

bool isDescribeCommand(const std::string& word) { return word == "describe"; }

DescribeOptions parseDescribeArguments(const std::vector<std::string>& args) {
  DescribeOptions o;
  if (args.empty() || !isDescribeCommand(args.front())) throw UsageError("no describe command given");
  bool outputSeen = false;
  SourceArguments source;
  OptionScanner scan(args, 1);
  while (scan.next()) {
    const std::string& arg = scan.name();
    if (scan.afterSeparator()) {
      source.take(scan);
    } else if (arg == "--style") {
      const std::string s = lowerCase(scan.value());
      if (s == "words")
        o.style = DescriptionStyle::Words;
      else if (s == "symbols")
        o.style = DescriptionStyle::Symbols;
      else if (s == "abbreviated")
        o.style = DescriptionStyle::Abbreviated;
      else
        throw UsageError("bad --style '" + s + "': use words, symbols or abbreviated");
    } else if (arg == "-o" || arg == "--output") {
      if (outputSeen) throw UsageError("more than one -o given");
      o.output = scan.value();
      if (o.output.empty()) throw UsageError("option -o needs a file name");
      outputSeen = true;
    } else if (arg == "--size" || arg == "--labels") {
      throw UsageError(arg + " belongs to plot");
    } else {
      source.take(scan);
    }
  }
  o.source = source.parse();
  return o;
}

LegalDescription describeDocument(Document& doc, DescriptionStyle style, std::ostream& err) {
  MapSession s(doc, err);
  redrawAsOpened(doc, s);
  return legalDescription(doc.table, s.driver.courseList(), doc.unit, style);
}

int runDescribe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return runGuarded(out, err, [&] {
    const DescribeOptions o = parseDescribeArguments(args);
    if (o.source.command == Command::Help) {
      out << helpText() << calcHelpText() << outputHelpText() << describeHelpText() << exitStatusText();
      return 0;
    }
    Document doc = loadDocument(o.source);
    const LegalDescription description = describeDocument(doc, o.style, err);
    if (!description.failure.empty()) {
      err << "quorvel-cli: no description: " << cp1252ToUtf8(description.failure) << '\n';
      return 1;
    }
    const std::string text = cp1252ToUtf8(descriptionText(description, "\n"));
    if (o.output.empty()) {
      out << text;
      out.flush();
      return 0;
    }
    const WriteOutcome written = writeFileAtomically(o.output, text);
    if (!written.ok) throw UsageError("cannot write '" + o.output + "': " + written.reason);
    return 0;
  });
}

std::string describeHelpText() {
  return "\n"
         "Legal description (the text of Copy as Legal Description in the Edit menu):\n"
         "  describe SOURCE        the calls written out in the wording surveyors use,\n"
         "                         a paragraph a lot: ties as \"Commencing at ...\",\n"
         "                         curves with radius, central angle, arc, chord bearing\n"
         "                         and chord, closing rows as their computed courses, the\n"
         "                         area of each closed lot (UTF-8, lines ended by LF)\n"
         "\n"
         "Describe options:\n"
         "  --style words|symbols|abbreviated\n"
         "                         North 45 degrees 30 minutes 00 seconds East;\n"
         "                         North 45°30'00\" East (the default); or\n"
         "                         N 45 DEG 30' 00\" E ... FT, in capitals\n"
         "  -o, --output FILE.txt  write the text into FILE.txt (all of it or nothing)\n"
         "                         instead of the standard output\n"
         "Exit status 1 when there is nothing to describe (no course) or the description\n"
         "cannot be written (a closing curve that cannot be formed, a table the traverse\n"
         "cannot walk), with one line on standard error.\n";
}

}  // namespace quorvel::cli
