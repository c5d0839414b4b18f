// The legal description dialog: the description's text on the left, its calls
// as a table on the right, the unit, "&Open...", "&Insert" and "Cancel". What
// it shows, marks and inserts is the DeedTextForm's; the dialog forwards every
// edit, selection and button to it and to the controller's actions.
#pragma once

#include <QColor>
#include <QDialog>

#include "app/deed_text_dialogs.h"

class QComboBox;
class QScrollArea;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace quorvel {

class DeedTextDialog : public QDialog {
 public:
  DeedTextDialog(DeedTextForm& form, const DeedTextActions& actions, QWidget* parent);

  QPlainTextEdit* textBox() const { return text_; }
  QTableWidget* callTable() const { return table_; }
  QComboBox* unitBox() const { return unit_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* insertButton() const { return insert_; }
  QLabel* summary() const { return summary_; }
  // With a scanned deed: the page beside the text, and the page chooser of a
  // deed of several pages.
  class ScanPageView* pageView() const {
    return pageView_;
  }
  QComboBox* pageBox() const { return pageBox_; }

  // The marks' colours: uncertain calls, unread passages.
  static QColor uncertainColour();
  static QColor unreadColour();

 private:
  void textEdited(int position, int removed, int added);
  QWidget* makePagePane(QWidget* parent);
  void showSelectedWords();
  void showForm();
  void showMarks();
  void lineSelected();
  void cursorMoved();
  void openFile();
  void insertRows();
  int selectedLine() const;

  DeedTextForm& form_;
  DeedTextActions actions_;
  QPlainTextEdit* text_ = nullptr;
  QTableWidget* table_ = nullptr;
  QComboBox* unit_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* insert_ = nullptr;
  QLabel* summary_ = nullptr;
  class ScanPageView* pageView_ = nullptr;
  QScrollArea* pageScroll_ = nullptr;
  QComboBox* pageBox_ = nullptr;
  // The dialog itself is moving the cursor or the selection: no echo.
  bool updating_ = false;
};

// The port on the dialog above, shown modal over `parent`.
class QtDeedTextDialogs : public DeedTextDialogs {
 public:
  explicit QtDeedTextDialogs(QWidget* parent) : parent_(parent) {}
  void showDeedText(DeedTextForm& form, const DeedTextActions& actions) override;

 private:
  QWidget* parent_;
};

}  // namespace quorvel
