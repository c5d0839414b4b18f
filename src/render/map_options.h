// The values the drawing reads besides the table: unit, scale steps and the
// print options. The settings file supplies their start values.
#pragma once

#include <cstdint>

namespace quorvel {

// The unit buttons, by index.
enum class Unit : int { Feet = 0, Meters = 1, Other = 2 };

// 2.5 with metres, else 1.0 (single precision).
inline float unitFactorFor(Unit u) { return u == Unit::Meters ? 2.5f : 1.0f; }

// Drawing lengths of the numeric scales: at scale 1:N one foot is drawn
// ScaleEnglish / N twips long (one metre: ScaleMetric / N).
struct ScaleSettings {
  float ScaleEnglish = 1440;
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
