// The dialogs port on Qt's standard message and input boxes.
#pragma once

#include "platform/dialogs.h"

class QWidget;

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

}  // namespace quorvel
