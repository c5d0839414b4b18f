// Benchmarks that need a process of their own: the first redraw in a
// process, the window's start-up to its first painted frame and its peak
// memory. The benchmark binary starts itself as the child.
#pragma once

namespace quorvel::bench {

// Runs child NAME (argv as the binary got it); returns its exit status.
int runChild(const char* name, int argc, char** argv);

}  // namespace quorvel::bench
