// The main window outside the entry rows, as plain state.
#pragma once

#include <string>
#include <vector>

#include "app/main_view.h"

namespace quorvel::test {

struct FakeMainView : MainView {
  std::string title, header, commentbox, acresbox, autoscalebox;
  std::vector<std::string> scaleEntries;
  int scaleSelected = -1;
  std::string scaleText;
  int unit = -1;
  MenuModel shownMenus = MenuModel::mainWindow();
  int mapChanges = 0;
  int quits = 0;
  int zoomShown = 0;

  void setTitle(const std::string& t) override { title = t; }
  std::string headerText() const override { return header; }
  void setHeaderText(const std::string& t) override { header = t; }
  void setCommentbox(const std::string& t) override { commentbox = t; }
  void showScaleBox(const std::vector<std::string>& e, int sel, const std::string& t) override {
    scaleEntries = e;
    scaleSelected = sel;
    scaleText = t;
  }
  void showUnit(int i) override { unit = i; }
  void showMenuFlags(const MenuModel& m) override { shownMenus = m; }
  void mapChanged() override { ++mapChanges; }
  void quit() override { ++quits; }
  void showZoomWindow(const CourseList&, const CourseTable&) override { ++zoomShown; }
  void setAcresbox(const std::string& t) override { acresbox = t; }
  void setAutoscalebox(const std::string& t) override { autoscalebox = t; }
  std::string autoscaleboxText() const override { return autoscalebox; }

  // Looks in the model last shown, and the name must be one it holds because the result of find is
  // dereferenced directly.
  bool enabled(const std::string& name) const { return shownMenus.find(name)->enabled; }
  bool visible(const std::string& name) const { return shownMenus.find(name)->visible; }
};

}  // namespace quorvel::test
