// The closure analysis on a fuzzed course table: the bytes are read as a map
// data file (so a failing input opens in the program and in quorvel-cli),
// the table is redrawn on the window's map box as the analysis command does,
// then analysed with the compass and the transit rule, blunder finder
// included, and written as the report text and the corner CSV. Wherever the
// ground traverse stays finite, no NaN or infinity may reach the analysis's
// figures or its texts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/analysis_report.h"
#include "analysis/closure_analysis.h"
#include "core/calc_error.h"
#include "core/ground_traverse.h"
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
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::NullSurface minmap(fuzz::kMapBox, fuzz::kMapBox);
  fuzz::FuzzedMap map(fuzz::asText(data, size), minmap);
  map.dialogs.show(map.driver.mindraw());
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
