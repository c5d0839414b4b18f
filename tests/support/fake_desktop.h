// The desktop port as a record of what was asked of it.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quorvel::test {

struct FakeDesktop : Desktop {
  std::vector<std::string> helpShown;
  std::vector<std::string> documentsOpened;
  bool opens = true;  // whether the desktop manages to open a document

  void showHelp(const std::string& path) override { helpShown.push_back(path); }
  bool openDocument(const std::string& path) override {
    documentsOpened.push_back(path);
    return opens;
  }
};

}  // namespace quorvel::test
