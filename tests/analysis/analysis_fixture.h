// The analysis of a table written as the user types it, as the window runs
// it after a redraw: the row pass over rows 0 to RowExtent + 1.
#pragma once

#include <initializer_list>

#include "analysis/closure_analysis.h"
#include "core/row_pass.h"
#include "support/scripted_dialogs.h"
#include "support/table_builder.h"

namespace quorvel::test {

inline ClosureAnalysis analyzeTable(const CourseTable& t, const AnalysisOptions& options = {}) {
  ScriptedDialogs dialogs;
  return analyzeClosure(t, rowPass(t, t.RowExtent() + 1, dialogs), options);
}

inline ClosureAnalysis analyzeRows(std::initializer_list<Row> rows, const AnalysisOptions& options = {}) {
  return analyzeTable(tableOf(rows), options);
}

}  // namespace quorvel::test
