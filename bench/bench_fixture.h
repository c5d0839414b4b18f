// What the benchmarks share: the table every redraw benchmark draws (all
// 202 rows in use) and ports that expect no message.
#pragma once

#include <initializer_list>
#include <string>

#include "core/course_table.h"
#include "platform/dialogs.h"
#include "render/map_labels.h"

namespace quorvel::bench {

// Expects no message at all: every one shown is counted, and a benchmark that
// meets one reports it instead of a time.
class SilentDialogs : public Dialogs {
 public:
  Answer messageBox(const std::string&, Buttons buttons, Icon, const std::string&) override {
    ++shown;
    return buttons == Buttons::OK ? Answer::OK : Answer::Cancel;
  }
  std::string inputBox(const std::string&, const std::string&, const std::string&) override {
    ++shown;
    return "";
  }
  void beep() override { ++shown; }
  int shown = 0;
};

class SilentLabels : public MapLabels {
 public:
  void setAcresbox(const std::string&) override {}
  void setAutoscalebox(const std::string&) override {}
};

inline void put(CourseTable& t, int r, std::initializer_list<const char*> fields) {
  int k = 1;
  for (const char* f : fields) t.setCell(r, k++, f);
}

// All 202 rows in use: straight courses (quadrant bearings, E/W, incremental
// angles, continuations), curves given by arc without bearing, by chord with a
// bearing, a bearing row before a tangent curve, closing rows (straight and
// curved), new lots and points of beginning and origin.
inline CourseTable fullTable() {
  CourseTable t;
  put(t, 0, {"E", "", "", "", "", "120", "", "", "", "O"});
  put(t, 1, {"N", "10", "", "", "E", "80", "", "", "", "B"});
  for (int r = 2; r < kTableRows; ++r) {
    switch (r % 12) {
      case 0:
        put(t, r, {"N", "45", "30", "15", "E", "100"});
        break;
      case 1:
        put(t, r, {"", "", "", "", "", "60", "", "200", "R"});
        break;
      case 2:
        put(t, r, {"S", "30", "", "", "E", "", "80", "150", "L"});
        break;
      case 3:
        put(t, r, {"+", "15", "", "", "", "60"});
        break;
      case 4:
        put(t, r, {"W", "", "", "", "", "90"});
        break;
      case 5:
        put(t, r, {"S", "12", "", "", "W", "0"});
        break;
      case 6:
        put(t, r, {"", "", "", "", "", "75", "", "120", "L"});
        break;
      case 7:
        put(t, r, {"", "", "", "", "", "50"});
        break;
      case 8:
        put(t, r, {"N", "60", "", "", "W", "70", "", "", "", "B"});
        break;
      case 9:
        put(t, r, {"S", "", "", "", "", "40", "", "", "", ""});
        break;
      case 10:
        put(t, r, {"", "", "", "", "", "", "", "300", "R", "C"});
        break;
      case 11:
        put(t, r, {"", "", "", "", "", "", "", "", "", r % 24 == 11 ? "N" : "C"});
        break;
    }
  }
  t.getHighest();
  return t;
}

}  // namespace quorvel::bench
