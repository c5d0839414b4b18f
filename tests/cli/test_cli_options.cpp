// The argument rules every quorvel-cli command shares, on the scanner itself
// and through each command's own parser.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"

namespace quorvel::cli {
namespace {

// A parser of the tool's kind: -o and --unit take a value, --flag takes none,
// every other option is unknown. Each argument becomes a word of the trace:
// "P:text" positional, "V:name:value" an option with its value, "F:name" a
// flag; a usage error ends the trace with "error: what".
std::string trace(const std::vector<std::string>& args) {
  std::string out;
  try {
    OptionScanner scan(args, 1);
    while (scan.next()) {
      const std::string& name = scan.name();
      std::string word;
      if (!scan.isOption()) {
        word = "P:" + scan.text();
      } else if (name == "-o" || name == "--unit") {
        word = "V:" + name + ":" + scan.value();
      } else if (name == "--flag") {
        scan.noValue();
        word = "F:" + name;
      } else {
        throw UsageError("unknown option '" + scan.text() + "'");
      }
      out += (out.empty() ? "" : " ") + word;
    }
  } catch (const UsageError& e) {
    out += (out.empty() ? "" : " ") + std::string("error: ") + e.what();
  }
  return out;
}

struct ScanCase {
  const char* name;
  std::vector<std::string> args;  // the command word first
  std::string trace;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class Scan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scan, Trace) { EXPECT_EQ(trace(GetParam().args), GetParam().trace); }

INSTANTIATE_TEST_SUITE_P(
    Rules, Scan,
    ::testing::Values(ScanCase{"ValueInlineOrNext",
                               {"cmd", "a", "--unit=feet", "-o", "x.png", "--flag"},
                               "P:a V:--unit:feet V:-o:x.png F:--flag"},
                      // Only the first '=' splits, and only a "--" option is split at all.
                      ScanCase{
                          "InlineValueKeepsLaterEquals", {"cmd", "--unit=a=b", "--unit="}, "V:--unit:a=b V:--unit:"},
                      ScanCase{"ShortOptionIsNotSplit", {"cmd", "-o=x"}, "error: unknown option '-o=x'"},
                      ScanCase{"NextArgumentTakenAsItIs", {"cmd", "--unit", "--", "--flag"}, "V:--unit:-- F:--flag"},
                      ScanCase{"MissingValue", {"cmd", "a", "-o"}, "P:a error: option -o needs a value"},
                      ScanCase{"MissingValueOfLongOption", {"cmd", "--unit"}, "error: option --unit needs a value"},
                      ScanCase{"FlagWithValue", {"cmd", "--flag=1"}, "error: option --flag takes no value"},
                      ScanCase{"UnknownOptionAsTyped", {"cmd", "--frob=1"}, "error: unknown option '--frob=1'"},
                      ScanCase{"EqualsAloneAfterDashes", {"cmd", "--=x"}, "error: unknown option '--=x'"},
                      // A lone "-" and an empty argument are positional.
                      ScanCase{"DashAndEmptyArePositional", {"cmd", "-", ""}, "P:- P:"},
                      // After the first "--" nothing is an option, a second "--" included.
                      ScanCase{"AfterSeparator",
                               {"cmd", "--flag", "--", "-o", "--", "--unit=x", "--frob"},
                               "F:--flag P:-o P:-- P:--unit=x P:--frob"},
                      ScanCase{"SeparatorLast", {"cmd", "a", "--"}, "P:a"}, ScanCase{"NothingToScan", {"cmd"}, ""}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// The same rules, worded the same, in every command: one line on stderr and
// exit status 2.
TEST(Commands, ShareTheScannersMessages) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"report", "--demo"}, "option --demo needs a value"},
      {{"report", "--demo", "1", "--frob=1"}, "unknown option '--frob=1'"},
      {{"print", "--demo", "1", "-o"}, "option -o needs a value"},
      {{"print", "--demo", "1", "--balance-gap=1", "-o", "x.pdf"}, "option --balance-gap takes no value"},
      {{"listing", "--unit"}, "option --unit needs a value"},
      {{"text", "--demo", "1", "--frob"}, "unknown option '--frob'"},
      {{"text", "--", "--demo", "1"}, "unexpected argument '1'"},
      {{"analyze", "--demo", "1", "--json=yes"}, "option --json takes no value"},
      {{"analyze", "--demo", "1", "--start"}, "option --start needs a value"},
      {{"analyze", "--demo", "1", "--output=x"}, "--output belongs to plot"},
      {{"export", "--demo", "1", "-o", "x.dxf", "--frob=1"}, "unknown option '--frob=1'"},
      {{"export", "--demo", "1", "--at-lonlat"}, "option --at-lonlat needs a value"},
      {{"import-text", "--unit"}, "option --unit needs a value"},
      {{"import-text", "--", "-a.txt", "-b.txt"}, "unexpected argument '-b.txt'"},
  };
  for (const auto& [args, message] : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(run(args, out, err), 2) << message;
    EXPECT_EQ(err.str(), "quorvel-cli: " + message + "\n");
  }
}

// A mistyped command is answered with the commands it most likely meant.
TEST(UsageErrors, AMistypedCommandSuggestsTheNearest) {
  const struct {
    const char* typed;
    std::vector<std::string> meant;
  } cases[] = {
      {"reprot", {"report"}},     // two letters swapped
      {"raport", {"report"}},     // one changed
      {"Report", {"report"}},     // capitals
      {"plto", {"plot"}},         //
      {"txt", {"text"}},          // one left out
      {"coursess", {"courses"}},  // one added
      {"anlayse", {"analyze"}},   // two at once in a long word
      {"rep", {"report"}},        // begun
      {"import", {"import-text", "import-scan"}},
      {"cal", {"calc"}},           // begun beats near ("cal" is one from "calc" and from nothing else)
      {"help", {"--help"}},        // the options a word may stand for
      {"version", {"--version"}},  //
      {"xyz", {}},                 // nothing near
      {"c", {}},                   // too short to begin anything
      {"exprt", {"export"}},
      {"dscribe", {"describe"}},
      {"ploot", {"plot"}},
      {"pirnt", {"print"}},
      {"lsiting", {"listing"}},
      {"adjion", {"adjoin"}},
      {"convrt", {"convert"}},
      {"lot.map", {}},  // a file given without a command
  };
  for (const auto& c : cases) EXPECT_EQ(nearestCommands(c.typed), c.meant) << c.typed;
  EXPECT_STREQ(unknownCommand("import").what(),
               "unknown command 'import': did you mean 'import-text' or 'import-scan'?");
  EXPECT_STREQ(unknownCommand("xyz").what(), "unknown command 'xyz'");
  EXPECT_EQ(unknownCommand("reprot").help(), commandListText());
}

// No command or an unknown one lists every command, a line each, which the
// tool runs: each answers COMMAND --help.
TEST(UsageErrors, TheCommandListNamesEveryCommandOnALineOfItsOwn) {
  const std::string list = commandListText();
  std::istringstream lines(list);
  std::string line;
  size_t commands = 0;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.rfind("  ", 0) != 0) continue;
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    std::ostringstream out, err;
    EXPECT_EQ(run({name, "--help"}, out, err), kDone) << name << ": " << err.str();
    EXPECT_NE(out.str(), "") << name;
    ++commands;
  }
  EXPECT_EQ(commands, commandSummaries().size());
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "no command given"},
      {{"--demo", "1"}, "no command given"},
      {{"reprot", "lot.map"}, "unknown command 'reprot': did you mean 'report'?"},
      {{"--", "report"}, "no command given before '--'"},
  };
  for (const auto& [args, why] : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(run(args, out, err), kUsageOrFileError) << why;
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "quorvel-cli: " + why + "\n" + list);
  }
}

}  // namespace
}  // namespace quorvel::cli
