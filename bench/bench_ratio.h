// A benchmark held against its reference in the same run: each iteration
// times the subject and then the reference, so that both see the machine as
// it is at that moment (it is shared, and its speed drifts). The benchmark's
// time is the subject's; its counters give the reference's time per
// iteration ("reference_us") and the subject's time over the reference's
// ("ratio"), and `make bench` reports their medians over its repetitions.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace quorvel::bench {

template <typename Subject, typename Reference>
void timeAgainst(benchmark::State& state, Subject subject, Reference reference) {
  using Clock = std::chrono::steady_clock;
  double subjectSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    subject();
    const Clock::time_point t1 = Clock::now();
    reference();
    const Clock::time_point t2 = Clock::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    subjectSeconds += s;
    referenceSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(s);
  }
  if (state.iterations() == 0 || !(referenceSeconds > 0)) return;
  state.counters["reference_us"] = 1e6 * referenceSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = subjectSeconds / referenceSeconds;
}

}  // namespace quorvel::bench
