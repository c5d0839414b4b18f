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
// of the files given; N is taken at most as the number of cores the process
// may run on, unless --oversubscribe asks for it as given. However many the
// jobs, the files being worked on and the outputs waiting to be written
// hold at most BatchLimits::bytesInFlight bytes between them, and the file
// whose output comes next (so that a large file still gets its turn). The
// exit status is the worst of the files' statuses.
// One file alone (no "-") runs as a single command, without the "file:" line,
// so a script that names one file reads the same output as before it batched.
// export writes one file per source: its -o names the output with "{}" for
// the source's base name (out/{}.dxf); of several sources with one base name
// only the first is exported, the others fail.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace quorvel::cli {

// What a batch may hold at once.
struct BatchLimits {
  // The cores to work on; 0: those the process may run on.
  unsigned cores = 0;
  // The bytes of the files being worked on (as they are on disk) and of the
  // outputs waiting to be written, together.
  size_t bytesInFlight = size_t{64} << 20;
};

// What a batch did: the workers it ran, and the most bytes it held at once.
struct BatchStats {
  unsigned workers = 0;
  size_t peakBytes = 0;
};

// The cores the process may run on (its affinity, as taskset and cgroups
// set it).
unsigned availableCores();

// True for report, courses, analyze or export with more than one file, "-"
// or --jobs.
bool isBatchRun(const std::vector<std::string>& args);

int runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in);
int runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in,
             const BatchLimits& limits, BatchStats* stats);

std::string batchHelpText();

}  // namespace quorvel::cli
