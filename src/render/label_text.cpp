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

std::string courseCallText(const GroundCourse& course, Unit unit) {
  if (course.kind == CourseKind::Curve) {
    return "R=" + lengthText(std::fabs(course.radius), unit) + " L=" + lengthText(std::fabs(course.length), unit) +
           " Delta=" + angleText(course.delta);
  }
  const bool backwards = course.length < 0;
  return bearingText(backwards ? course.azimuth + 180.0 : course.azimuth) + " " +
         lengthText(std::fabs(course.length), unit);
}

}  // namespace quorvel
