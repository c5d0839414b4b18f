// The "Analyze Closure" dialog: a window beside the main window that shows
// the controller's ClosurePanel - the summary, the adjustment choice, the
// table of corners and courses, the suspects - with "Apply", "Undo", "Copy"
// and "Close". It decides nothing: every choice goes to the closure commands
// of the controller (app/closure_commands.h).
#pragma once

#include <QDialog>
#include <functional>

#include "app/closure_view.h"

class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace quorvel {

class ClosureCommands;

class ClosureDialog : public QDialog, public ClosureView {
 public:
  // `guarded` runs a command at the window's command boundary.
  ClosureDialog(ClosureCommands& commands, std::function<void(const std::function<void()>&)> guarded, QWidget* parent);

  // --- ClosureView ---
  void showClosure() override;
  bool closureShown() const override;
  void closureChanged() override;

  // --- for tests ---
  QLabel* summary() const { return summary_; }
  QTableWidget* table() const { return table_; }
  QListWidget* suspects() const { return suspects_; }
  QButtonGroup* methods() const { return methods_; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* undoButton() const { return undo_; }
  QPushButton* copyButton() const { return copy_; }

 private:
  void fill();
  void placeBesideTheWindow();
  void showButtons();
  // The index of the suspect chosen in the list; -1 for none.
  int chosenSuspect() const;

  ClosureCommands& commands_;
  std::function<void(const std::function<void()>&)> guarded_;
  QLabel* summary_ = nullptr;
  QButtonGroup* methods_ = nullptr;
  QTableWidget* table_ = nullptr;
  QListWidget* suspects_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* copy_ = nullptr;
  bool filling_ = false;
  bool placed_ = false;
};

}  // namespace quorvel
