// rescaling: the extent of the traverse, ScaleFactor and the placement of the
// map on its surfaces.
#pragma once

#include <string>

#include "core/map_options.h"
#include "core/traverse.h"
#include "platform/dialogs.h"
#include "render/drawing_surface.h"

namespace quorvel {

struct ScaleInputs {
  std::string scaleText;  // what the scale box shows
  Unit unit = Unit::Feet;
  ScaleSettings settings;
};

// The fraction of the map box a named scale fills ("Minimum" 0.36, "Small"
// 0.48, "Standard" and anything else 0.72, "Maximum" 0.96).
double FillFraction(const std::string& scaleText);

// Walks entries 0..lastEntry, sets ScaleFactor, LotsPresent and the balance
// share in `st`, and places the map: centred in the map box on the screen, in
// a print pass (st.PrintPass) centred in an area twice the box's size and on
// the printer page. An arithmetic failure shows "Error in rescaling" and keeps
// the ScaleFactor reached so far. Returns ScaleFactor.
float rescaling(const CourseList& list, int lastEntry, TraverseState& st, const ScaleInputs& in, DrawingSurface& minmap,
                PrinterSurface* printer, Dialogs& dialogs);

// The AutoScale label text for a screen drawing at scale factor s: the 1:n
// scale the printout gets when no numeric scale is chosen, or "" when n is 1
// or less.
std::string autoScaleText(float s, const ScaleInputs& in);

}  // namespace quorvel
