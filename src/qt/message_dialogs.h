// The dialogs port on Qt's standard message and input boxes.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

namespace quorvel {

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  Answer messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
  void beep() override;

 private:
  QWidget* parent_;
};

// While a box is up it has the keyboard; when it closes, the window that had
// the keyboard before gets it back - or, when none of ours had it (a box
// shown as the program starts, before any window was active), the box's own
// window. A window manager would see to that, but without one nobody does,
// and the window's shortcuts and menu access keys would stay silent while its
// boxes still received the keys; the next key could go nowhere at all. Lives
// for as long as the box is shown.
// The same for a window of ours that stays open beside the main one (the zoom
// window, the closure analysis, the print options, the help): when it is
// hidden, the window it belongs to takes the keyboard back.
void handKeyboardBackWhenHidden(QWidget* window);

class KeyboardGoesBack {
 public:
  explicit KeyboardGoesBack(QWidget* owner = nullptr);
  ~KeyboardGoesBack();
  KeyboardGoesBack(const KeyboardGoesBack&) = delete;
  KeyboardGoesBack& operator=(const KeyboardGoesBack&) = delete;

 private:
  QPointer<QWidget> window_;
};

}  // namespace quorvel
