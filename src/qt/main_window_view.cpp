#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextDocument>

#include "app/plotter.h"
#include "qt/cp1252.h"
#include "qt/main_window.h"
#include "qt/map_widget.h"
#include "qt/message_dialogs.h"
#include "qt/sheet_window.h"
#include "qt/zoom_window.h"

namespace quorvel {

// --- MainView ---

void MainWindow::setTitle(const std::string& title) { setWindowTitle(fromCp1252(title)); }

std::string MainWindow::headerText() const {
  // The property description keeps the CR LF line breaks of the map file.
  // The blocks' raw text, not toPlainText(): that one turns a no-break space
  // (byte 160) into a blank, and the file would not keep what it held.
  // Asked for a few times a second: converted again only after a change.
  if (headerVersion_ == headerbox_->version()) return headerCache_;
  QString text = headerbox_->text();
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  headerCache_ = toCp1252(text);
  headerVersion_ = headerbox_->version();
  return headerCache_;
}

void MainWindow::setHeaderText(const std::string& text) {
  QString t = fromCp1252(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  if (headerText() != text) headerbox_->setText(t);
}

void MainWindow::setCommentbox(const std::string& text) { commentbox_->setText(fromCp1252(text)); }

void MainWindow::showScaleBox(const std::vector<std::string>& entries, int selected, const std::string& text) {
  const QSignalBlocker block(scalebox_);
  const QSignalBlocker blockEdit(scalebox_->lineEdit());
  QStringList items;
  for (const std::string& e : entries) items.push_back(fromCp1252(e));
  QStringList current;
  for (int i = 0; i < scalebox_->count(); ++i) current.push_back(scalebox_->itemText(i));
  if (current != items) {
    scalebox_->clear();
    scalebox_->addItems(items);
  }
  scalebox_->setCurrentIndex(selected);
  const QString t = fromCp1252(text);
  if (scalebox_->currentText() != t) scalebox_->setEditText(t);
}

void MainWindow::showUnit(int index) {
  if (QRadioButton* b = unitButton(index)) {
    const QSignalBlocker block(units_);
    b->setChecked(true);
  }
}

void MainWindow::showMenuFlags(const MenuModel& menus) {
  for (auto& [key, a] : actions_) {
    if (const MenuItem* item = menus.find(key.first, key.second)) {
      a->setVisible(item->visible);
      a->setEnabled(item->enabled);
      if (!item->isSeparator() && item->kind != MenuItem::Kind::Submenu) {
        const QString caption = fromCp1252(item->caption);
        if (a->text() != caption) a->setText(caption);
      }
      if (item->checkable) a->setChecked(item->checked);
    }
  }
}

void MainWindow::mapChanged() { map_->update(); }

void MainWindow::quit() {
  // The plotter's own work is settled; a sheet with unsaved work may still
  // keep the program.
  if (!sheetsMayClose()) return;
  quitting_ = true;
  close();
  if (quitHandler_) {
    quitHandler_();
  } else {
    QCoreApplication::quit();
  }
}

void MainWindow::showZoomWindow(const CourseList& list, const CourseTable& table) {
  if (!zoom_) {
    // The tests' scripted dialogs answer the zoom window's input boxes too.
    zoom_ = new ZoomWindow(list, table, ownDialogs_ ? nullptr : dialogs_, this);
    handKeyboardBackWhenHidden(zoom_);
  }
  zoom_->show();
  zoom_->raise();
  zoom_->activateWindow();
}

void MainWindow::setDocumentPlaces(const DocumentPlaces& places) {
  places_ = places;
  plotter_->setDocumentPlaces(places);
}

SheetWindow* MainWindow::makeSheetWindow() {
  // The tests' scripted dialogs answer the sheet windows' boxes too.
  auto* w = new SheetWindow(
      ownDialogs_ ? nullptr : dialogs_, ownFiles_ ? nullptr : files_,
      [this](const std::string& path) {
        bool opened = false;
        guarded([&] { opened = plotter_->openDescription(path); });
        raise();
        activateWindow();
        return opened;
      },
      places_.documentsDir, this);
  sheets_.push_back(w);
  return w;
}

std::vector<SheetWindow*> MainWindow::sheetWindows() const {
  std::vector<SheetWindow*> out;
  for (const QPointer<SheetWindow>& w : sheets_) {
    if (w && !w->isHidden()) out.push_back(w);
  }
  return out;
}

bool MainWindow::sheetsMayClose() {
  for (SheetWindow* w : sheetWindows()) {
    bool may = true;
    guarded([&] { may = w->controller().closeRequest(); });
    if (!may) return false;
  }
  return true;
}

void MainWindow::newSheet() {
  SheetWindow* w = makeSheetWindow();
  w->show();
  w->raise();
  w->activateWindow();
}

void MainWindow::openSheet() {
  SheetWindow* w = makeSheetWindow();
  bool opened = false;
  guarded([&] { opened = w->controller().open(); });
  if (!opened) {
    delete w;
    return;
  }
  w->show();
  w->raise();
  w->activateWindow();
}

void MainWindow::setAcresbox(const std::string& text) { acresbox_->setText(fromCp1252(text)); }

void MainWindow::setAutoscalebox(const std::string& text) { autoscalebox_->setText(fromCp1252(text)); }

std::string MainWindow::autoscaleboxText() const { return toCp1252(autoscalebox_->text()); }

}  // namespace quorvel
