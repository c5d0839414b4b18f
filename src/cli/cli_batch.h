// quorvel-cli's batch runs: report, courses, analyze and export over many
// map data files in one call.
//
//   quorvel-cli report A.map B.map C.map [--jobs N] [OPTIONS]
//   find . -name '*.map' | quorvel-cli report - --jobs 8
//
// "-" reads file names from standard input, one a line. Each file's output
// follows a line "file: PATH"; its error lines go to standard error after a
// line "file: PATH" of their own. A failing file never stops the others. With
// --jobs N the files are worked on N at a time, the output still in the order
// of the files given. The exit status is the worst of the files' statuses.
// One file alone (no "-") runs as a single command, without the "file:" line,
// so a script that names one file reads the same output as before it batched.
// export writes one file per source: its -o names the output with "{}" for
// the source's base name (out/{}.dxf); of several sources with one base name
// only the first is exported, the others fail.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace quorvel::cli {

// True for report, courses, analyze or export with more than one file, "-"
// or --jobs.
bool isBatchRun(const std::vector<std::string>& args);

int runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in);

std::string batchHelpText();

}  // namespace quorvel::cli
