#include "cli/cli_calc.h"

#include <optional>

#include "calc/calculators.h"
#include "calc/conversions.h"
#include "cli/cli.h"
#include "io/cp1252_text.h"

namespace quorvel::cli {

namespace {

std::string conversionNames() {
  std::string names;
  // The separator goes before each name but the first. Its space matters as well, since wrapped()
  // can break a line only at a space.
  for (const UnitConversionInfo& c : unitConversions()) names += (names.empty() ? "" : ", ") + std::string(c.name);
  return names;
}

std::string calculatorNames() {
  std::string names;
  for (const CalculatorInfo& c : calculators()) names += (names.empty() ? "" : ", ") + std::string(c.name);
  return names;
}

// The words as help lines of at most 80 columns, each indented like the
// descriptions of the help text.
std::string wrapped(const std::string& words, const std::string& end) {
  const std::string indent(25, ' ');
  std::string out, line;
  size_t start = 0;
  // When the last word is reached, stop is words.size() and start moves one past it, which ends
  // the loop: "a, b" has size 4 and stops at start 5.
  while (start <= words.size()) {
    size_t stop = words.find(' ', start);
    if (stop == std::string::npos) stop = words.size();
    const std::string word = words.substr(start, stop - start);
    // With the indent of 25 columns, 55 are left for the words of a line. A longer single word is
    // not broken but gets a line of its own.
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > 80) {
      out += indent + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = stop + 1;
  }
  return out + indent + line + end + "\n";
}

}  // namespace

bool isCalcCommand(const std::string& word) { return word == "convert" || word == "calc"; }

std::string calcHelpText() {
  return "\n"
         "Calculators (no SOURCE; the Conversions menu without the window):\n"
         "  convert ENTRY VALUE    a single conversion; ENTRY is one of\n" +
         wrapped(conversionNames(), ";") +
         "                         prints the result line, e.g. for convert chains 10.05\n"
         "                           10.05 Chains = 663.3 feet\n"
         "  calc NAME \"ANSWER\"     a curve or angle calculator, NAME one of\n" +
         wrapped(calculatorNames(), ";") +
         "                         ANSWER as typed into its input box; prints the\n"
         "                         result line, e.g. for\n"
         "                         calc arc \"150.35 250.50\"\n"
         "                           Arc Length  = 152.7034\n"
         "A refusal is printed as \"message: TEXT\" and an answer that cannot be worked with\n"
         "as one line on stderr; both give exit status 1.\n";
}

int runCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || !isCalcCommand(args[0])) return usageFailure(out, err, "not a calculator command");
  const bool convert = args[0] == "convert";
  if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
    out << calcHelpText();
    return 0;
  }
  if (args.size() != 3) {
    return usageFailure(out, err,
                        convert ? "convert needs ENTRY and VALUE: convert chains 10.05"
                                : "calc needs NAME and ANSWER: calc arc \"150.35 250.50\"");
  }
  const std::string answer = utf8ToCp1252(args[2]);
  CalcOutcome outcome;
  if (convert) {
    const std::optional<UnitConversion> kind = unitConversionNamed(args[1]);
    if (!kind) return usageFailure(out, err, "unknown conversion '" + args[1] + "': use " + conversionNames());
    outcome = convertValue(*kind, answer);
  } else {
    const std::optional<Calculator> kind = calculatorNamed(args[1]);
    if (!kind) return usageFailure(out, err, "unknown calculator '" + args[1] + "': use " + calculatorNames());
    outcome = calculate(*kind, answer);
  }
  if (outcome.resultLine && !outcome.resultLine->empty()) {
    out << cp1252ToUtf8(*outcome.resultLine) << '\n';
    return 0;
  }
  if (!outcome.notices.empty()) {
    for (const Notice& notice : outcome.notices) out << "message: " << cp1252ToUtf8(notice.text) << '\n';
    return 1;
  }
  err << "quorvel-cli: no result for '" << args[2] << "'\n";
  return 1;
}

}  // namespace quorvel::cli
