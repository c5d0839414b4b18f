// A sheet window: the descriptions of a sheet of adjoining deeds drawn
// together on a canvas, the list of its descriptions with Add, Remove and
// Open in Plotter, and the report panel (overlaps, gaps, common lines and
// problems). It decides nothing: the canvas forwards its events and paints
// the controller's scene (app/sheet_controller.h, sheet/sheet_editor.h), the
// lists show the controller's texts and hand back what is chosen.
#pragma once

#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/sheet_controller.h"
#include "app/sheet_view.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

namespace quorvel {

class Dialogs;
class FileDialogs;

// The canvas: paints the scene, forwards the pointer, the wheel and the
// keys.
class SheetCanvas : public QWidget {
 public:
  SheetCanvas(SheetController& controller, std::function<void(const std::function<void()>&)> guarded, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  SheetController& controller_;
  std::function<void(const std::function<void()>&)> guarded_;
  bool pressed_ = false;
};

class SheetWindow : public QMainWindow, public SheetView {
 public:
  // `dialogs` and `files` null: Qt's boxes and file dialogs over this
  // window. `openInPlotter` opens a description's file in the main window.
  SheetWindow(Dialogs* dialogs, FileDialogs* files, std::function<bool(const std::string&)> openInPlotter,
              const std::string& documentsDir, QWidget* parent);
  ~SheetWindow() override;

  SheetController& controller() { return *controller_; }

  // --- SheetView ---
  void setSheetTitle(const std::string& title) override;
  void sheetChanged() override;
  void canvasChanged() override;
  void closeSheet() override;

  // --- for tests ---
  SheetCanvas* canvas() const { return canvas_; }
  QListWidget* descriptionList() const { return descriptions_; }
  QListWidget* overlapList() const { return overlaps_; }
  QListWidget* gapList() const { return gaps_; }
  QListWidget* commonLineList() const { return commonLines_; }
  QListWidget* problemList() const { return problems_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildPanels();
  void guarded(const std::function<void()>& command);

  std::unique_ptr<Dialogs> ownDialogs_;
  std::unique_ptr<FileDialogs> ownFiles_;
  Dialogs* dialogs_ = nullptr;
  std::unique_ptr<SheetController> controller_;
  SheetCanvas* canvas_ = nullptr;
  QListWidget* descriptions_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* openInPlotter_ = nullptr;
  QListWidget* overlaps_ = nullptr;
  QListWidget* gaps_ = nullptr;
  QListWidget* commonLines_ = nullptr;
  QListWidget* problems_ = nullptr;
  QLabel* failure_ = nullptr;
  QAction* undo_ = nullptr;
  bool filling_ = false;
  bool closing_ = false;
};

}  // namespace quorvel
