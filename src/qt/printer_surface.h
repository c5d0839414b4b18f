// The printer page: the PrinterSurface of both printouts, drawn with a
// QPainter on a QPrinter (the print dialog's printer, or its PDF file) or on
// a QPdfWriter (quorvel-cli).
//
// Width and Height are the whole sheet in twips; user coordinates start at
// the top-left corner of the printable area (the painter's origin), moved by
// ScaleLeft and ScaleTop. Lines are 10 twips wide with round ends. "Arial"
// and "Courier" are matched to the metric-compatible Liberation Sans and
// Liberation Mono; text metrics are the font's on this device, so what
// TextWidth measures is what the page shows.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>
#include <string>

#include "render/drawing_surface.h"

namespace quorvel {

class QtPrinterSurface : public PrinterSurface {
 public:
  // How the jobs of one printout reach the device.
  enum class Jobs {
    // Each EndDoc ends the painter, which hands the job to the printer; the
    // next output begins the next job.
    Separate,
    // The jobs follow each other as pages of one document (a file cannot
    // take one job after another), ended by finish().
    OneDocument,
  };

  // `device` outlives the surface. `cannotStart` is the reason given when the
  // painter cannot begin on it ("the printer 'Office' is not available").
  QtPrinterSurface(QPagedPaintDevice& device, Jobs jobs, std::string cannotStart);
  ~QtPrinterSurface() override;
  QtPrinterSurface(const QtPrinterSurface&) = delete;
  QtPrinterSurface& operator=(const QtPrinterSurface&) = delete;

  // Ends whatever is still open: the document of Jobs::OneDocument.
  void finish();

  // Pages begun so far, over all jobs.
  int pageCount() const { return pages_; }

  double width() const override { return width_; }
  double height() const override { return height_; }
  double textWidth(const std::string& text) const override;
  double textHeight(const std::string& text) const override;

  std::string fontName() const override { return fontName_; }
  void setFontName(const std::string& name) override;
  double fontSize() const override { return fontSize_; }
  void setFontSize(double points) override;
  bool fontBold() const override { return fontBold_; }
  void setFontBold(bool bold) override;
  void newPage() override;
  void endDoc() override;
  std::string jobError() const override { return jobError_; }

  // The Qt font a printer font name stands for.
  static QFont fontFor(const std::string& name, double points, bool bold);

 protected:
  void paintClear() override {}
  void paintLine(double x1, double y1, double x2, double y2) override;
  void paintCircle(double cx, double cy, double r) override;
  void paintArc(double cx, double cy, double r, double a1, double a2) override;
  void paintText(double x, double y, const std::string& text) override;
  void paintLabel(double cx, double cy, const std::string& text, double angle, double scale) override;

 private:
  // The painter of the current job, begun when the job's first output comes;
  // null when the job could not start.
  QPainter* job();
  QPointF toDevice(double x, double y) const;
  void fontChanged();

  QPagedPaintDevice& device_;
  Jobs jobs_;
  std::string cannotStart_;
  std::string jobError_;
  QPainter painter_;
  bool pendingPage_ = false;  // Jobs::OneDocument: the next job starts on a new page
  int pages_ = 0;
  double width_ = 0, height_ = 0;
  double devicePerTwip_ = 1;

  std::string fontName_ = "Arial";
  double fontSize_ = 10;
  bool fontBold_ = false;
  QFont font_;
  std::unique_ptr<QFontMetricsF> metrics_;
};

}  // namespace quorvel
