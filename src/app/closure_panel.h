// The "Analyze Closure" dialog without the toolkit: the closure analysis of
// the last redraw as the dialog shows it - the summary, the table of corners
// and courses, the adjustment chosen, the suspects in words - and the report
// its "Copy" puts on the clipboard. quorvel-cli analyze prints the same
// report from the same analysis.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_report.h"
#include "analysis/closure_analysis.h"
#include "core/course_table.h"
#include "core/traverse.h"
#include "core/units.h"

namespace quorvel {

class ClosurePanel {
 public:
  // Analyses `list`, the CourseList of the last redraw of `table`, with the
  // adjustment chosen.
  void update(const CourseTable& table, const CourseList& list, Unit unit);

  AdjustMethod method() const { return options_.adjust; }
  // Takes effect at the next update.
  void setMethod(AdjustMethod method) { options_.adjust = method; }

  const ClosureAnalysis& analysis() const { return analysis_; }
  Unit unit() const { return unit_; }

  // One summary line per lot, "Lot 2: " before each when there are several
  // lots; "No analysis: " and the failure when the walk failed.
  std::vector<std::string> summary() const;

  // The corners and courses of every lot; with several lots a first column
  // "Lot".
  ReportTable table() const;

  struct SuspectEntry {
    int lot = 1;
    Suspect suspect;
    std::string text;  // "Row 7: distance 218.45 may be 281.45 (digits transposed); ..."
  };
  // The suspects of every lot in lot order, each lot's best first.
  const std::vector<SuspectEntry>& suspects() const { return suspects_; }
  // What the suspect list says when it is empty: "No suspects: the lot
  // closes to 1:5,000 or better.", "No single call explains the
  // misclosure." (with "Lot 2: " before it when there are several lots), or
  // "" when every lot closes.
  std::vector<std::string> suspectNotes() const;

  // The whole report, lines ended by CR LF as the clipboard takes text.
  std::string report() const;

 private:
  AnalysisOptions options_;
  Unit unit_ = Unit::Feet;
  ClosureAnalysis analysis_;
  std::vector<SuspectEntry> suspects_;
};

}  // namespace quorvel
