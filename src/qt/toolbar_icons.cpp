#include "qt/toolbar_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QtMath>
#include <cmath>

namespace quorvel {

namespace {

// The pictures are designed on a 24-unit grid and painted afresh at each
// pixel size. Straight strokes sit on whole units with even widths, so they
// cover whole pixels at 1x and 2x alike.
constexpr double kGrid = 24.0;

const QColor kInk(0, 0, 128);  // the map's dark blue
const QColor kGrey(96, 96, 112);
const QColor kRed(200, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kShade(150, 205, 150);  // the shaded parcel
const QColor kBody(200, 200, 208);   // the printer's case

// The parcel the three map pictures share: four corners and the corner the
// traverse ends on.
const QPointF kParcel[] = {{4, 19}, {6, 6}, {14, 3}, {21, 10}, {17, 20}};

QPen pen(const QColor& c, double width) {
  QPen p(c, width);
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  return p;
}

void drawCross(QPainter& p, QPointF centre, double half, double width) {
  p.setPen(pen(kRed, width));
  p.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
  p.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
}

void drawRedraw(QPainter& p) {
  // Most of a circle, clockwise, its arrowhead at the top right.
  const QRectF ring(5, 5, 14, 14);
  const double start = -25, sweep = -290;  // degrees, counter-clockwise positive
  QPainterPath arc;
  arc.arcMoveTo(ring, start);
  arc.arcTo(ring, start, sweep);
  p.setPen(pen(kInk, 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);

  // The head's base straddles the arc's end; its tip points along the
  // clockwise travel, which on a y-down screen is (sin a, cos a) at angle a.
  const double end = qDegreesToRadians(start + sweep);
  const QPointF base = arc.currentPosition();
  const QPointF along(std::sin(end), std::cos(end));
  const QPointF across(along.y(), -along.x());
  QPolygonF head;
  head << base + along * 3.5 << base + across * 3.5 << base - across * 3.5;
  p.setPen(pen(kInk, 1));
  p.setBrush(kInk);
  p.drawPolygon(head);
}

void drawRow(QPainter& p, const QRectF& row) {
  p.setPen(pen(kGrey, 1));
  p.setBrush(kPaper);
  p.drawRect(row);
  p.setPen(pen(kInk, 2));
  const double y = row.center().y();
  p.drawLine(QPointF(row.left() + 3, y), QPointF(row.left() + row.width() * 0.45, y));
}

void drawClearLine(QPainter& p) {
  drawRow(p, QRectF(2.5, 8.5, 19, 7));
  drawCross(p, QPointF(17, 12), 2.5, 2);
}

void drawClearAll(QPainter& p) {
  for (int i = 0; i < 3; ++i) drawRow(p, QRectF(2.5, 3.5 + 6 * i, 19, 6));
  drawCross(p, QPointF(12, 12), 7, 2.5);
}

void drawPrint(QPainter& p) {
  p.setPen(pen(kGrey, 1));
  p.setBrush(kPaper);
  p.drawRect(QRectF(7.5, 2.5, 9, 7));  // paper waiting at the top
  p.setBrush(kBody);
  p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 1.5, 1.5);
  p.setBrush(kPaper);
  p.drawRect(QRectF(6.5, 14.5, 11, 7));  // the printed sheet
  p.setPen(pen(kInk, 1));
  p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
  p.drawLine(QPointF(8.5, 19), QPointF(13.5, 19));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 160, 0));
  p.drawEllipse(QPointF(18.5, 11.5), 1, 1);
}

void drawArea(QPainter& p) {
  p.setPen(pen(kInk, 1.5));
  p.setBrush(kShade);
  p.drawPolygon(kParcel, 5);
}

void drawPerimeter(QPainter& p) {
  p.setPen(pen(kInk, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(kParcel, 5);
}

void drawGap(QPainter& p) {
  // The traverse stops short of where it began; a red x marks its end as the
  // map does.
  p.setPen(pen(kInk, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(kParcel, 5);
  drawCross(p, kParcel[4], 2, 1.75);
}

using Painter = void (*)(QPainter&);
const Painter kPainters[] = {drawRedraw, drawClearLine, drawClearAll, drawPrint, drawArea, drawPerimeter, drawGap};
constexpr int kButtons = static_cast<int>(sizeof kPainters / sizeof kPainters[0]);

QPixmap paint(int index, int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(pixels / kGrid, pixels / kGrid);
  kPainters[index](p);
  p.end();
  return QPixmap::fromImage(image);
}

}  // namespace

QString toolbarThemeIconName(int index) {
  switch (index) {
    case 0:
      return QStringLiteral("view-refresh");
    case 1:
      return QStringLiteral("edit-clear");
    case 2:
      return QStringLiteral("edit-clear-all");
    case 3:
      return QStringLiteral("document-print");
    default:
      return QString();  // no theme names a parcel's area, perimeter or gap
  }
}

QIcon fallbackToolbarIcon(int index) {
  if (index < 0 || index >= kButtons) return QIcon();
  QIcon icon;
  icon.addPixmap(paint(index, kToolbarIconSize));
  icon.addPixmap(paint(index, 2 * kToolbarIconSize));
  return icon;
}

QIcon toolbarIcon(int index) {
  const QString name = toolbarThemeIconName(index);
  if (!name.isEmpty() && QIcon::hasThemeIcon(name)) {
    QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull()) return themed;
  }
  return fallbackToolbarIcon(index);
}

}  // namespace quorvel
