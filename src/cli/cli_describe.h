// quorvel-cli describe: the legal description of a map data file or a sample,
// the text Edit > "Copy as Legal &Description" puts on the clipboard.
//
//   quorvel-cli describe SOURCE [--style words|symbols|abbreviated] [-o FILE.txt]
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "output/legal_description.h"

namespace quorvel::cli {

// True for the word that starts the command: "describe".
bool isDescribeCommand(const std::string& word);

struct DescribeOptions {
  Options source;  // SOURCE, --demo, --unit and --scale as the other commands read them
  DescriptionStyle style = DescriptionStyle::Symbols;
  std::string output;  // -o FILE.txt; empty: the standard output
};

// Parses the arguments, the command word first. Throws UsageError.
DescribeOptions parseDescribeArguments(const std::vector<std::string>& args);

// The description of the document after a redraw, as the window copies it.
// Message boxes of the redraw go to `err` as "message: TEXT" lines.
LegalDescription describeDocument(Document& doc, DescriptionStyle style, std::ostream& err);

// Runs the command: the text in UTF-8, a paragraph a lot, lines ended by LF,
// on `out` or into the -o file (written whole or not at all). 0 done; 1 no
// description (no course, a closing curve that cannot be formed, a table the
// traverse cannot walk), with one line on `err`; 2 bad arguments, an
// unreadable source or a file that cannot be written.
int runDescribe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The part of the tool's help that describes the command.
std::string describeHelpText();

}  // namespace quorvel::cli
