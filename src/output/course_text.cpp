#include "output/course_text.h"

#include "core/number.h"

namespace quorvel {

namespace {
constexpr char kDegreeSign = '\xB0';
}

std::string courseText(const CourseRow& row) {
  const std::string& ns = row.field(NS);
  const std::string& deg = row.field(Deg);
  const std::string& min = row.field(Min);
  const std::string& sec = row.field(Sec);
  const std::string& ew = row.field(EW);
  const std::string& distance = row.field(Distance);
  const std::string& chord = row.field(Chord);
  const std::string& radius = row.field(Radius);
  const std::string& lr = row.field(LR);

  std::string text;
  if (!ns.empty()) text += " " + ns;

  std::string angle;
  if (readNumber(deg) != 0) angle += " " + deg + kDegreeSign;
  const bool seconds = readNumber(sec) != 0;
  if (readNumber(min) != 0) {
    angle += " " + min + "'";
  } else if (seconds) {
    // Seconds after the degrees with no minutes between would read as
    // minutes (S 75 20" W for S 75 00' 20" W): the minutes are shown, as
    // typed, or 0 when the box is empty.
    const std::string typed = trimmed(min);
    angle += " " + (typed.empty() ? std::string("0") : typed) + "'";
  }
  if (seconds) angle += " " + sec + "\"";
  text += angle;
  // A side letter without any angle would read as a second direction.
  if (!ew.empty() && !angle.empty()) text += " " + ew;

  if (readNumber(distance) != 0) text += " " + distance;
  if (readNumber(chord) != 0) text += ", ch " + chord;
  if (readNumber(radius) != 0) text += ", r " + radius;
  if (lr == "R") {
    text += " R";
  } else if (lr == "L") {
    text += " L";
  }
  return text;
}

void describeCourses(CourseTable& table, CourseList& list) {
  table.getHighest();
  bool originSeen = false;
  const int last = table.rowExtent() + 1;
  for (int r = 0; r <= last; ++r) {
    if (r >= static_cast<int>(list.size())) continue;  // the table grew since the last redraw
    CourseEntry& entry = list[static_cast<size_t>(r)];
    const std::string tag = trimmed(entry.tag);
    if (tag == "O") originSeen = true;
    if (tag == "C") {
      entry.description = (originSeen ? " Close" : " Back to pob") + courseText(table.row(r));
    } else if (tag == "N") {
      entry.description = "New";
    } else {
      entry.description = courseText(table.row(r));
    }
  }
}

std::string courseListText(CourseTable& table, CourseList& list) {
  describeCourses(table, list);
  std::string text;
  const int last = table.rowExtent() + 1;
  for (int r = 0; r <= last && r < static_cast<int>(list.size()); ++r) {
    text += list[static_cast<size_t>(r)].description;
    text += "\r\n";
  }
  return text;
}

void filePrintText(CourseTable& table, CourseList& list, Clipboard& clipboard) {
  const std::string text = courseListText(table, list);
  clipboard.clear();
  clipboard.setText(text);
}

}  // namespace quorvel
