// The desktop port: the program's help viewer and the desktop's own
// application for a document (the manual).
// Interface only: the adapters and the fakes implement it.
#pragma once

#include <string>

namespace quorvel {

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Shows the HTML help page `path` (a native path) in the program's help
  // viewer, at its contents.
  virtual void showHelp(const std::string& path) = 0;
  // Opens the document with the desktop's default application; false when
  // that could not be started.
  virtual bool openDocument(const std::string& path) = 0;
};

}  // namespace quorvel
