/*
 * Plays message boxes and input boxes from two separate queues, each in the order the test
 * announced them. Each call is logged before it is checked, and whatever is still queued at
 * destruction fails the test.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace quorvel::test {

ScriptedDialogs::~ScriptedDialogs() {
  for (const auto& m : messages_) ADD_FAILURE() << "expected message never shown: \"" << m.text << "\"";
  for (const auto& m : inputAnswers_) ADD_FAILURE() << "expected input box never shown: \"" << m.text << "\"";
}

void ScriptedDialogs::expectMessage(const std::string& text, Answer answer) { messages_.push_back({text, answer}); }

void ScriptedDialogs::expectInput(const std::string& prompt, const std::string& answer) {
  // Prompt and answer go into parallel queues, which must be pushed and popped together to stay
  // matched.
  inputAnswers_.push_back({prompt, Answer::OK});
  inputAnswerTexts_.push_back(answer);
}

Answer ScriptedDialogs::messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
  shown.push_back({text, buttons, icon, title});
  // This comes before the queue is looked at, so messages announced earlier stay there and are
  // reported at destruction.
  if (answerAll_) return allAnswer_;
  if (messages_.empty()) {
    ADD_FAILURE() << "unexpected message box: \"" << text << "\"";
    // The code under test still needs an answer to go on, so it gets the declining one where the
    // buttons offer it.
    return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::OK ? Answer::OK : Answer::Cancel);
  }
  Expected e = messages_.front();
  messages_.pop_front();
  EXPECT_EQ(e.text, text) << "a different message box than expected";
  return e.answer;
}

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
  inputs.push_back(prompt);
  inputTitles.push_back(title);
  inputDefaults.push_back(defaultText);
  if (inputAnswers_.empty()) {
    ADD_FAILURE() << "unexpected input box: \"" << prompt << "\"";
    return "";
  }
  Expected e = inputAnswers_.front();
  inputAnswers_.pop_front();
  std::string answer = inputAnswerTexts_.front();
  inputAnswerTexts_.pop_front();
  EXPECT_EQ(e.text, prompt) << "a different input box than expected";
  return answer;
}

}  // namespace quorvel::test
