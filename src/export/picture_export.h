// The labelled map as a vector picture (SVG): the same redraw and the same
// renderer as the map box, on a picture surface (render/picture_writer.h)
// of a plat's size, labels on whatever the window shows.
#pragma once

#include <string>

#include "core/course_table.h"
#include "core/map_options.h"
#include "core/units.h"
#include "render/picture_writer.h"

namespace quorvel {

// The picture's size: 8 inches square, like a printed plat; wider, and
// taller, where the line and curve tables of the map need room beside it.
inline constexpr double kPictureTwips = 8 * kTwipsPerInch;

// What the redraw reads besides the table.
struct PictureSettings {
  std::string scaleText = "Standard";
  Unit unit = Unit::Feet;
  ScaleSettings scaleSettings;
};

// Redraws a copy of the table on the writer's surface with the labels on
// and writes the picture to `path` (whole or not at all). Throws
// ExportError: a map that cannot be drawn, a picture that cannot be made, a
// file that cannot be written.
void writeMapPicture(PictureWriter& writer, const CourseTable& table, const PictureSettings& settings,
                     const std::string& path);

}  // namespace quorvel
