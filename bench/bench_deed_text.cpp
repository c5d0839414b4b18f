// How long the deed text reader takes on a long description, and how that time
// grows with the text's length (it should grow in step with it); and what one
// keystroke in the legal description dialog costs: the whole text read again,
// its rows and its table lines made.
#include <benchmark/benchmark.h>

#include <string>

#include "app/deed_text_form.h"
#include "bench/heap_counter.h"
#include "deedtext/deed_rows.h"
#include "deedtext/deed_text.h"

namespace {

using namespace quorvel;

// A stretch of description with a course of every family the reader knows:
// symbols, words, dashes, figures in words, old units, curves by their data,
// a non-tangent curve, a bearing tree, a record reference and damaged text.
const char* const kStretch =
    "thence N 45\xC2\xB0"
    "30'15\" E 480.00 feet to an iron rod found; "
    "thence South 12 degrees 05 minutes West, Four Hundred Eighty (480.0) feet; "
    "thence N89-59-30W 120.5 ft. along the line of Book 475 Page 33; "
    "thence N. 10 deg. 30 min. E. 12 chains 50 links to a stone, from which a white oak 14 inches in diameter "
    "bears S 40 E 12 links; "
    "thence with a curve to the right having a radius of 500.00 feet, a central angle of 12\xC2\xB0"
    "30'00\", an arc length of 109.08 feet and a chord which bears N 06\xC2\xB0"
    "30'00\" E 108.87 feet; "
    "thence N 82\xC2\xB0"
    "30'00\" W 150.00 feet to a point on a non-tangent curve, the radius point of which bears S 30\xC2\xB0"
    "00'00\" W 250.00 feet; thence westerly along the arc of said curve to the left, an arc distance of 87.27 feet; "
    "thence due North 775 varas; thence S 45 0 30' W 16 poles, more or less; "
    "thence N 3\xC2\xA6"
    "15' E 200 feet; ";

std::string description(int stretches) {
  std::string s =
      "A tract of land in Section 12, Township 3 North, Range 5 West, described as follows:\n"
      "Commencing at the northeast corner of said Section 12; thence S 00\xC2\xB0"
      "10' W 330.00 feet to the point of beginning;\n";
  for (int k = 0; k < stretches; ++k) s += kStretch;
  s += "thence S 89\xC2\xB0"
       "00' E 60.00 feet to the point of beginning.";
  return s;
}

// The reader alone, on descriptions of 8 to 1024 stretches (about 10 kB to
// 1.3 MB): the fitted complexity says how the time grows with the characters.
void BM_ReadDeedText(benchmark::State& state) {
  const std::string text = description(static_cast<int>(state.range(0)));
  size_t calls = 0;
  for (auto _ : state) {
    const deedtext::DeedReading reading = deedtext::readDeedBytes(text);
    calls = reading.calls.size();
    benchmark::DoNotOptimize(calls);
  }
  state.SetComplexityN(static_cast<int64_t>(text.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_ReadDeedText)->RangeMultiplier(4)->Range(8, 1024)->Unit(benchmark::kMillisecond)->Complexity();

// The reader's peak heap on a description of about one megabyte, in bytes
// per byte of text: the decoded text (four bytes a character, kept in the
// reading), the clean text, the tokens and the calls, all at their most at
// once. Counted by the benchmarks' operator new (heap_counter.h).
void BM_ReadDeedTextPeakMemory(benchmark::State& state) {
  std::string text = description(0);
  while (text.size() < (1u << 20)) text += kStretch;
  size_t peak = 0, calls = 0;
  for (auto _ : state) {
    bench::resetHeapPeak();
    const size_t before = bench::heapBytes();
    const deedtext::DeedReading reading = deedtext::readDeedBytes(text);
    peak = bench::heapPeak() - before;
    calls = reading.calls.size();
    benchmark::DoNotOptimize(calls);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["peak_bytes_per_byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_ReadDeedTextPeakMemory)->Unit(benchmark::kMillisecond);

// One keystroke in the dialog on a description of about ten pages (the table
// holds 202 rows; a longer text fills it and leaves the rest out).
void BM_DeedDialogKeystroke(benchmark::State& state) {
  const std::string text = description(static_cast<int>(state.range(0)));
  DeedTextForm form(Unit::Feet);
  for (auto _ : state) {
    form.setText(text);
    benchmark::DoNotOptimize(form.lines().size());
  }
  state.counters["lines"] = static_cast<double>(form.lines().size());
  state.counters["rows"] = static_cast<double>(form.rows().rows.size());
}
BENCHMARK(BM_DeedDialogKeystroke)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
