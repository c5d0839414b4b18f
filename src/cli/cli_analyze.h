// quorvel-cli's closure analysis: the report of the window's "Analyze
// Closure" dialog as text, as JSON, or the corner list as CSV.
//
//   quorvel-cli analyze SOURCE [--json | --csv] [--adjust compass|transit]
//                              [--start NORTH,EAST]
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "analysis/closure_analysis.h"
#include "cli/cli.h"

namespace quorvel::cli {

// True for the word that starts the command: "analyze".
bool isAnalyzeCommand(const std::string& word);

enum class AnalyzeFormat { Text, Json, Csv };

struct AnalyzeOptions {
  Options source;  // SOURCE, --demo, --unit and --scale as the other commands read them
  AnalyzeFormat format = AnalyzeFormat::Text;
  AnalysisOptions analysis;  // --adjust, --start
};

// Parses the arguments, the command word first. Throws UsageError.
AnalyzeOptions parseAnalyzeArguments(const std::vector<std::string>& args);

// The analysis of the document after a redraw, as the window's dialog makes
// it. Message boxes of the redraw go to `err` as "message: TEXT" lines.
ClosureAnalysis analyzeDocument(Document& doc, const AnalysisOptions& options, std::ostream& err);

// The analysis as JSON (UTF-8, numbers in full precision): {"unit", "start",
// "adjust", "failure", "lots": [...]}; rows counted from 0.
std::string analysisJson(const ClosureAnalysis& analysis, Unit unit, const AnalysisOptions& options);

// Runs the command: 0 done; 1 the walk failed ("No analysis: ..." in the
// report, "failure" in the JSON); 2 bad arguments or an unreadable source
// (one line on `err`).
int runAnalyze(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The part of the tool's help that describes the command.
std::string analyzeHelpText();

}  // namespace quorvel::cli
