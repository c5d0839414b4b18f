#include "cli/cli_qt_painter.h"

#include "cli/cli_plot.h"
#include "cli/cli_printout.h"
#include "qt/svg_surface.h"

namespace quorvel::cli {

namespace {

class QtPainter : public Painter {
 public:
  int plot(Document& doc, const Options& options, std::ostream& out, std::ostream& err) override {
    return writePlot(doc, options, out, err);
  }
  void printout(const OutputOptions& options, Document& doc, const SettingsFile& settings, std::ostream& err) override {
    writePrintout(options, doc, settings, err);
  }
  void writeSvg(const CourseTable& table, const PictureSettings& settings, const std::string& path) override {
    SvgPictureWriter writer;
    writeMapPicture(writer, table, settings, path);
  }
};

}  // namespace

Painter& qtPainter() {
  static QtPainter painter;
  return painter;
}

}  // namespace quorvel::cli
