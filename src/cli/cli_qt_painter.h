// The painter of quorvel-cli on Qt: the raster map box, the PDF page and the
// SVG picture. The module quorvel-cli-painter.so hands it out; the tests and
// the benchmarks link it in (usePainter). A Qt GUI application must exist
// while it paints (fonts and images).
#pragma once

#include "cli/cli_painter.h"

namespace quorvel::cli {

// The process's one painter.
Painter& qtPainter();

}  // namespace quorvel::cli
