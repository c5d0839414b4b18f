// The window's real message boxes, answered as a user answers them: the box
// is shown and runs its own modal loop, and a button of it is clicked.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>

#include "qt/message_dialogs.h"

namespace quorvel::test {

// Qt's message boxes, with the beep counted instead of sounded.
class RealMessageBoxes : public QtDialogs {
 public:
  explicit RealMessageBoxes(QWidget* parent = nullptr) : QtDialogs(parent) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerShownBox(); });
    timer_.start();
  }

  // The next message box shown gets `button` clicked.
  void answerNext(QMessageBox::StandardButton button) { answers_.push_back(button); }
  bool allAnswered() const { return answers_.empty(); }

  void beep() override { ++beeps; }

  int beeps = 0;
  QStringList texts;       // every box answered, in order
  QStringList unexpected;  // boxes shown with no answer waiting: closed at once

 private:
  void answerShownBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (answers_.empty()) {
      unexpected << box->text();
      box->reject();
      return;
    }
    QAbstractButton* button = box->button(answers_.front());
    if (!button) return;
    answers_.pop_front();
    texts << box->text();
    QTest::mouseClick(button, Qt::LeftButton);
  }

  QTimer timer_;
  std::deque<QMessageBox::StandardButton> answers_;
};

}  // namespace quorvel::test
