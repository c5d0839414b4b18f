// A fuzz target's course table: the bytes read as a map data file (so a
// failing input opens in the program and in quorvel-cli), with the redraw
// driver of the window's map box on it; and the checks the targets make of
// the ground traverse and of the texts written from it.
#pragma once

#include <string>
#include <string_view>

#include "core/course_table.h"
#include "core/ground_traverse.h"
#include "render/redraw_driver.h"
#include "support/fuzz_ports.h"

namespace quorvel::fuzz {

// The main window's map box, in twips.
inline constexpr double kMapBox = 4095;

// The table as the window holds it after opening the file (getHighest done),
// the driver drawing it on `minmap` with the file's unit and scale text;
// nothing drawn yet.
struct FuzzedMap {
  FuzzedMap(std::string_view bytes, DrawingSurface& minmap);
  CourseTable table;
  Unit unit = Unit::Feet;
  AnsweringDialogs dialogs;
  KeptLabels labels;
  RedrawDriver driver;
};

// Every point, length and area of the walk is a number.
bool traverseFinite(const GroundTraverse& g);

// Stops the run when the text shows a NaN or an infinity.
void checkFiniteText(const char* what, const std::string& text);

}  // namespace quorvel::fuzz
