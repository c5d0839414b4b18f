// The six demonstration descriptions of the Help menu ("Demo Sample &1" to
// "Demo Sample &6"): constant course rows and the explanation that goes into
// the header box.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/course_table.h"

namespace quorvel {

inline constexpr int kSampleCount = 6;

struct DemoSample {
  std::vector<CourseRow> rows;  // table rows 0 .. n-1 (n <= 10)
  std::string explanation;      // header box text
};

// The samples are also shipped as map data files, written from the tables
// here, with three deed texts to import, in the folder "samples" beside the
// program or in its installed data folder.
inline constexpr const char* kSamplesFolder = "samples";

// The shipped file of sample k (1..6): "demo-sample-K.map".
std::string sampleFileName(int k);

// Sample k (1..6); null for any other k.
const DemoSample* demoSample(int k);

// The table part of loading sample k: empties the whole table, puts the
// sample into rows 0 .. n-1 and recomputes RowExtent (getHighest). Returns the
// explanation; empty (and the table untouched) when k is not 1..6. Focus,
// entry rows, redraw and scrolling belong to the window.
std::optional<std::string> loadSample(int k, CourseTable& table);

}  // namespace quorvel
