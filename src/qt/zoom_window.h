// The zoom window "Zoom": the map box twice the screen's height inside a
// square window, two scroll bars that move it, the "&Redraw" button and menu
// entry. It holds no rule of its own: set-up, layout and scrolling follow
// zoom_view.h, the commands go to ZoomView, and the picture is a raster
// surface like the main window's.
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
  QAction* redrawEntry() const { return menuEntry_; }
  const ZoomSetup& setup() const { return setup_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeControls();
  void scrolled();
  void onFocusWindowChanged(QWindow* now);
  void guarded(const std::function<void()>& command);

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
  QAction* menuEntry_ = nullptr;
  // The focus went to one of this window's own dialogs and has not been
  // anywhere else since (a dialog's window is gone by the time the focus
  // comes back, so no pointer to it would do).
  bool ownDialogHadFocus_ = false;
};

}  // namespace quorvel
