// A dialogs port that answers from a script and fails the test on any message,
// question or input box the test did not announce.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace quorvel::test {

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string text;
    Buttons buttons;
    Icon icon;
    std::string title;
  };

  ~ScriptedDialogs() override;

  // The next message box must show `text`; it is answered with `answer`.
  void expectMessage(const std::string& text, Answer answer = Answer::OK);
  // The next input box must show `prompt`; it is answered with `answer`.
  void expectInput(const std::string& prompt, const std::string& answer);
  // Every message box is accepted and answered with `answer` (for runs that
  // only look at what was shown).
  void answerAll(Answer answer) {
    answerAll_ = true;
    allAnswer_ = answer;
  }

  Answer messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
  void beep() override { ++beeps; }

  std::vector<Shown> shown;                // every message box, in order
  std::vector<std::string> inputs;         // every input box prompt, in order
  std::vector<std::string> inputTitles;    // and its title
  std::vector<std::string> inputDefaults;  // and the answer it offered
  int beeps = 0;
  bool allConsumed() const { return messages_.empty() && inputAnswers_.empty(); }

 private:
  struct Expected {
    std::string text;
    Answer answer;
  };
  std::deque<Expected> messages_;
  std::deque<Expected> inputAnswers_;
  std::deque<std::string> inputAnswerTexts_;
  bool answerAll_ = false;
  Answer allAnswer_ = Answer::OK;
};

}  // namespace quorvel::test
