// A sheet window as plain state: its title and how often it was told what
// changed.
#pragma once

#include <string>

#include "app/sheet_view.h"

namespace quorvel::test {

struct FakeSheetView : SheetView {
  std::string title;
  int sheetChanges = 0, canvasChanges = 0, closes = 0;
  void setSheetTitle(const std::string& t) override { title = t; }
  void sheetChanged() override { ++sheetChanges; }
  void canvasChanged() override { ++canvasChanges; }
  void closeSheet() override { ++closes; }
};

}  // namespace quorvel::test
