#include "render/label_text.h"

#include <cmath>

#include "core/bearing_text.h"
#include "core/number_format.h"

namespace quorvel {

std::string lengthText(double length, Unit unit) {
  // The program's own formatter: a "." whatever the locale.
  std::string text = formatNumber(length, "0.00");
  if (text == "-0.00") text = "0.00";
  // Feet carry the foot mark, as a deed writes them.
  return unit == Unit::Feet ? text + "'" : text + unitSuffix(unit);
}

namespace {

// A line's bearing as it runs (a negative distance walks backwards).
std::string lineBearing(const GroundCourse& course) {
  return bearingText(course.length < 0 ? course.azimuth + 180.0 : course.azimuth);
}

}  // namespace

std::string courseCallText(const GroundCourse& course, Unit unit) {
  if (course.kind == CourseKind::Curve) {
    return "R=" + lengthText(std::fabs(course.radius), unit) + " L=" + lengthText(std::fabs(course.length), unit) +
           " Delta=" + angleText(course.delta);
  }
  return lineBearing(course) + " " + lengthText(std::fabs(course.length), unit);
}

std::vector<std::string> courseTags(const GroundTraverse& ground) {
  std::vector<std::string> tags;
  int lines = 0, curves = 0;
  for (const GroundLot& lot : ground.lots) {
    for (const GroundCourse& c : lot.courses)
      tags.push_back(c.kind == CourseKind::Curve ? "C" + std::to_string(++curves) : "L" + std::to_string(++lines));
  }
  return tags;
}

std::vector<std::string> lineTableHeading() { return {"Line", "Bearing", "Distance"}; }

std::vector<std::string> curveTableHeading() {
  return {"Curve", "Radius", "Arc Length", "Delta", "Chord Bearing", "Chord"};
}

std::vector<std::string> courseTableCells(const GroundCourse& course, Unit unit) {
  if (course.kind == CourseKind::Curve) {
    return {lengthText(std::fabs(course.radius), unit), lengthText(std::fabs(course.length), unit),
            angleText(course.delta), bearingText(course.azimuth), lengthText(std::fabs(course.chord), unit)};
  }
  return {lineBearing(course), lengthText(std::fabs(course.length), unit)};
}

}  // namespace quorvel
