// The SVG picture: a DrawingSurface whose drawing is kept as vector
// operations and written by Qt SVG's QSvgGenerator, for the export of the
// labelled map. One unit of the SVG is one logical pixel of the map box
// (15 twips, 96 dots per inch); texts are text, in the map box's font.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/picture_writer.h"

class QFontMetricsF;

namespace quorvel {

class SvgSurface : public DrawingSurface {
 public:
  SvgSurface(double widthTwips, double heightTwips);
  ~SvgSurface() override;
  SvgSurface(const SvgSurface&) = delete;
  SvgSurface& operator=(const SvgSurface&) = delete;

  double width() const override { return width_; }
  double height() const override { return height_; }
  double textWidth(const std::string& text) const override;
  double textHeight(const std::string& text) const override;

  // The picture as the bytes of an SVG file; empty when Qt SVG cannot make
  // it.
  QByteArray svg(const QString& title) const;

 protected:
  void paintClear() override { ops_.clear(); }
  void paintLine(double x1, double y1, double x2, double y2) override;
  void paintCircle(double cx, double cy, double r) override;
  void paintArc(double cx, double cy, double r, double a1, double a2) override;
  void paintText(double x, double y, const std::string& text) override;
  void paintLabel(double cx, double cy, const std::string& text, double angle, double scale) override;

 private:
  QPointF toPixels(double x, double y) const;
  QPen pen() const;

  double width_, height_;
  QFont font_;
  QImage metricsDevice_;  // 96 dots per inch, for the font's metrics
  std::unique_ptr<QFontMetricsF> metrics_;
  // What was drawn since the last Cls, replayed onto the generator.
  std::vector<std::function<void(QPainter&)>> ops_;
};

// The picture port of the export: an SvgSurface per picture.
class SvgPictureWriter : public PictureWriter {
 public:
  explicit SvgPictureWriter(QString title = QStringLiteral("Quorvel plat")) : title_(std::move(title)) {}
  DrawingSurface& begin(double widthTwips, double heightTwips) override;
  std::string finish() override;

 private:
  QString title_;
  std::unique_ptr<SvgSurface> surface_;
};

}  // namespace quorvel
