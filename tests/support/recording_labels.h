#pragma once

#include <string>

#include "render/map_labels.h"

namespace quorvel::test {

// The result line and the AutoScale label as plain strings.
struct RecordingLabels : MapLabels {
  std::string acresbox, autoscalebox;
  void setAcresbox(const std::string& t) override { acresbox = t; }
  void setAutoscalebox(const std::string& t) override { autoscalebox = t; }
};

}  // namespace quorvel::test
