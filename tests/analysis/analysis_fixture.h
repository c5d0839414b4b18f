// The analysis of a table written as the user types it, as the window runs
// it after a redraw: the row pass over rows 0 to RowExtent + 1.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "analysis/closure_analysis.h"
#include "core/row_pass.h"
#include "support/table_builder.h"

namespace quorvel::test {

inline ClosureAnalysis analyzeTable(const CourseTable& t, const AnalysisOptions& options = {}) {
  Notices notices;
  const CourseList list = rowPass(t, t.rowExtent() + 1, notices);
  EXPECT_TRUE(notices.empty()) << notices.texts().front();
  return analyzeClosure(t, list, options);
}

inline ClosureAnalysis analyzeRows(std::initializer_list<Row> rows, const AnalysisOptions& options = {}) {
  return analyzeTable(tableOf(rows), options);
}

}  // namespace quorvel::test
