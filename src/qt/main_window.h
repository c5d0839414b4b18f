// The main window "Quorvel Deed Plotter": toolbar, entry rows, property
// description, scale box, unit buttons, result line, AutoScale label, map box
// and hint line, with the menu bar. It holds no rule of its own: events go to
// the Plotter controller, and the window shows what the controller sets
// through MainView (and the entry grid through EntryView).
//
// Controls are placed from the window layout at 15 twips a logical pixel. The
// window may grow beyond its designed size: the map box takes the extra room
// (the property description box the extra height on its side) and the map is
// fitted to the box's real size.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/documents.h"
#include "app/main_view.h"
#include "app/sheet_host.h"
#include "io/settings.h"
#include "qt/header_box.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quorvel {

namespace test {
class MainWindowPeer;
}

class Clipboard;
class ClosureDialog;
class Dialogs;
class FileDialogs;
class UserSettingsFile;
class QtDeedTextDialogs;
class SvgPictureWriter;
class QtDesktop;
class ZoomWindow;
class EntryGrid;
class MapWidget;
class Plotter;
class QtMapBox;
class QtPrintHost;
class RasterSurface;
class SheetWindow;
class ShortcutRouter;

class MainWindow : public QMainWindow, public MainView, public SheetHost {
 public:
  // `dialogs`, `clipboard` and `files` default to Qt's message boxes, the
  // system clipboard and Qt's file dialogs; tests hand in their own. The
  // document commands use the program's folder, the user's documents folder
  // and the user's data folder (XDG_DATA_HOME) of this process.
  MainWindow(const SettingsFile& settings, MeasurementSystem measurement, Dialogs* dialogs = nullptr,
             Clipboard* clipboard = nullptr, FileDialogs* files = nullptr);
  ~MainWindow() override;

  // What quit() does once the window is closed; by default the application
  // leaves its event loop.
  void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

  // Once the window is shown: offers back the work of a run that did not end
  // normally, then opens the file named on the command line (a native path;
  // empty for none): a sheet (.qsheet) in a sheet window, anything else in
  // the plotter.
  void startDocuments(const std::string& file);
  // Opens a .map file dropped on the window (after the save question).
  void openDropped(const std::string& file);

  // --- MainView ---
  void setTitle(const std::string& title) override;
  std::string headerText() const override;
  void setHeaderText(const std::string& text) override;
  void setCommentbox(const std::string& text) override;
  void showScaleBox(const std::vector<std::string>& entries, int selected, const std::string& text) override;
  void showUnit(int index) override;
  void showMenuFlags(const MenuModel& menus) override;
  void mapChanged() override;
  void quit() override;
  void showZoomWindow(const CourseList& list, const CourseTable& table) override;
  void setAcresbox(const std::string& text) override;
  void setAutoscalebox(const std::string& text) override;
  std::string autoscaleboxText() const override;

  // --- SheetHost: the sheet windows beside this one ---
  void newSheet() override;
  void openSheet() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The tests reach the controls and the controller through it.
  friend class test::MainWindowPeer;

  // Where the document commands read and write.
  void setDocumentPlaces(const DocumentPlaces& places);
  // The sheet windows open now.
  std::vector<SheetWindow*> sheetWindows() const;
  QRadioButton* unitButton(int index) const;
  void buildControls(QWidget* client);
  void buildMenus();
  void addMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
  // Places the controls for a client area of `size` logical pixels.
  void layoutClient(const QSize& size);
  // Runs a command at the command boundary: anything unexpected is shown,
  // never let out into the event loop.
  void guarded(const std::function<void()>& command);
  void idle();
  SheetWindow* makeSheetWindow();
  // The save question of every open sheet; true when all of them may close.
  bool sheetsMayClose();

  std::unique_ptr<Dialogs> ownDialogs_;
  std::unique_ptr<Clipboard> ownClipboard_;
  std::unique_ptr<FileDialogs> ownFiles_;
  FileDialogs* files_ = nullptr;
  std::vector<QPointer<SheetWindow>> sheets_;
  std::unique_ptr<QtDesktop> desktop_;
  std::unique_ptr<QtDeedTextDialogs> deedText_;
  std::unique_ptr<class QtLongWork> longWork_;
  Dialogs* dialogs_ = nullptr;
  Clipboard* clipboard_ = nullptr;
  std::unique_ptr<RasterSurface> surface_;
  std::unique_ptr<QtPrintHost> printHost_;
  std::unique_ptr<QtMapBox> mapBox_;
  // The user's choices, in the user's configuration directory.
  std::unique_ptr<UserSettingsFile> userSettings_;
  std::unique_ptr<SvgPictureWriter> pictures_;  // the export's SVG
  std::unique_ptr<Plotter> plotter_;
  DocumentPlaces places_;
  ShortcutRouter* router_ = nullptr;

  ClosureDialog* closure_ = nullptr;
  QWidget* client_ = nullptr;
  EntryGrid* grid_ = nullptr;
  MapWidget* map_ = nullptr;
  HeaderBox* headerbox_ = nullptr;
  mutable std::string headerCache_;
  mutable qint64 headerVersion_ = -1;
  QLabel* propertyLabel_ = nullptr;
  QLabel* scaleLabel_ = nullptr;
  QComboBox* scalebox_ = nullptr;
  QLineEdit* acresbox_ = nullptr;
  QLabel* autoscalebox_ = nullptr;
  QLabel* commentbox_ = nullptr;
  QLineEdit* utility_ = nullptr;
  QButtonGroup* units_ = nullptr;
  std::vector<QRadioButton*> unitButtons_;
  std::vector<QPushButton*> toolbar_;
  std::map<std::pair<std::string, int>, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::function<void()> quitHandler_;
  // The steady clock of the document's idle work (title, recovery copy).
  QElapsedTimer clock_;
  QTimer* idleTimer_ = nullptr;
  ZoomWindow* zoom_ = nullptr;  // a child of the window, hidden when closed
  bool quitting_ = false;
  // The scale box's line edit is finishing an edit (see the activated handler).
  bool scaleEditFinishing_ = false;
};

}  // namespace quorvel
