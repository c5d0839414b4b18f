// The values the drawing reads besides the table: the scale steps and the
// print options. The settings file supplies their start values.
// Header only: plain values.
#pragma once

#include <cstdint>

#include "core/units.h"

namespace quorvel {

// Drawing lengths of the numeric scales: at scale N one foot is drawn
// ScaleEnglish / N twips long (one metre, or one unit of "Other":
// ScaleMetric / N). By default a number N is an engineer's scale with feet,
// one inch of paper for N feet of ground, and a true ratio otherwise, 1:N,
// one metre of paper (1440 x 1000 / 25.4 twips) for N metres of ground.
inline constexpr double kTwipsPerMeter = kTwipsPerInch * 1000.0 / 25.4;
struct ScaleSettings {
  float scaleEnglish = kTwipsPerInch;
  float scaleMetric = static_cast<float>(kTwipsPerMeter);
};

// The five print options, 1 = on, 0 = off.
struct PrintOptions {
  int16_t referencePoints = 1;
  int16_t referenceList = 1;
  int16_t propertyDescr = 1;
  int16_t frames = 0;
  int16_t balanceGap = 0;
};

}  // namespace quorvel
