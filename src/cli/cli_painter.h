// The commands that paint: plot (the map box as a PNG), print and listing
// (the printouts as PDF) and the SVG export. They need QtGui; every other
// command works on the redraw's figures alone and never loads a toolkit. So
// the painting lives in a module of its own, quorvel-cli-painter.so, opened
// by the first command that paints (beside the executable in the build, in
// ../lib/quorvel from it once installed: core/program_folder.h).
#pragma once

#include <ostream>
#include <string>

#include "cli/cli.h"
#include "cli/cli_output.h"
#include "export/picture_export.h"
#include "io/settings.h"

namespace quorvel::cli {

class Painter {
 public:
  virtual ~Painter() = default;

  // plot: the map box after getHighest and a redraw, written to
  // options.output as a PNG. kDone; kUsageOrFileError, with one line on
  // `err`, when the PNG cannot be encoded or written. Message lines go to
  // `out`.
  virtual int plot(Document& doc, const Options& options, std::ostream& out, std::ostream& err) = 0;

  // print and listing: the printout of `doc` (getHighest done) written to
  // options.output as PDF. Message lines go to `err`. Throws UsageError when
  // the PDF cannot be made or written.
  virtual void printout(const OutputOptions& options, Document& doc, const SettingsFile& settings,
                        std::ostream& err) = 0;

  // The labelled map as an SVG picture (writeMapPicture). Throws ExportError.
  virtual void writeSvg(const CourseTable& table, const PictureSettings& settings, const std::string& path) = 0;
};

// The painter, the module opened on the first call (thread-safe). Throws
// UsageError "the painting commands are not available: ..." when it cannot be
// opened.
Painter& painter();

// Ends the painter's application, when the module was opened: the tool's
// main calls it once every command has run, so that Qt shuts down before the
// process does.
void closePainter();

// Hands in a painter linked into the process instead (the tests and the
// benchmarks); the module is then never opened. Call before any command runs.
void usePainter(Painter& linkedIn);

// The module's entry points: a function taking nothing and returning its
// Painter, which lives until the second, taking and returning nothing, ends
// it and its application.
inline constexpr const char* kPainterEntry = "quorvel_cli_painter";
inline constexpr const char* kPainterClose = "quorvel_cli_painter_close";
inline constexpr const char* kPainterModule = "quorvel-cli-painter.so";

}  // namespace quorvel::cli
