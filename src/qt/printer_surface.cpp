#include "qt/printer_surface.h"

#include <QPageLayout>
#include <QPainterPath>
#include <QPen>
#include <cmath>

#include "qt/cp1252.h"

namespace quorvel {

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kTwipsPerInch = 1440;
constexpr double kLineWidthTwips = 10;
constexpr double kFullTurn = 2.0 * M_PI;

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

QtPrinterSurface::QtPrinterSurface(QPagedPaintDevice& device, Jobs jobs, std::string cannotStart)
    : device_(device), jobs_(jobs), cannotStart_(std::move(cannotStart)) {
  const QRectF sheet = device_.pageLayout().fullRect(QPageLayout::Point);
  // A sheet of 612 by 792 points becomes 12240 by 15840 twips.
  width_ = std::round(sheet.width() * kTwipsPerPoint);
  height_ = std::round(sheet.height() * kTwipsPerPoint);
  // At 1200 dots an inch this is 0.833, so a line of 10 twips is 8.33 device units wide.
  devicePerTwip_ = device_.logicalDpiX() / kTwipsPerInch;
  fontChanged();
}

QtPrinterSurface::~QtPrinterSurface() { finish(); }

void QtPrinterSurface::finish() {
  if (painter_.isActive()) painter_.end();
  // Left set, the flag would put a page break after the first output of the next document.
  pendingPage_ = false;
}

QFont QtPrinterSurface::fontFor(const std::string& name, double points, bool bold) {
  QFont f;
  if (name == "Arial") {
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
  } else if (name == "Courier") {
    // Any fixed-pitch face keeps the listing's columns; this one has the
    // metrics of Courier New.
    f.setFamilies(
        {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")});
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
  } else {
    f.setFamily(fromCp1252(name));
  }
  f.setPointSizeF(points > 0 ? points : 10);
  f.setBold(bold);
  // Positions on paper follow the font's design widths, as TextWidth
  // measures them.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  return f;
}

void QtPrinterSurface::fontChanged() {
  font_ = fontFor(fontName_, fontSize_, fontBold_);
  // Measured for this device, so it must be rebuilt whenever the name, size or weight changes.
  metrics_ = std::make_unique<QFontMetricsF>(font_, &device_);
}

void QtPrinterSurface::setFontName(const std::string& name) {
  fontName_ = name;
  fontChanged();
}

void QtPrinterSurface::setFontSize(double points) {
  fontSize_ = points;
  fontChanged();
}

void QtPrinterSurface::setFontBold(bool bold) {
  fontBold_ = bold;
  fontChanged();
}

double QtPrinterSurface::textWidth(const std::string& text) const {
  return metrics_->horizontalAdvance(fromCp1252(text)) / devicePerTwip_;
}

double QtPrinterSurface::textHeight(const std::string&) const { return metrics_->height() / devicePerTwip_; }

QPainter* QtPrinterSurface::job() {
  // The error is never cleared, so after one failed start no further output is tried.
  if (!jobError_.empty()) return nullptr;
  if (painter_.isActive()) {
    // The break waits for the next output, so the last EndDoc leaves no blank page at the end of
    // the document.
    if (pendingPage_) {
      pendingPage_ = false;
      device_.newPage();
      ++pages_;
    }
    return &painter_;
  }
  if (!painter_.begin(&device_)) {
    jobError_ = cannotStart_;
    return nullptr;
  }
  // The painter's begin brings the first page with it, so it is counted without newPage().
  ++pages_;
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
  return &painter_;
}

QPointF QtPrinterSurface::toDevice(double x, double y) const {
  return QPointF((x - scaleLeft()) * devicePerTwip_, (y - scaleTop()) * devicePerTwip_);
}

void QtPrinterSurface::newPage() {
  if (QPainter* p = job()) {
    (void)p;
    device_.newPage();
    ++pages_;
  }
  setCurrent(*this, 0, 0);
}

void QtPrinterSurface::endDoc() {
  if (!painter_.isActive()) return;
  if (jobs_ == Jobs::Separate)
    painter_.end();
  else
    pendingPage_ = true;
}

void QtPrinterSurface::paintLine(double x1, double y1, double x2, double y2) {
  QPainter* p = job();
  if (!p) return;
  QPen pen(toQColor(foreColor()), kLineWidthTwips * devicePerTwip_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p->setPen(pen);
  p->drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void QtPrinterSurface::paintCircle(double cx, double cy, double r) {
  QPainter* p = job();
  if (!p) return;
  p->setPen(QPen(toQColor(foreColor()), kLineWidthTwips * devicePerTwip_));
  if (fillStyle() == FillStyle::Solid)
    p->setBrush(toQColor(kBlack));
  else
    p->setBrush(Qt::NoBrush);
  const double rr = r * devicePerTwip_;
  p->drawEllipse(toDevice(cx, cy), rr, rr);
  p->setBrush(Qt::NoBrush);
}

void QtPrinterSurface::paintArc(double cx, double cy, double r, double a1, double a2) {
  QPainter* p = job();
  if (!p) return;
  double span = a2 - a1;
  if (span < 0) span += kFullTurn;  // through angle 0
  const QPointF c = toDevice(cx, cy);
  const double rr = r * devicePerTwip_;
  const QRectF box(c.x() - rr, c.y() - rr, 2 * rr, 2 * rr);
  // Counterclockwise as the page shows it, as QPainterPath counts angles.
  const double start = a1 * 180.0 / M_PI, sweep = span * 180.0 / M_PI;
  QPainterPath path;
  path.arcMoveTo(box, start);
  path.arcTo(box, start, sweep);
  p->setPen(QPen(toQColor(foreColor()), kLineWidthTwips * devicePerTwip_, Qt::SolidLine, Qt::RoundCap));
  p->setBrush(Qt::NoBrush);
  p->drawPath(path);
}

void QtPrinterSurface::paintText(double x, double y, const std::string& text) {
  QPainter* p = job();
  if (!p || text.empty()) return;
  p->setFont(font_);
  p->setPen(toQColor(foreColor()));
  const QPointF topLeft = toDevice(x, y);
  p->drawText(QPointF(topLeft.x(), topLeft.y() + metrics_->ascent()), fromCp1252(text));
}

}  // namespace quorvel

namespace quorvel {

void QtPrinterSurface::paintLabel(double cx, double cy, const std::string& text, double angle, double scale) {
  QPainter* p = job();
  if (!p || !(scale > 0)) return;
  const QString t = fromCp1252(text);
  const double w = metrics_->horizontalAdvance(t), h = metrics_->height();
  p->save();
  p->setFont(font_);
  p->setPen(toQColor(foreColor()));
  p->translate(toDevice(cx, cy));
  p->rotate(-angle);
  // Scaled by the painter, the text keeps the proportions it was measured by.
  p->scale(scale, scale);
  p->drawText(QPointF(-w / 2, -h / 2 + metrics_->ascent()), t);
  p->restore();
}

}  // namespace quorvel
