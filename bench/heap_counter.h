// The bytes the program holds on the heap, counted by the benchmarks' own
// operator new and delete (heap_counter.cpp) on the main thread, where the
// benchmarks run (and free on any): the current sum and its peak,
// for measuring what one piece of work needs at most, in a way that repeats
// exactly from run to run (no sampling, no resident pages).
#pragma once

#include <cstddef>

namespace quorvel::bench {

// Bytes held now.
size_t heapBytes();
// Starts a new peak at the bytes held now.
void resetHeapPeak();
// The most bytes held since the last reset.
size_t heapPeak();

}  // namespace quorvel::bench
