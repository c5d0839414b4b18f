// The dialogs port: every message, question and input the program shows goes
// through it, so the rules that decide them can be tested without a window.
// Interface only: the adapters and the fakes implement it.
#pragma once

#include <string>

#include "core/notices.h"

namespace quorvel {

// The program's title, shown by every message box that has none of its own.
inline constexpr const char* kProgramTitle = "Quorvel";

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
enum class Icon { None, Exclamation, Question, Critical, Information };
enum class Answer { OK, Cancel, Yes, No };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message box; an empty title shows kProgramTitle. Returns the button
  // pressed (closing the box counts as Cancel, or as No when there is no
  // Cancel button, or OK for a lone OK button).
  virtual Answer messageBox(const std::string& text, Buttons buttons = Buttons::OK, Icon icon = Icon::Exclamation,
                            const std::string& title = "") = 0;

  // An input box; returns the text typed, "" when cancelled.
  virtual std::string inputBox(const std::string& prompt, const std::string& title = "",
                               const std::string& defaultText = "") = 0;

  virtual void beep() = 0;

  // Shorthands for the two questions the program asks most.
  bool askYesNo(const std::string& text, Icon icon = Icon::Exclamation) {
    return messageBox(text, Buttons::YesNo, icon) == Answer::Yes;
  }
  bool askOkCancel(const std::string& text, Icon icon = Icon::Question) {
    return messageBox(text, Buttons::OKCancel, icon) == Answer::OK;
  }

  // What an operation of the core, the renderer or the calculators handed
  // back: each notice as a message box with the OK button, in order.
  void show(const Notices& notices) {
    for (const Notice& n : notices)
      messageBox(n.text, Buttons::OK, n.icon == Notice::Icon::None ? Icon::None : Icon::Exclamation);
  }
};

}  // namespace quorvel
