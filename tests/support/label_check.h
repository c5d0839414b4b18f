// Labels as a recording surface was asked to draw them, checked against
// each other and against the strokes drawn, worked out apart from the
// layout's own geometry (render/label_geometry.h): a label is the
// quadrilateral of its text's box turned about its centre, a stroke is
// sampled densely.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/ground_traverse.h"
#include "core/units.h"
#include "support/recording_surface.h"

namespace quorvel::test {

struct Quad {
  double x[4], y[4];
};

// The corners of a "Label" operation's box: the text's box on the surface
// (TextWidth x TextHeight times its scale), centred and turned
// counterclockwise as seen (y grows downward).
Quad quadOf(const SurfaceOp& label, const DrawingSurface& s);

// Whether the point lies in the quadrilateral or on its edge.
bool contains(const Quad& q, double x, double y);
// Whether two convex quadrilaterals meet: two of their sides cross or one
// holds a corner of the other.
bool meet(const Quad& a, const Quad& b);

// The first of the strokes among `ops` ("Line", "LineStep", "Arc",
// "Circle"; anything else is passed over) that has a point inside `q`,
// sampled every 2 twips; null when none has.
const SurfaceOp* strokeThrough(const Quad& q, const std::vector<SurfaceOp>& ops);

// What an output shows of its courses, read from its texts in the order it
// drew them: the texts outside any table, and the rows of its line and curve
// tables by their tag (a table is its title, or its title marked as
// continued, then its heading, then rows of as many cells, each starting
// with a tag such as "L3").
struct ShownCourses {
  std::vector<std::string> texts;
  std::map<std::string, std::vector<std::string>> rows;
  int tables = 0;  // titles read
};
ShownCourses shownCourses(const std::vector<std::string>& texts);
// Whether the text is a course's tag: L or C and a number.
bool isTag(const std::string& text);

// Holds what an output shows against the ground traverse it was drawn
// from: every row is that of the course its tag names (courseTags), cell
// for cell; with `everyOne`, every course shows its call or has its row,
// and every tag shown has its row. Failures name `what`.
void expectEveryCourseShown(const GroundTraverse& ground, Unit unit, const ShownCourses& shown, const std::string& what,
                            bool everyOne = true);

}  // namespace quorvel::test
