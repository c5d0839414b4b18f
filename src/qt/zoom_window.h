// The zoom window "Zoom": the map box twice the screen's height inside a
// square window, two scroll bars that move it, the "&Redraw" button and menu
// entry, and a "&Close" button (Escape too: without a window manager the
// window has no frame to close it by). The buttons sit in a row of their own
// under the scroll bar, clear of the map. The wheel zooms about the pointer,
// a drag moves the map, a double-click shows it fitted again. It holds no
// rule of its own: set-up, layout and scrolling follow zoom_view.h, the
// commands go to ZoomView, and the picture is a raster surface like the main
// window's.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "render/zoom_view.h"

class QAction;
class QPushButton;
class QScrollBar;
class QWindow;

namespace quorvel {

class Dialogs;
class MapWidget;
class RasterSurface;

class ZoomWindow : public QMainWindow {
 public:
  // `list` and `table` are the main window's; `dialogs` null means Qt's
  // input boxes over this window.
  ZoomWindow(const CourseList& list, const CourseTable& table, Dialogs* dialogs, QWidget* parent);
  ~ZoomWindow() override;

  ZoomView& view() { return *view_; }
  RasterSurface& surface() { return *surface_; }
  MapWidget* mapBox() const { return map_; }
  QScrollBar* hScroll() const { return hScroll_; }
  QScrollBar* vScroll() const { return vScroll_; }
  QPushButton* redrawButton() const { return button_; }
  QPushButton* closeButton() const { return close_; }
  // The part of the window the map box shows through.
  QWidget* viewport() const { return viewport_; }
  QAction* redrawEntry() const { return menuEntry_; }
  const ZoomSetup& setup() const { return setup_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeControls();
  void scrolled();
  void onFocusWindowChanged(QWindow* now);
  void guarded(const std::function<void()>& work);
  // Drawn fitted, and scrolled so that the map is in the middle of the view.
  void showFitted();
  // Tells the view which part of the box is in sight.
  void tellViewCentre();

  std::unique_ptr<Dialogs> ownDialogs_;
  Dialogs* dialogs_ = nullptr;  // asks for the magnification
  std::unique_ptr<RasterSurface> surface_;
  std::unique_ptr<ZoomView> view_;
  ZoomSetup setup_;
  QWidget* client_ = nullptr;
  QWidget* viewport_ = nullptr;
  MapWidget* map_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QScrollBar* vScroll_ = nullptr;
  QPushButton* button_ = nullptr;
  QPushButton* close_ = nullptr;
  QAction* menuEntry_ = nullptr;
  // The focus went to one of this window's own dialogs and has not been
  // anywhere else since (a dialog's window is gone by the time the focus
  // comes back, so no pointer to it would do).
  bool ownDialogHadFocus_ = false;
};

}  // namespace quorvel
