// The painting side of quorvel-cli's plot command: the map box as a PNG. Part
// of the painter module (cli_painter.h).
#pragma once

#include <QImage>
#include <ostream>

#include "cli/cli.h"

namespace quorvel::cli {

// The map box after getHighest and a redraw, as an image sizePx pixels
// square (the 4095-twip drawing at a pixel ratio of sizePx / 273). With
// `labels`, the labelled map ("Show &Labels"). Message lines go to `out`.
QImage renderPlot(Document& doc, int sizePx, std::ostream& out, bool labels = false);

// plot: renderPlot at options.sizePx, written to options.output as a PNG.
// kDone; kUsageOrFileError, with one line on `err`, when the PNG cannot be
// encoded or written.
int writePlot(Document& doc, const Options& options, std::ostream& out, std::ostream& err);

}  // namespace quorvel::cli
