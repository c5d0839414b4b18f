// What the tests reach inside the main window: its controls, its ports and
// its controller. The window itself hands none of them out.
// Interface only: a peer of MainWindow (a friend of the class).
#pragma once

#include <string>
#include <vector>

#include "app/plotter.h"
#include "qt/main_window.h"
#include "support/plotter_peer.h"

namespace quorvel::test {

class MainWindowPeer {
 public:
  explicit MainWindowPeer(MainWindow& window) : w_(window) {}

  Plotter& plotter() const { return *w_.plotter_; }
  // The controller's parts (plotter_peer.h).
  PlotterPeer controller() const { return PlotterPeer(*w_.plotter_); }
  // Where the document commands read and write.
  void setDocumentPlaces(const DocumentPlaces& places) const { w_.setDocumentPlaces(places); }

  EntryGrid& grid() const { return *w_.grid_; }
  RasterSurface& surface() const { return *w_.surface_; }
  // The print dialog, printer and print options dialog of the window.
  QtPrintHost& printHost() const { return *w_.printHost_; }
  MapWidget* mapWidget() const { return w_.map_; }
  QtDesktop& desktop() const { return *w_.desktop_; }
  // The zoom window once "&Magnify" made it; null before.
  ZoomWindow* zoomWindow() const { return w_.zoom_; }
  // The "Analyze Closure" dialog (hidden until the Map menu opens it).
  ClosureDialog* closureDialog() const { return w_.closure_; }
  // The sheet windows open now.
  std::vector<SheetWindow*> sheetWindows() const { return w_.sheetWindows(); }

  QPlainTextEdit* headerbox() const { return w_.headerbox_; }
  QComboBox* scalebox() const { return w_.scalebox_; }
  QLineEdit* acresbox() const { return w_.acresbox_; }
  QLabel* autoscalebox() const { return w_.autoscalebox_; }
  QLabel* commentbox() const { return w_.commentbox_; }
  QLineEdit* utility() const { return w_.utility_; }
  QRadioButton* unitButton(int index) const { return w_.unitButton(index); }
  QPushButton* toolbarButton(int index) const {
    return index >= 0 && index < static_cast<int>(w_.toolbar_.size()) ? w_.toolbar_[static_cast<size_t>(index)]
                                                                      : nullptr;
  }
  // The action of a menu entry; null when there is none.
  QAction* action(const std::string& name, int index = -1) const {
    const auto it = w_.actions_.find({name, index});
    return it == w_.actions_.end() ? nullptr : it->second;
  }
  QMenu* menu(const std::string& name) const {
    const auto it = w_.menus_.find(name);
    return it == w_.menus_.end() ? nullptr : it->second;
  }

 private:
  MainWindow& w_;
};

inline MainWindowPeer peer(MainWindow& window) { return MainWindowPeer(window); }

}  // namespace quorvel::test
