// The print options dialog "Print Options": five check boxes, "&OK" and
// "&Cancel", opened without blocking the main window and centred on the
// screen. What the boxes mean and what the buttons store is PrintOptionsForm's;
// the dialog only shows it.
#pragma once

#include <QDialog>
#include <array>

#include "output/print_options.h"

class QCheckBox;
class QPushButton;

namespace quorvel {

class PrintOptionsDialog : public QDialog {
 public:
  // A dialog built afresh from the design and the current `options`, which
  // "&OK" writes back to; it deletes itself when closed.
  PrintOptionsDialog(PrintOptions& options, QWidget* parent);

  QCheckBox* box(int index) const { return boxes_[static_cast<size_t>(index)]; }
  QPushButton* button(int index) const { return buttons_[static_cast<size_t>(index)]; }

 private:
  void okButton(int index);

  PrintOptions& options_;
  PrintOptionsForm form_;
  std::array<QCheckBox*, kPrintOptionBoxes> boxes_{};
  std::array<QPushButton*, 2> buttons_{};
};

}  // namespace quorvel
