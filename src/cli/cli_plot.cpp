#include "cli/cli_plot.h"

#include <QBuffer>
#include <QByteArray>

#include "cli/cli_printout.h"
#include "qt/raster_surface.h"

namespace quorvel::cli {

QImage renderPlot(Document& doc, int sizePx, std::ostream& out, bool labels) {
  RasterSurface minmap(kMapBoxTwips, kMapBoxTwips, static_cast<qreal>(sizePx) / kMapBoxPixels);
  MapSession s(doc, out, minmap);
  s.driver.setShowLabels(labels);
  redrawAsOpened(doc, s);
  QImage image = minmap.image();
  // The ratio is chosen so that the side comes out at sizePx; guard the
  // rounding all the same.
  if (image.width() != sizePx || image.height() != sizePx) image = image.scaled(sizePx, sizePx);
  return image;
}

int writePlot(Document& doc, const Options& options, std::ostream& out, std::ostream& err) {
  // Encoded in memory first: the file is written by one call that reports
  // every byte the system refused.
  const QImage image = renderPlot(doc, options.sizePx, out, options.labels);
  out.flush();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    err << "quorvel-cli: cannot write '" << options.output << "': the PNG cannot be encoded\n";
    return kUsageOrFileError;
  }
  const std::string failure = writeOutputFile(options.output, png);
  if (!failure.empty()) {
    err << "quorvel-cli: cannot write '" << options.output << "': " << failure << '\n';
    return kUsageOrFileError;
  }
  return kDone;
}

}  // namespace quorvel::cli
