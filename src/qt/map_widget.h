// The map box `minmap` on screen: shows the picture of its raster surface and
// keeps the surface as large as the box, at the screen's pixel ratio.
#pragma once

#include <QWidget>
#include <functional>

class QImage;
class QPainter;

namespace quorvel {

class RasterSurface;

// What the map box shows: the picture, and the box's grey border over its
// outermost pixels, on a box of `size` logical pixels.
void paintMapBox(QPainter& p, const QImage& picture, const QSize& size);

class MapWidget : public QWidget {
 public:
  MapWidget(RasterSurface& surface, QWidget* parent = nullptr);

  // Called (from the event loop, once per burst of changes) after the box
  // changed size or pixel ratio: the surface then holds a blank picture of the
  // new size, and the map wants drawing again.
  void setRefitHandler(std::function<void()> handler) { refit_ = std::move(handler); }
  // The tooltip at a point of the box (logical pixels from its top-left
  // corner): "" shows none.
  void setToolTipHandler(std::function<QString(QPointF)> handler) { toolTip_ = std::move(handler); }
  // Zoom and pan: the wheel turned by notches (positive away from the user)
  // at a point, a drag with the left button by (dx, dy) logical pixels, a
  // double-click.
  struct ViewHandlers {
    std::function<void(QPointF at, double notches)> wheel;
    std::function<void(double dx, double dy)> drag;
    std::function<void()> doubleClick;
  };
  void setViewHandlers(ViewHandlers handlers) { view_ = std::move(handlers); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Brings the surface to the box's size and pixel ratio; true when it changed.
  bool fitSurface();
  void scheduleRefit();

  RasterSurface& surface_;
  std::function<void()> refit_;
  std::function<QString(QPointF)> toolTip_;
  ViewHandlers view_;
  bool dragging_ = false;
  QPointF dragFrom_;
  bool refitPending_ = false;
};

}  // namespace quorvel
