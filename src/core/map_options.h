// The values the drawing reads besides the table: the scale steps and the
// print options. The settings file supplies their start values.
// Header only: plain values.
#pragma once

#include <cstdint>

#include "core/units.h"

namespace quorvel {

// Drawing lengths of the numeric scales: at scale 1:N one foot is drawn
// ScaleEnglish / N twips long (one metre: ScaleMetric / N).
struct ScaleSettings {
  float ScaleEnglish = kTwipsPerInch;
  float ScaleMetric = 576;
};

// The five print options, 1 = on, 0 = off.
struct PrintOptions {
  int16_t ReferencePoints = 1;
  int16_t ReferenceList = 1;
  int16_t PropertyDescr = 1;
  int16_t Frames = 0;
  int16_t BalanceGap = 0;
};

}  // namespace quorvel
