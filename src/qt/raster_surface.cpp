#include "qt/raster_surface.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "qt/cp1252.h"

namespace quorvel {

namespace {

constexpr double kTwoPiExact = 2.0 * M_PI;
constexpr int kDotsPerMeter96Dpi = 3780;  // 96 dots per inch: 15 twips a pixel

int pixelsFor(double twips) {
  const double px = std::round(twips / kTwipsPerPixel);
  if (!(px >= 1)) return 1;  // also catches NaN
  return static_cast<int>(std::min(px, 32767.0));
}

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Beyond this radius (logical pixels) an arc is drawn as a polyline of its
// own, since the painter's curve flattening is neither fast nor exact there.
constexpr double kLargeRadius = 20000;

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Liang-Barsky: clips the segment a-b to the rectangle; false when nothing of
// it is inside. Keeps far-off coordinates (a map scrolled far away, a huge
// course) away from the rasterizer's fixed-point range.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const QPointF a0 = a;
  a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
  b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
  return true;
}

}  // namespace

RasterSurface::RasterSurface(double widthTwips, double heightTwips, qreal devicePixelRatio)
    : logical_(pixelsFor(widthTwips), pixelsFor(heightTwips)), dpr_(devicePixelRatio > 0 ? devicePixelRatio : 1.0) {
  font_.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font_.setStyleHint(QFont::SansSerif);
  font_.setPointSizeF(8);
  makeImage();
}

RasterSurface::~RasterSurface() { endPainting(); }

void RasterSurface::makeImage() {
  endPainting();
  const QSize device(std::max(1, static_cast<int>(std::lround(logical_.width() * dpr_))),
                     std::max(1, static_cast<int>(std::lround(logical_.height() * dpr_))));
  image_ = QImage(device, QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr_);
  // Fonts are sized by the image's logical resolution; the pixel ratio scales
  // the painting on top of that.
  image_.setDotsPerMeterX(kDotsPerMeter96Dpi);
  image_.setDotsPerMeterY(kDotsPerMeter96Dpi);
  image_.fill(backColor_);
  metrics_.reset();
}

void RasterSurface::resize(double widthTwips, double heightTwips) {
  logical_ = QSize(pixelsFor(widthTwips), pixelsFor(heightTwips));
  makeImage();
}

void RasterSurface::setDevicePixelRatio(qreal ratio) {
  dpr_ = ratio > 0 ? ratio : 1.0;
  makeImage();
}

const QImage& RasterSurface::image() const {
  endPainting();
  return image_;
}

QPainter& RasterSurface::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  }
  return *painter_;
}

void RasterSurface::endPainting() const {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

QPen RasterSurface::pen() const {
  QPen p(toQColor(ForeColor()));
  p.setWidthF(1.0);
  return p;
}

QPointF RasterSurface::toPixels(double x, double y) const {
  // Twip t of the image's top-left corner lands in the middle of pixel 0, so
  // one-pixel lines at whole-pixel positions stay crisp.
  return QPointF((x - ScaleLeft()) / kTwipsPerPixel + 0.5, (y - ScaleTop()) / kTwipsPerPixel + 0.5);
}

const QFontMetricsF& RasterSurface::metrics() const {
  if (!metrics_) metrics_ = std::make_unique<QFontMetricsF>(font_, &image_);
  return *metrics_;
}

double RasterSurface::TextWidth(const std::string& text) const {
  return metrics().horizontalAdvance(fromCp1252(text)) * kTwipsPerPixel;
}

double RasterSurface::TextHeight(const std::string&) const { return metrics().height() * kTwipsPerPixel; }

void RasterSurface::paintClear() {
  endPainting();
  image_.fill(backColor_);
}

QRectF RasterSurface::clipRect() const {
  return QRectF(-4, -4, logical_.width() + 8, logical_.height() + 8);
}

void RasterSurface::drawSegment(QPointF a, QPointF b) {
  if (!finite(a) || !finite(b)) return;
  if (!clipSegment(a, b, clipRect())) return;
  painter().drawLine(a, b);
}

void RasterSurface::paintLine(double x1, double y1, double x2, double y2) {
  painter().setPen(pen());
  drawSegment(toPixels(x1, y1), toPixels(x2, y2));
}

void RasterSurface::paintCircle(double cx, double cy, double r) {
  QPainter& p = painter();
  p.setPen(pen());
  p.setBrush(fillStyle() == FillStyle::Solid ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
  const double pr = std::fabs(r) / kTwipsPerPixel;
  const QPointF c = toPixels(cx, cy);
  if (!finite(c) || !std::isfinite(pr)) return;
  p.drawEllipse(c, pr, pr);
}

void RasterSurface::paintArc(double cx, double cy, double r, double a1, double a2) {
  // Counterclockwise on screen from a1 to a2, through angle 0 when a2 < a1;
  // QPainterPath counts positive angles counterclockwise on screen as well.
  double span = a2 - a1;
  if (span < 0) span += kTwoPiExact;
  span = std::min(span, kTwoPiExact);
  const double pr = std::fabs(r) / kTwipsPerPixel;
  const QPointF c = toPixels(cx, cy);
  if (!finite(c) || !std::isfinite(pr) || !std::isfinite(a1) || !std::isfinite(span)) return;
  if (!QRectF(c.x() - pr, c.y() - pr, 2 * pr, 2 * pr).intersects(clipRect())) return;
  QPainter& p = painter();
  p.setPen(pen());
  p.setBrush(Qt::NoBrush);
  if (pr <= kLargeRadius) {
    const QRectF box(c.x() - pr, c.y() - pr, 2 * pr, 2 * pr);
    const double startDeg = a1 * 180.0 / M_PI;
    const double spanDeg = span * 180.0 / M_PI;
    QPainterPath path;
    path.arcMoveTo(box, startDeg);
    path.arcTo(box, startDeg, spanDeg);
    p.drawPath(path);
    return;
  }
  // Screen y grows downward, so counterclockwise on screen is -sin.
  const int steps = static_cast<int>(std::clamp(span * pr / 4.0, 8.0, 4096.0));
  QPointF prev(c.x() + pr * std::cos(a1), c.y() - pr * std::sin(a1));
  for (int i = 1; i <= steps; ++i) {
    const double a = a1 + span * i / steps;
    const QPointF next(c.x() + pr * std::cos(a), c.y() - pr * std::sin(a));
    drawSegment(prev, next);
    prev = next;
  }
}

void RasterSurface::paintText(double x, double y, const std::string& text) {
  if (text.empty()) return;
  QPainter& p = painter();
  p.setPen(toQColor(ForeColor()));
  p.setFont(font_);
  const QFontMetricsF& fm = metrics();
  const QPointF topLeft((x - ScaleLeft()) / kTwipsPerPixel, (y - ScaleTop()) / kTwipsPerPixel);
  p.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), fromCp1252(text));
}

}  // namespace quorvel
