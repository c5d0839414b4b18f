// The legal description dialog played from a script: each dialog shown runs
// the next step, which does what the user would (edit the form, press the
// buttons through the actions). A dialog no step was given for fails the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "app/deed_text_dialogs.h"

namespace quorvel::test {

class ScriptedDeedTextDialogs : public DeedTextDialogs {
 public:
  using Step = std::function<void(DeedTextForm&, const DeedTextActions&)>;

  ~ScriptedDeedTextDialogs() override { EXPECT_TRUE(steps_.empty()) << steps_.size() << " dialog(s) never shown"; }

  void expect(Step step) { steps_.push_back(std::move(step)); }

  void showDeedText(DeedTextForm& form, const DeedTextActions& actions) override {
    ++shown;
    startText = form.text();
    startUnit = form.unit();
    if (steps_.empty()) {
      ADD_FAILURE() << "a legal description dialog nobody expected";
      return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(form, actions);
  }

  int shown = 0;
  std::string startText;  // the form's text when the last dialog opened
  Unit startUnit = Unit::Feet;

 private:
  std::deque<Step> steps_;
};

}  // namespace quorvel::test
