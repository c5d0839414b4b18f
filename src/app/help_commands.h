// The Help menu's commands: the help page, the manual, About, and the six
// demonstration samples (io/samples.h).
#pragma once

#include "app/command_table.h"

namespace quorvel {

class PlotterParts;

class HelpCommands {
 public:
  explicit HelpCommands(PlotterParts& parts) : parts_(parts) {}

  void addTo(CommandTable& table);

 private:
  void helpContents();
  void manual();
  void about();
  void demoSample(int k);

  PlotterParts& parts_;
};

}  // namespace quorvel
