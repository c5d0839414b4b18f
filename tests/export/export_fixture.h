// The ground traverse and course list of a sample or a table, as a redraw
// of the window leaves them, for the export tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/course_table.h"
#include "io/samples.h"
#include "render/redraw_driver.h"
#include "support/recording_labels.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"

namespace quorvel::test {

struct Redrawn {
  CourseTable table;
  RecordingSurface minmap;
  ScriptedDialogs dialogs;
  RecordingLabels labels;
  RedrawDriver driver{table, minmap, labels};

  explicit Redrawn(const CourseTable& t) : table(t) { draw(); }
  explicit Redrawn(int sample) {
    loadSample(sample, table);
    draw();
  }
  void draw() {
    table.getHighest();
    dialogs.show(driver.redrawMap());
  }
  const GroundTraverse& ground() const {
    EXPECT_NE(driver.ground(), nullptr);
    return *driver.ground();
  }
  const CourseList& list() const { return driver.courseList(); }
};

// A file's bytes.
inline std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder under the test's temporary directory, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-export-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
  // Every file in the folder, by name.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
    return out;
  }
};

}  // namespace quorvel::test
