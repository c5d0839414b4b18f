#include "qt/svg_surface.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cmath>

#include "core/units.h"
#include "qt/cp1252.h"

namespace quorvel {

namespace {

// The same resolution the raster surface gives its image, so 8-point text measures alike on both.
constexpr int kDotsPerMeter96Dpi = 3780;
constexpr double kFullTurn = 2 * kGroundPi;

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

SvgSurface::SvgSurface(double widthTwips, double heightTwips)
    : width_(widthTwips), height_(heightTwips), metricsDevice_(1, 1, QImage::Format_RGB32) {
  // The map box's font, so the picture's labels are laid out as the
  // window's are.
  font_.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font_.setStyleHint(QFont::SansSerif);
  font_.setPointSizeF(8);
  // The one-pixel image only lends its resolution to the metrics, so it must be set before they
  // are made.
  metricsDevice_.setDotsPerMeterX(kDotsPerMeter96Dpi);
  metricsDevice_.setDotsPerMeterY(kDotsPerMeter96Dpi);
  metrics_ = std::make_unique<QFontMetricsF>(font_, &metricsDevice_);
}

SvgSurface::~SvgSurface() = default;

double SvgSurface::textWidth(const std::string& text) const {
  return metrics_->horizontalAdvance(fromCp1252(text)) * kTwipsPerPixel;
}

double SvgSurface::textHeight(const std::string&) const { return metrics_->height() * kTwipsPerPixel; }

QPointF SvgSurface::toPixels(double x, double y) const {
  return QPointF((x - scaleLeft()) / kTwipsPerPixel, (y - scaleTop()) / kTwipsPerPixel);
}

QPen SvgSurface::pen() const {
  QPen p(toQColor(foreColor()), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  return p;
}

void SvgSurface::paintLine(double x1, double y1, double x2, double y2) {
  const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
  if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y())) return;
  ops_.push_back([a, b, pen = pen()](QPainter& p) {
    p.setPen(pen);
    p.drawLine(a, b);
  });
}

void SvgSurface::paintCircle(double cx, double cy, double r) {
  const QPointF c = toPixels(cx, cy);
  const double pr = std::fabs(r) / kTwipsPerPixel;
  if (!std::isfinite(c.x()) || !std::isfinite(c.y()) || !std::isfinite(pr)) return;
  // Read now, because the fill style may have changed by the time the closure runs.
  const bool solid = fillStyle() == FillStyle::Solid;
  ops_.push_back([c, pr, solid, pen = pen()](QPainter& p) {
    p.setPen(pen);
    p.setBrush(solid ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    p.drawEllipse(c, pr, pr);
    // The painter is shared by the whole replay, so the fill must not carry over to later
    // operations.
    p.setBrush(Qt::NoBrush);
  });
}

void SvgSurface::paintArc(double cx, double cy, double r, double a1, double a2) {
  double span = a2 - a1;
  // From 5 to 1 radians, -4 becomes about 2.28, which is some 131 degrees of sweep.
  if (span < 0) span += kFullTurn;  // through angle 0
  const QPointF c = toPixels(cx, cy);
  const double pr = std::fabs(r) / kTwipsPerPixel;
  if (!std::isfinite(c.x()) || !std::isfinite(c.y()) || !std::isfinite(pr) || !std::isfinite(span)) return;
  const QRectF box(c.x() - pr, c.y() - pr, 2 * pr, 2 * pr);
  // Counterclockwise as the picture shows it, as QPainterPath counts angles.
  const double start = a1 * 180.0 / kGroundPi, sweep = span * 180.0 / kGroundPi;
  ops_.push_back([box, start, sweep, pen = pen()](QPainter& p) {
    QPainterPath path;
    // Without this move the path would begin at the origin, and arcTo would join it to the arc
    // with a straight line.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  });
}

void SvgSurface::paintText(double x, double y, const std::string& text) {
  if (text.empty()) return;
  const QPointF topLeft = toPixels(x, y);
  const double ascent = metrics_->ascent();
  ops_.push_back([topLeft, ascent, t = fromCp1252(text), colour = toQColor(foreColor()), font = font_](QPainter& p) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), t);
  });
}

void SvgSurface::paintLabel(double cx, double cy, const std::string& text, double angle, double scale) {
  const QPointF centre = toPixels(cx, cy);
  if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !(scale > 0)) return;
  const QString t = fromCp1252(text);
  const double w = metrics_->horizontalAdvance(t), h = metrics_->height(), ascent = metrics_->ascent();
  ops_.push_back([=, colour = toQColor(foreColor()), font = font_](QPainter& p) {
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.translate(centre);
    p.rotate(-angle);
    p.scale(scale, scale);
    p.drawText(QPointF(-w / 2, -h / 2 + ascent), t);
    p.restore();
  });
}

QByteArray SvgSurface::svg(const QString& title) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Rounded up so that a partial pixel at the edge isn't cut off: 1000 twips are 66.67 pixels and
  // give 67.
  const QSize size(static_cast<int>(std::ceil(width_ / kTwipsPerPixel)),
                   static_cast<int>(std::ceil(height_ / kTwipsPerPixel)));
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  // The view box equals the size, so one drawing unit is one logical pixel, as the recorded
  // coordinates assume.
  generator.setViewBox(QRectF(QPointF(0, 0), QSizeF(size)));
  // Matches the metrics' 96 dots per inch; otherwise the text would come out at another size than
  // it was measured for.
  generator.setResolution(96);
  generator.setTitle(title);
  generator.setDescription(QStringLiteral("The labelled map of a plat, drawn by Quorvel"));
  QPainter p;
  if (!p.begin(&generator)) return {};
  // The white ground goes first, or it would cover the drawing.
  p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), Qt::white);
  for (const auto& op : ops_) op(p);
  // The generator completes the document when painting ends, so this must come before bytes is
  // returned.
  p.end();
  return bytes;
}

// Destroys the surface of an earlier begin(), so a reference to that one must no longer be used.
DrawingSurface& SvgPictureWriter::begin(double widthTwips, double heightTwips) {
  surface_ = std::make_unique<SvgSurface>(widthTwips, heightTwips);
  return *surface_;
}

// Gives an empty string when begin() was not called. The surface is kept, so calling again yields
// the drawing once more.
std::string SvgPictureWriter::finish() {
  if (!surface_) return {};
  const QByteArray bytes = surface_->svg(title_);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace quorvel
