// quorvel-cli's output commands: the two printouts as PDF files and the text
// of "Cop&y Data to Clipboard".
//
//   quorvel-cli print SOURCE -o FILE.pdf [--page letter|a4] [print options]
//   quorvel-cli listing SOURCE -o FILE.pdf [--page letter|a4]
//   quorvel-cli text SOURCE
//
// The pages are those the window's Print Map and Print Data commands give a
// printer: the same commands, on a PDF page with the printable area a quarter
// inch inside the sheet, as the window's PDF printer has it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "io/settings.h"

namespace quorvel::cli {

// True for the words that start an output command: "print", "listing", "text".
bool isOutputCommand(const std::string& word);

enum class PageSize { Letter, A4 };

struct OutputOptions {
  std::string command;  // "print", "listing" or "text"
  Options source;       // SOURCE, --unit and --scale as the other commands read them
  std::string output;   // -o FILE.pdf
  PageSize page = PageSize::Letter;
  // The print options given on the command line; the others keep the
  // settings file's values.
  std::optional<bool> referencePoints, referenceList, description, balanceGap;
  std::string date;  // print: --date, the plat's date ("" for today's)
  // print: the labelled map on the plat (Map > Show Labels in the window).
  bool labels = false;
};

// Parses the arguments, the command word first. Throws UsageError.
OutputOptions parseOutputArguments(const std::vector<std::string>& args);

// The print options of a printout: the settings file's, then the flags.
PrintOptions printOptionsFor(const OutputOptions& options, const PrintOptions& fromSettings);

// The settings file the window reads (quorvel.ini beside the program, else in
// the user's configuration directory).
SettingsFile windowSettings();

// Runs the command. 0 done; 2 bad arguments, an unreadable source or a PDF
// that cannot be written (one line on `err`, no file left behind). Message
// boxes go to `err` as "message: TEXT" lines.
int runOutput(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The part of the tool's help that describes these commands.
std::string outputHelpText();

}  // namespace quorvel::cli
