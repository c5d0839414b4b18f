// The two labels of the main window the redraw and the map commands write.
// Interface only: the window, quorvel-cli and the tests implement it.
#pragma once

#include <string>

namespace quorvel {

class MapLabels {
 public:
  virtual ~MapLabels() = default;
  virtual void setAcresbox(const std::string& text) = 0;      // the result line
  virtual void setAutoscalebox(const std::string& text) = 0;  // the AutoScale label
};

}  // namespace quorvel
