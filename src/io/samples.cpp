#include "io/samples.h"

#include <utility>

namespace quorvel {

namespace {

CourseRow R(std::string ns, std::string deg, std::string min, std::string sec, std::string ew, std::string distance,
            std::string chord, std::string radius, std::string lr, std::string tag) {
  CourseRow row;
  row.fields = {std::move(ns),       std::move(deg),   std::move(min),    std::move(sec), std::move(ew),
                std::move(distance), std::move(chord), std::move(radius), std::move(lr),  std::move(tag)};
  return row;
}

// Rows 0 to 4 are shared by samples 1, 2 and 3.
std::vector<CourseRow> firstFiveRows() {
  return {
      R("S", "", "", "", "", "1000", "", "", "", "B"),   R("N", "45", "", "", "E", "1000", "", "", "", ""),
      R("S", "45", "", "", "E", "400", "", "", "", ""),  R("+", "20", "", "", "", "400", "", "", "", ""),
      R("S", "45", "", "", "W", "1000", "", "", "", ""),
  };
}

std::vector<CourseRow> withRows(std::vector<CourseRow> head, const std::vector<CourseRow>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const char* const kRestore =
    "Practice with it.  Change it.  You can restore the original data by choosing the 'Demo Sample' in "
    "the Help menu again.";

std::vector<DemoSample> buildSamples() {
  std::vector<DemoSample> s(kSampleCount);

  s[0].rows = withRows(firstFiveRows(), {
                                            R("", "", "", "", "", "500", "", "500", "R", ""),
                                            R("", "", "", "", "", "100", "", "200", "R", ""),
                                            R("", "", "", "", "", "", "", "700", "L", "C"),
                                        });
  s[0].explanation = std::string(
                         "In this example the curves are specified using TANGENTS (not chords).  Note that the "
                         "map is closed with a curve.  ") +
                     kRestore;

  s[1].rows = withRows(firstFiveRows(), {
                                            R("N", "45", "", "", "W", "", "300", "500", "L", ""),
                                            R("N", "45", "", "", "W", "", "300", "500", "R", ""),
                                            R("", "", "", "", "", "", "", "", "", "C"),
                                        });
  s[1].explanation = std::string(
                         "This is a sample map.  The curves are specified with CHORDS.  Note the incremental "
                         "angle entries.  ") +
                     kRestore;

  s[2].rows = withRows(firstFiveRows(), {
                                            R("N", "45", "", "", "W", "0", "", "", "", ""),
                                            R("", "", "", "", "", "300", "", "200", "L", ""),
                                            R("", "", "", "", "", "", "", "", "", "C"),
                                        });
  s[2].explanation = std::string(
                         "This is a sample map.  The curves are specified with a bearing but without cords.  "
                         "Note the bearing specification in the row just before the curve (0 entry in the "
                         "distance field).  ") +
                     kRestore;

  s[3].rows = {
      R("E", "", "", "", "", "1000", "", "", "", "O"), R("N", "", "", "", "", "500", "", "", "", "B"),
      R("N", "", "", "", "", "1000", "", "", "", ""),  R("E", "", "", "", "", "1000", "", "", "", ""),
      R("S", "", "", "", "", "1000", "", "", "", ""),  R("", "", "", "", "", "", "", "", "", "C"),
      R("", "", "", "", "", "", "", "", "", "N"),      R("E", "", "", "", "", "500", "", "", "", ""),
      R("N", "", "", "", "", "400", "", "", "", ""),   R("", "", "", "", "", "", "", "", "", "C"),
  };
  s[3].explanation = std::string(
                         "This is a sample map for two lots.  Note the 'N' tag to mark the start of the second "
                         "lot.  ") +
                     kRestore;

  s[4].rows = {
      R("S", "", "", "", "", "100", "", "", "", ""),    R("", "", "", "", "", "300", "", "500", "R", ""),
      R("", "", "", "", "", "300", "", "500", "R", ""), R("", "", "", "", "", "300", "", "500", "R", ""),
      R("", "", "", "", "", "300", "", "500", "L", ""), R("", "", "", "", "", "300", "", "500", "R", ""),
      R("", "", "", "", "", "300", "", "500", "L", ""), R("", "", "", "", "", "", "", "", "", "C"),
  };
  s[4].explanation = std::string(
                         "This is a sample map using a variety of curve entries.  Note that the 'B' beginning "
                         "flag is not required here.  ") +
                     kRestore;

  s[5].rows = {
      R("S", "", "", "", "", "100", "", "", "", "O"), R("S", "45", "", "", "E", "75", "", "", "", "B"),
      R("", "", "", "", "", "", "", "", "", "N"),     R("S", "45", "", "", "W", "75", "", "", "", ""),
      R("", "", "", "", "", "", "", "", "", "C"),
  };
  s[5].explanation = std::string("This is a sample of a lot that closes from TWO sides.  ") + kRestore;

  return s;
}

}  // namespace

std::string sampleFileName(int k) { return "demo-sample-" + std::to_string(k) + ".map"; }

const DemoSample* demoSample(int k) {
  static const std::vector<DemoSample> samples = buildSamples();
  if (k < 1 || k > kSampleCount) return nullptr;
  return &samples[static_cast<size_t>(k - 1)];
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
