// The map box widget hands its wheel, drags and double-clicks to the view's
// handlers, and its tooltips come from the controller.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "qt/map_widget.h"
#include "qt/raster_surface.h"

namespace quorvel {
namespace {

TEST(MapWidget, ForwardsWheelDragAndDoubleClick) {
  RasterSurface surface(4095, 4095);
  MapWidget map(surface);
  // 4095 twips at 15 to a pixel make 273, so the widget is exactly as large as the surface's
  // picture.
  map.resize(273, 273);
  std::vector<std::string> got;
  // The handlers append to one list, so the final comparison checks the order of the calls as well
  // as their arguments.
  map.setViewHandlers({[&](QPointF at, double notches) {
                         got.push_back("wheel " + std::to_string(static_cast<int>(at.x())) + "," +
                                       std::to_string(static_cast<int>(at.y())) + " " + std::to_string(notches));
                       },
                       [&](double dx, double dy) {
                         got.push_back("drag " + std::to_string(static_cast<int>(dx)) + "," +
                                       std::to_string(static_cast<int>(dy)));
                       },
                       [&] { got.push_back("double"); }});

  // Qt counts the wheel in eighths of a degree, 120 to an ordinary notch, so an angle delta of 240
  // must arrive as 2 notches.
  QWheelEvent wheel(QPointF(40, 50), map.mapToGlobal(QPointF(40, 50)), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&map, &wheel);

  auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, map.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&map, &e);
  };
  mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  // Each drag step is measured from the previous mouse position, not from the press: (10,10) to
  // (15,8) gives 5,-2, and the next move to (25,8) gives 10,0 rather than 15,-2.
  mouse(QEvent::MouseMove, {15, 8}, Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, {25, 8}, Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {25, 8}, Qt::LeftButton, Qt::NoButton);
  mouse(QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::NoButton);  // no button: no drag
  mouse(QEvent::MouseButtonDblClick, {25, 8}, Qt::LeftButton, Qt::LeftButton);

  EXPECT_EQ(got, (std::vector<std::string>{"wheel 40,50 2.000000", "drag 5,-2", "drag 10,0", "double"}));
}

}  // namespace
}  // namespace quorvel
