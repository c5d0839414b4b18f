#include "qt/map_widget.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "qt/raster_surface.h"

namespace quorvel {

MapWidget::MapWidget(RasterSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
  setObjectName(QStringLiteral("minmap"));
  // The picture covers the whole box; nothing underneath needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool MapWidget::fitSurface() {
  bool changed = false;
  const qreal dpr = devicePixelRatioF();
  if (std::abs(surface_.devicePixelRatio() - dpr) > 1e-9) {
    surface_.setDevicePixelRatio(dpr);
    changed = true;
  }
  // A box with no width or height leaves the surface at its last size. At 15 twips a pixel, a box
  // of 400 by 300 asks for 6000 by 4500.
  if (surface_.logicalSize() != size() && width() > 0 && height() > 0) {
    surface_.resize(width() * kTwipsPerPixel, height() * kTwipsPerPixel);
    changed = true;
  }
  return changed;
}

void MapWidget::scheduleRefit() {
  if (refitPending_) return;
  refitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the handler runs, so a size change made by the handler can schedule another
    // refit.
    refitPending_ = false;
    if (refit_) refit_();
    update();
  });
}

void MapWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fitSurface()) scheduleRefit();
}

bool MapWidget::event(QEvent* event) {
  // Moving to a screen of another pixel ratio: the picture is redrawn sharp
  // for it rather than scaled.
  if (event->type() == QEvent::ScreenChangeInternal) {
    if (fitSurface()) scheduleRefit();
  }
  if (event->type() == QEvent::ToolTip && toolTip_) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = toolTip_(help->pos());
    if (text.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    // Handled even without text, so QWidget does not put up a tooltip of its own.
    return true;
  }
  return QWidget::event(event);
}

void MapWidget::wheelEvent(QWheelEvent* event) {
  // 120 eighths of a degree make the wheel's usual notch; touchpads send
  // fractions of one.
  const double notches = event->angleDelta().y() / 120.0;
  // A delta of 60 gives 0.5 notches and -240 gives -2; purely sideways scrolling gives 0 and is
  // passed on.
  if (notches == 0 || !view_.wheel) {
    QWidget::wheelEvent(event);
    return;
  }
  view_.wheel(event->position(), notches);
  event->accept();
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && view_.drag) {
    dragging_ = true;
    // On the screen, not the box: a box that moves with the drag (the zoom
    // window's) would take back half of every step.
    dragFrom_ = event->globalPosition();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void MapWidget::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && (event->buttons() & Qt::LeftButton)) {
    const QPointF d = event->globalPosition() - dragFrom_;
    dragFrom_ = event->globalPosition();
    if (d != QPointF()) view_.drag(d.x(), d.y());
    event->accept();
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && event->button() == Qt::LeftButton) {
    dragging_ = false;
    unsetCursor();
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void MapWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && view_.doubleClick) {
    view_.doubleClick();
    event->accept();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void paintMapBox(QPainter& p, const QImage& picture, const QSize& size) {
  p.drawImage(QPointF(0, 0), picture);
  // Four filled strips rather than a stroked rectangle: filling is the
  // painter's fast path.
  const QColor border(128, 128, 128);
  const int w = size.width(), h = size.height();
  p.fillRect(0, 0, w, 1, border);
  p.fillRect(0, h - 1, w, 1, border);
  p.fillRect(0, 0, 1, h, border);
  p.fillRect(w - 1, 0, 1, h, border);
}

void MapWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintMapBox(p, surface_.image(), size());
}

}  // namespace quorvel
