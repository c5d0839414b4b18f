// A file dialogs port that answers from a script and fails the test on any
// dialog the test did not announce.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"

namespace quorvel::test {

class ScriptedFileDialogs : public FileDialogs {
 public:
  enum class Kind { Save, Open };
  struct Shown {
    Kind kind;
    FileDialogRequest request;
  };

  ~ScriptedFileDialogs() override;

  // The next dialog must be a Save As (an Open) dialog; it returns `path`, or
  // nothing (Cancel) when `path` is nullopt.
  void expectSave(std::optional<std::string> path) { expected_.push_back({Kind::Save, std::move(path)}); }
  // The same, the user leaving the filter `chosenFilter` (from 1) chosen.
  void expectSave(std::optional<std::string> path, int chosenFilter) {
    expected_.push_back({Kind::Save, std::move(path), chosenFilter});
  }
  void expectOpen(std::optional<std::string> path) { expected_.push_back({Kind::Open, std::move(path)}); }

  std::optional<std::string> saveFileName(const FileDialogRequest& request) override;
  std::optional<std::string> openFileName(const FileDialogRequest& request) override;

  std::vector<Shown> shown;
  bool allConsumed() const { return expected_.empty(); }

 private:
  std::optional<std::string> answer(Kind kind, const FileDialogRequest& request);
  struct Expected {
    Kind kind;
    std::optional<std::string> path;
    int chosenFilter = 0;  // 0: the one the dialog started with
  };
  std::deque<Expected> expected_;
};

}  // namespace quorvel::test
