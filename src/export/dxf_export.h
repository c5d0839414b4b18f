// The plat as a DXF drawing (AutoCAD 2000 format, written with dxflib), in
// ground units: x east, y north, the traverse's start at (0, 0). The header
// names the unit ($INSUNITS: 2 feet, 6 metres, 0 unitless for "Other").
//
// Layers and entities:
// - BOUNDARY: one closed LWPOLYLINE per lot that has a figure, its vertices
//   and bulges those of the lot's ring (core/lot_figure.h), curves as true
//   arcs; a POINT at every point of beginning;
// - TIES: the courses before the point of beginning, LINE and ARC entities,
//   dashed;
// - MISCLOSURE: a LINE from a lot's open end to its point of beginning,
//   wherever the lot misses it and no computed closing course closes it;
// - LABELS: TEXT entities, centred, placed as the labelled map places them
//   (export/dxf_labels.h): every course's call along it, outside the lot
//   where there is room, else its tag ("L3", "C2"); its course number on the
//   other side; "POB" at every point of beginning; and beside the drawing
//   the line and curve table of the tagged courses, its rules as LINEs.
#pragma once

#include <string>

#include "core/ground_traverse.h"
#include "core/traverse.h"
#include "core/units.h"

namespace quorvel {

// Writes the drawing to `path` (written whole or not at all). The list gives
// the course numbers (its entries' Number, by row). Throws ExportError.
void writeDxf(const GroundTraverse& ground, const CourseList& list, Unit unit, const std::string& path);

// The text height of the labels for a drawing whose larger side measures
// `extent` ground units: about 1/80 of it, rounded to 1, 2, 2.5 or 5 times a
// power of ten.
double dxfTextHeight(double extent);

}  // namespace quorvel
