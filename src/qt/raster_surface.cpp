/*
 * Turns user coordinates in twips into pixels of a QImage by two routes. Lines, circles and arcs
 * are inked straight into image_ in device pixels, while texts and labels wait in pendingTexts_
 * until a QPainter draws them in logical pixels. endPainting joins the two: shapes call it before
 * inking and image() before handing the picture out, so earlier texts lie under later ink and no
 * painter is open while pixels are written directly. A new size or pixel ratio goes through
 * makeImage, which replaces the image and what was built for it.
 */
#include "qt/raster_surface.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "qt/cp1252.h"
#include "qt/raster_ink.h"

namespace quorvel {

namespace {

// 96 / 0.0254 is 3779.5, rounded to the whole number QImage takes.
constexpr int kDotsPerMeter96Dpi = 3780;  // 96 dots per inch: 15 twips a pixel

// 100 twips are 6.67 pixels and give 7; zero and negative sizes give 1, and infinity gives 32767.
int pixelsFor(double twips) {
  const double px = std::round(twips / kTwipsPerPixel);
  if (!(px >= 1)) return 1;  // also catches NaN
  return static_cast<int>(std::min(px, 32767.0));
}

QRgb toQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

RasterSurface::RasterSurface(double widthTwips, double heightTwips, qreal devicePixelRatio)
    : logical_(pixelsFor(widthTwips), pixelsFor(heightTwips)), dpr_(devicePixelRatio > 0 ? devicePixelRatio : 1.0) {
  font_.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font_.setStyleHint(QFont::SansSerif);
  font_.setPointSizeF(8);
  makeImage();
}

RasterSurface::~RasterSurface() {
  pendingTexts_.clear();
  endPainting();
}

// The queue is emptied first, so endPainting spends no work on a picture about to be dropped. The
// painter must be closed before image_, its device, is replaced.
void RasterSurface::makeImage() {
  pendingTexts_.clear();
  endPainting();
  // 101 logical pixels at ratio 1.5 make 151.5, rounded to 152 device pixels.
  const QSize device(std::max(1, static_cast<int>(std::lround(logical_.width() * dpr_))),
                     std::max(1, static_cast<int>(std::lround(logical_.height() * dpr_))));
  image_ = QImage(device, QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr_);
  // Fonts are sized by the image's logical resolution; the pixel ratio scales
  // the painting on top of that.
  image_.setDotsPerMeterX(kDotsPerMeter96Dpi);
  image_.setDotsPerMeterY(kDotsPerMeter96Dpi);
  image_.fill(backColor_);
  // Tiles are counted in device pixels, not logical ones. The metrics were made for the old image,
  // so they go too.
  dirty_.reset(device.width(), device.height());
  metrics_.reset();
}

void RasterSurface::resize(double widthTwips, double heightTwips) {
  logical_ = QSize(pixelsFor(widthTwips), pixelsFor(heightTwips));
  makeImage();
}

void RasterSurface::setDevicePixelRatio(qreal ratio) {
  // Zero, negative and NaN ratios fall back to 1.
  dpr_ = ratio > 0 ? ratio : 1.0;
  makeImage();
}

const QImage& RasterSurface::image() const {
  endPainting();
  return image_;
}

// Opened on first use and kept until endPainting. It applies the image's pixel ratio itself, so
// its callers pass logical pixels.
QPainter& RasterSurface::painter() const {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  }
  return *painter_;
}

// With no text waiting this only closes a painter that is open, so calling it before each shape
// costs little.
void RasterSurface::endPainting() const {
  if (!pendingTexts_.empty()) {
    QPainter& p = painter();
    p.setFont(font_);
    const QFontMetricsF& fm = metrics();
    // Every tile a glyph may reach, with room for overhangs and antialiasing.
    const double reach = fm.height();
    for (const PendingText& t : pendingTexts_) {
      p.setPen(QColor(t.colour));
      if (t.label) {
        // Scaled by the painter, the text keeps its measured proportions:
        // its box is exactly the one the labels were placed by.
        const double w = fm.horizontalAdvance(t.text), h = fm.height();
        p.save();
        p.translate(t.centre);
        // With y pointing down, QPainter turns clockwise for positive angles, hence the minus
        // sign.
        p.rotate(-t.angle);
        p.scale(t.scale, t.scale);
        // drawText wants the baseline, so the ascent is added to the box's top. A box 40 wide and
        // 12 high with ascent 9 starts its baseline at (-20, 3).
        p.drawText(QPointF(-w / 2, -h / 2 + fm.ascent()), t.text);
        p.restore();
        // Half the diagonal, scaled, reaches the box's corners at every angle. For w 40, h 30 and
        // scale 2 that is 50, plus a reach of 30 makes 80.
        const double r = std::hypot(w, h) / 2 * t.scale + reach;
        // The clamp keeps far-off values within int's range. The cast cuts towards zero, which the
        // extra pixel on each side makes up for.
        auto device = [this](double v) { return static_cast<int>(std::clamp(v * dpr_, -1e6, 1e6)); };
        dirty_.markRect(device(t.centre.x() - r) - 1, device(t.centre.y() - r) - 1, device(t.centre.x() + r) + 1,
                        device(t.centre.y() + r) + 1);
        continue;
      }
      p.drawText(QPointF(t.topLeft.x(), t.topLeft.y() + fm.ascent()), t.text);
      const double right = t.topLeft.x() + fm.horizontalAdvance(t.text) + reach;
      // The bottom allows one line for the text and one for the margin: at y 100 with height 12
      // the area runs from 88 to 124.
      const double left = t.topLeft.x() - reach, top = t.topLeft.y() - reach, bottom = t.topLeft.y() + 2 * reach;
      auto device = [this](double v) { return static_cast<int>(std::clamp(v * dpr_, -1e6, 1e6)); };
      dirty_.markRect(device(left) - 1, device(top) - 1, device(right) + 1, device(bottom) + 1);
    }
    pendingTexts_.clear();
  }
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

// With ScaleLeft at 0, x = 30 twips gives 2.5, the middle of the third pixel column.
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

// The height of one line, whatever the text holds.
double RasterSurface::TextHeight(const std::string&) const { return metrics().height() * kTwipsPerPixel; }

void RasterSurface::paintClear() {
  // Texts not yet painted would be erased at once.
  pendingTexts_.clear();
  endPainting();
  dirty_.clear(image_, backColor_.rgb());
}

// A new colour overwrites the slots in turn, so the fourth replaces the first. The background
// takes part in the match, so a changed one needs no flush here. The reference points into the
// array and a later call may overwrite what it shows.
const Shades& RasterSurface::shadesFor(QRgb colour) {
  const QRgb ground = backColor_.rgb();
  for (const Shades& s : shades_) {
    if (s.fits(colour, ground)) return s;
  }
  Shades& s = shades_[nextShades_];
  nextShades_ = (nextShades_ + 1) % shades_.size();
  s = Shades(colour, ground);
  return s;
}

// Four logical pixels wider than the picture on each side, so the cut ends of a clipped line fall
// out of sight.
QRectF RasterSurface::clipRect() const { return QRectF(-4, -4, logical_.width() + 8, logical_.height() + 8); }

void RasterSurface::paintLine(double x1, double y1, double x2, double y2) {
  QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
  if (!finite(a) || !finite(b)) return;
  if (!clipSegment(a, b, clipRect())) return;
  // Reached only by lines that passed the tests above; the others leave the waiting texts queued.
  endPainting();
  Ink ink(image_, shadesFor(toQRgb(ForeColor())), dirty_);
  // Ink works in device pixels: at ratio 2, 2.5 becomes 5.
  inkSegment(ink, a.x() * dpr_, a.y() * dpr_, b.x() * dpr_, b.y() * dpr_, penFor(dpr_));
}

void RasterSurface::paintCircle(double cx, double cy, double r) {
  const double pr = std::fabs(r) / kTwipsPerPixel;
  const QPointF c = toPixels(cx, cy);
  if (!finite(c) || !std::isfinite(pr)) return;
  // A zero radius makes an empty box, which intersects nothing, so no circle is drawn.
  if (!QRectF(c.x() - pr, c.y() - pr, 2 * pr, 2 * pr).intersects(clipRect())) return;
  endPainting();
  // The disk is black whatever ForeColor is, and goes first so that the outline lies over its
  // edge.
  if (fillStyle() == FillStyle::Solid) {
    Ink fill(image_, shadesFor(qRgb(0, 0, 0)), dirty_);
    inkDisk(fill, c.x() * dpr_, c.y() * dpr_, pr * dpr_);
  }
  Ink ink(image_, shadesFor(toQRgb(ForeColor())), dirty_);
  inkArc(ink, c.x() * dpr_, c.y() * dpr_, pr * dpr_, 0, kTwoPiExact, penFor(dpr_));
}

void RasterSurface::paintArc(double cx, double cy, double r, double a1, double a2) {
  // Counterclockwise on screen from a1 to a2, through angle 0 when a2 < a1.
  double span = a2 - a1;
  // From 5 to 1 radians the difference -4 becomes about 2.28. One added turn is enough for angles
  // less than a turn apart.
  if (span < 0) span += kTwoPiExact;
  span = std::min(span, kTwoPiExact);
  const double pr = std::fabs(r) / kTwipsPerPixel;
  const QPointF c = toPixels(cx, cy);
  if (!finite(c) || !std::isfinite(pr) || !std::isfinite(a1) || !std::isfinite(span)) return;
  const QRectF clip = clipRect();
  if (!QRectF(c.x() - pr, c.y() - pr, 2 * pr, 2 * pr).intersects(clip)) return;
  // A circle that passes the picture by can still have its box around it.
  const double nearX = std::clamp(c.x(), clip.left(), clip.right()) - c.x();
  const double nearY = std::clamp(c.y(), clip.top(), clip.bottom()) - c.y();
  const double farX = std::max(std::fabs(clip.left() - c.x()), std::fabs(clip.right() - c.x()));
  const double farY = std::max(std::fabs(clip.top() - c.y()), std::fabs(clip.bottom() - c.y()));
  // The outline misses when the clip's nearest point lies outside the circle or its farthest
  // corner inside it, with 2 pixels to spare for the pen. Around the middle of an 800 x 600
  // picture the farthest corner is about 506 away, so radius 600 is skipped.
  if (std::hypot(nearX, nearY) > pr + 2 || std::hypot(farX, farY) < pr - 2) return;
  endPainting();
  Ink ink(image_, shadesFor(toQRgb(ForeColor())), dirty_);
  inkArc(ink, c.x() * dpr_, c.y() * dpr_, pr * dpr_, a1, span, penFor(dpr_));
}

void RasterSurface::paintLabel(double cx, double cy, const std::string& text, double angle, double scale) {
  // Takes back the half pixel toPixels adds for crisp lines; texts are placed by pixel edges.
  const QPointF centre = toPixels(cx, cy) - QPointF(0.5, 0.5);
  if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()) || !(scale > 0)) return;
  // The colour is taken now, since ForeColor may change before the text is painted.
  PendingText t{{}, toQRgb(ForeColor()), fromCp1252(text)};
  t.label = true;
  t.centre = centre;
  t.angle = angle;
  t.scale = scale;
  pendingTexts_.push_back(std::move(t));
}

void RasterSurface::paintText(double x, double y, const std::string& text) {
  if (text.empty()) return;
  const QPointF topLeft((x - ScaleLeft()) / kTwipsPerPixel, (y - ScaleTop()) / kTwipsPerPixel);
  pendingTexts_.push_back({topLeft, toQRgb(ForeColor()), fromCp1252(text)});
}

}  // namespace quorvel
