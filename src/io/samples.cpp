#include "io/samples.h"

#include <utility>

namespace quorvel {

namespace {

CourseRow r(std::string ns, std::string deg, std::string min, std::string sec, std::string ew, std::string distance,
            std::string chord, std::string radius, std::string lr, std::string tag) {
  CourseRow row;
  row.fields = {std::move(ns),       std::move(deg),   std::move(min),    std::move(sec), std::move(ew),
                std::move(distance), std::move(chord), std::move(radius), std::move(lr),  std::move(tag)};
  return row;
}

// Rows 0 to 4 are shared by samples 1, 2 and 3.
std::vector<CourseRow> firstFiveRows() {
  return {
      r("S", "", "", "", "", "1000", "", "", "", "B"),   r("N", "45", "", "", "E", "1000", "", "", "", ""),
      r("S", "45", "", "", "E", "400", "", "", "", ""),  r("+", "20", "", "", "", "400", "", "", "", ""),
      r("S", "45", "", "", "W", "1000", "", "", "", ""),
  };
}

// Takes head by value, so the rows are added to a copy of its own. Five shared rows and a tail of
// three give rows 0 to 7.
std::vector<CourseRow> withRows(std::vector<CourseRow> head, const std::vector<CourseRow>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Ends every explanation, which is why the texts before it finish with blanks. They are wrapped in
// std::string because two plain character pointers cannot be added.
const char* const kRestore =
    "Practice with it.  Change it.  You can restore the original data by choosing the 'Demo Sample' in "
    "the Help menu again.";

std::vector<DemoSample> buildSamples() {
  std::vector<DemoSample> s(kSampleCount);

  s[0].rows = withRows(firstFiveRows(), {
                                            r("", "", "", "", "", "500", "", "500", "R", ""),
                                            r("", "", "", "", "", "100", "", "200", "R", ""),
                                            r("", "", "", "", "", "", "", "700", "L", "C"),
                                        });
  s[0].explanation = std::string(
                         "In this example the curves are specified using TANGENTS (not chords).  Note that the "
                         "map is closed with a curve.  ") +
                     kRestore;

  s[1].rows = withRows(firstFiveRows(), {
                                            r("N", "45", "", "", "W", "", "300", "500", "L", ""),
                                            r("N", "45", "", "", "W", "", "300", "500", "R", ""),
                                            r("", "", "", "", "", "", "", "", "", "C"),
                                        });
  s[1].explanation = std::string(
                         "This is a sample map.  The curves are specified with CHORDS.  Note the incremental "
                         "angle entries.  ") +
                     kRestore;

  s[2].rows = withRows(firstFiveRows(), {
                                            r("N", "45", "", "", "W", "0", "", "", "", ""),
                                            r("", "", "", "", "", "300", "", "200", "L", ""),
                                            r("", "", "", "", "", "", "", "", "", "C"),
                                        });
  s[2].explanation = std::string(
                         "This is a sample map.  The curves are specified with a bearing but without cords.  "
                         "Note the bearing specification in the row just before the curve (0 entry in the "
                         "distance field).  ") +
                     kRestore;

  s[3].rows = {
      r("E", "", "", "", "", "1000", "", "", "", "O"), r("N", "", "", "", "", "500", "", "", "", "B"),
      r("N", "", "", "", "", "1000", "", "", "", ""),  r("E", "", "", "", "", "1000", "", "", "", ""),
      r("S", "", "", "", "", "1000", "", "", "", ""),  r("", "", "", "", "", "", "", "", "", "C"),
      r("", "", "", "", "", "", "", "", "", "N"),      r("E", "", "", "", "", "500", "", "", "", ""),
      r("N", "", "", "", "", "400", "", "", "", ""),   r("", "", "", "", "", "", "", "", "", "C"),
  };
  s[3].explanation = std::string(
                         "This is a sample map for two lots.  Note the 'N' tag to mark the start of the second "
                         "lot.  ") +
                     kRestore;

  s[4].rows = {
      r("S", "", "", "", "", "100", "", "", "", ""),    r("", "", "", "", "", "300", "", "500", "R", ""),
      r("", "", "", "", "", "300", "", "500", "R", ""), r("", "", "", "", "", "300", "", "500", "R", ""),
      r("", "", "", "", "", "300", "", "500", "L", ""), r("", "", "", "", "", "300", "", "500", "R", ""),
      r("", "", "", "", "", "300", "", "500", "L", ""), r("", "", "", "", "", "", "", "", "", "C"),
  };
  s[4].explanation = std::string(
                         "This is a sample map using a variety of curve entries.  Note that the 'B' beginning "
                         "flag is not required here.  ") +
                     kRestore;

  s[5].rows = {
      r("S", "", "", "", "", "100", "", "", "", "O"), r("S", "45", "", "", "E", "75", "", "", "", "B"),
      r("", "", "", "", "", "", "", "", "", "N"),     r("S", "45", "", "", "W", "75", "", "", "", ""),
      r("", "", "", "", "", "", "", "", "", "C"),
  };
  s[5].explanation = std::string("This is a sample of a lot that closes from TWO sides.  ") + kRestore;

  return s;
}

}  // namespace

std::string sampleFileName(int k) { return "demo-sample-" + std::to_string(k) + ".map"; }

const DemoSample* demoSample(int k) {
  static const std::vector<DemoSample> kSamples = buildSamples();
  if (k < 1 || k > kSampleCount) return nullptr;
  return &kSamples[static_cast<size_t>(k - 1)];
}

std::optional<std::string> loadSample(int k, CourseTable& table) {
  const DemoSample* sample = demoSample(k);
  if (sample == nullptr) return std::nullopt;
  table.clear();
  for (size_t r = 0; r < sample->rows.size(); ++r) table.setRow(static_cast<int>(r), sample->rows[r]);
  table.getHighest();
  return sample->explanation;
}

}  // namespace quorvel
