/*
 * Answers Save As and Open dialogs from one shared queue, so their order relative to each other is
 * checked too. Both public calls go through answer, which logs the request, takes the next step
 * and compares the kind.
 */
#include "support/scripted_file_dialogs.h"

#include <gtest/gtest.h>

namespace quorvel::test {

namespace {
const char* kindName(ScriptedFileDialogs::Kind k) { return k == ScriptedFileDialogs::Kind::Save ? "Save As" : "Open"; }
}  // namespace

ScriptedFileDialogs::~ScriptedFileDialogs() {
  for (const auto& e : expected_) ADD_FAILURE() << "expected " << kindName(e.kind) << " dialog never shown";
}

std::optional<std::string> ScriptedFileDialogs::answer(Kind kind, const FileDialogRequest& request) {
  shown.push_back({kind, request});
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected " << kindName(kind) << " dialog";
    return std::nullopt;
  }
  Expected e = expected_.front();
  expected_.pop_front();
  EXPECT_EQ(e.kind, kind) << "a " << kindName(kind) << " dialog where a " << kindName(e.kind) << " was expected";
  // With a starting filter of 1, a scripted 2 reports 2 and a scripted 0 reports 1. This happens
  // on Cancel too.
  if (request.chosenFilter) *request.chosenFilter = e.chosenFilter > 0 ? e.chosenFilter : request.filterIndex;
  return e.path;
}

std::optional<std::string> ScriptedFileDialogs::saveFileName(const FileDialogRequest& request) {
  return answer(Kind::Save, request);
}

std::optional<std::string> ScriptedFileDialogs::openFileName(const FileDialogRequest& request) {
  return answer(Kind::Open, request);
}

}  // namespace quorvel::test
