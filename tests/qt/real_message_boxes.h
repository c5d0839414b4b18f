// The window's real message boxes, answered as a user answers them: the box
// is shown and runs its own modal loop, and a button of it is clicked.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "qt/message_dialogs.h"

namespace quorvel::test {

// Qt's message boxes, with the beep counted instead of sounded.
class RealMessageBoxes : public Dialogs {
 public:
  RealMessageBoxes() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answerShownBox(); });
    timer_.start();
  }

  // The boxes belong to `window` from now on, as the window's own boxes do.
  void showOver(QWidget* window) { boxes_ = std::make_unique<QtDialogs>(window); }

  Answer messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override {
    return boxes_->messageBox(text, buttons, icon, title);
  }
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
    return boxes_->inputBox(prompt, title, defaultText);
  }

  // The next message box shown gets `button` clicked.
  void answerNext(QMessageBox::StandardButton button) { answers_.push_back(button); }
  // How a button is pressed; by default a mouse click on it.
  using Press = std::function<void(QMessageBox& box, QAbstractButton& button)>;
  void pressWith(Press press) { press_ = std::move(press); }
  bool allAnswered() const { return answers_.empty(); }

  void beep() override { ++beeps; }

  int beeps = 0;
  QStringList texts;       // every box answered, in order
  QStringList unexpected;  // boxes shown with no answer waiting: closed at once

 private:
  void answerShownBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || answering_) return;
    if (answers_.empty()) {
      unexpected << box->text();
      box->reject();
      return;
    }
    QAbstractButton* button = box->button(answers_.front());
    if (!button) return;
    answers_.pop_front();
    texts << box->text();
    answering_ = true;
    if (press_) {
      press_(*box, *button);
    } else {
      QTest::mouseClick(button, Qt::LeftButton);
    }
    answering_ = false;
  }

  std::unique_ptr<QtDialogs> boxes_ = std::make_unique<QtDialogs>();
  QTimer timer_;
  std::deque<QMessageBox::StandardButton> answers_;
  Press press_;
  bool answering_ = false;
};

}  // namespace quorvel::test
