// rescaling: the extent of the traverse, ScaleFactor and the placement of the
// map on its surfaces.
#pragma once

#include <string>

#include "core/map_options.h"
#include "core/notices.h"
#include "core/traverse.h"
#include "render/drawing_surface.h"

namespace quorvel {

struct ScaleInputs {
  std::string scaleText;  // what the scale box shows
  Unit unit = Unit::Feet;
  ScaleSettings settings;
};

// The fraction of the map box a named scale fills ("Minimum" 0.36, "Small"
// 0.48, "Standard" and anything else 0.72, "Maximum" 0.96).
double fillFraction(const std::string& scaleText);

// The extent pass over entries 0..lastEntry: the traverse walked by its
// chords and straight courses from (0,0), the tags "N" (back to the point of
// origin), "B", "O" and "C" (back to the point of beginning) applied.
// Throws RowError (core/row_error.h), naming the row and field, on a length
// that is no number or beyond single precision.
struct TraverseExtent {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  // maxX - minX and maxY - minY, a zero replaced by 1.
  double width = 1, height = 1;
  PointF end;                // where the walk ended
  PointF origin;             // the last point of origin
  int straightCourses = 0;   // straight courses that move the traverse
  bool lotsPresent = false;  // an "O" or "N" tag was met
};
TraverseExtent traverseExtent(const CourseList& list, int lastEntry);

// The scale pass's failure that no row accounts for (a true scale too small
// to print at).
inline constexpr const char* kRescalingFailed = "Error in rescaling";

// Walks entries 0..lastEntry, sets ScaleFactor, LotsPresent and the balance
// share in `st`, and places the map: centred in the map box on the screen, in
// a print pass (st.PrintPass) centred in an area twice the box's size and on
// the printer page. A row that cannot be walked adds its RowError's message
// ("Row 3, Distance: "abc" is not a number.") to `notices`, any other
// arithmetic failure kRescalingFailed; either keeps the ScaleFactor
// reached so far. Returns ScaleFactor.
float rescaling(const CourseList& list, int lastEntry, TraverseState& st, const ScaleInputs& in, DrawingSurface& minmap,
                PrinterSurface* printer, Notices& notices);

// The AutoScale label text for a screen drawing at scale factor s: the 1:n
// scale the printout gets when no numeric scale is chosen, or "" when n is 1
// or less.
std::string autoScaleText(float s, const ScaleInputs& in);

}  // namespace quorvel
