// The closure analysis on a fuzzed course table: the bytes are read as a map
// data file (so a failing input opens in the program and in quorvel-cli),
// the table is redrawn on the window's map box as the analysis command does,
// then analysed with the compass and the transit rule, blunder finder
// included, and written as the report text and the corner CSV. Wherever the
// ground traverse stays finite, no NaN or infinity may reach the analysis's
// figures or its texts, and every suspect shows its call as the program
// read it: a number, or a well-formed bearing, never the cell's text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/analysis_report.h"
#include "analysis/closure_analysis.h"
#include "core/calc_error.h"
#include "core/ground_traverse.h"
#include "core/number.h"
#include "support/fuzz_map.h"

using namespace quorvel;

namespace {

void check(const char* what, double v) {
  if (!std::isfinite(v)) fuzz::fail(std::string(what) + " is not finite");
}

void checkPoints(const char* what, const std::vector<CornerPoint>& points) {
  for (const CornerPoint& p : points) {
    check(what, p.north);
    check(what, p.east);
  }
}

void checkCourses(const char* what, const std::vector<AnalysisCourse>& courses) {
  for (const AnalysisCourse& c : courses) {
    check(what, c.azimuth);
    check(what, c.distance);
    check(what, c.arc);
    check(what, c.radius);
    check(what, c.delta);
  }
}

// A suspect's call is what the program read, written as a call: a distance
// is one number, a bearing only its letters, signs, digits and marks, with
// minutes and seconds below 60, whatever the cells held.
void checkCall(const Suspect& s, const std::string& text) {
  if (s.field == SuspectField::Distance) {
    if (!isNumber(text)) fuzz::fail("a suspect's distance is no number: " + text);
    return;
  }
  for (char c : text) {
    if (std::string_view("NSEW+- 0123456789.\xB0'\"").find(c) == std::string_view::npos)
      fuzz::fail("a suspect's bearing is no bearing: " + text);
  }
  for (const char mark : {'\xB0', '\''}) {
    const size_t at = text.find(mark);
    if (at == std::string::npos) continue;
    const size_t end = text.find_first_of("'\"", at + 1);
    if (end != std::string::npos && end > at + 1 && readNumber(text.substr(at + 1, end - at - 1)) >= 60)
      fuzz::fail("a suspect's bearing has 60 minutes or seconds or more: " + text);
  }
}

void checkAnalysis(const ClosureAnalysis& analysis) {
  for (const LotAnalysis& lot : analysis.lots) {
    checkCourses("tie course", lot.ties);
    checkPoints("tie point", lot.tiePoints);
    checkCourses("course", lot.courses);
    checkPoints("corner", lot.points);
    check("point of beginning", lot.pointOfBeginning.north);
    check("point of beginning", lot.pointOfBeginning.east);
    check("misclosure north", lot.misclosureNorth);
    check("misclosure east", lot.misclosureEast);
    check("misclosure length", lot.misclosureLength);
    check("misclosure azimuth", lot.closingAzimuth);
    check("perimeter", lot.perimeter);
    if (lot.precision) check("precision", *lot.precision);
    check("area", lot.area);
    if (lot.adjusted) {
      checkPoints("adjusted corner", lot.adjusted->points);
      checkCourses("adjusted course", lot.adjusted->courses);
      check("adjusted area", lot.adjusted->area);
    }
    if (static_cast<int>(lot.suspects.size()) > kMaxSuspects) fuzz::fail("too many suspects");
    for (const Suspect& s : lot.suspects) {
      check("suspect change", s.change);
      check("misclosure after", s.misclosureAfter);
      checkCall(s, s.original);
      checkCall(s, s.corrected);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::NullSurface minmap(fuzz::kMapBox, fuzz::kMapBox);
  fuzz::FuzzedMap map(fuzz::asText(data, size), minmap);
  map.dialogs.show(map.driver.redrawMap());
  const CourseList& list = map.driver.courseList();
  // A walk that fails is reported as the analysis's failure.
  bool finiteWalk = false;
  try {
    finiteWalk = fuzz::traverseFinite(groundTraverse(list));
  } catch (const CalcError&) {
  }

  for (AdjustMethod method : {AdjustMethod::Compass, AdjustMethod::Transit}) {
    AnalysisOptions options;
    options.adjust = method;
    const ClosureAnalysis analysis = analyzeClosure(map.table, list, options);
    if (!analysis.failure.empty() && !analysis.lots.empty()) fuzz::fail("a failed walk with lots");
    const std::string report = reportText(analysis, map.unit);
    const std::string csv = cornerCsv(analysis);
    if (finiteWalk) {
      checkAnalysis(analysis);
      fuzz::checkFiniteText("report", report);
      fuzz::checkFiniteText("corner CSV", csv);
    }
  }
  return 0;
}
