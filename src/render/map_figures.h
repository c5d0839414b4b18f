// The figure commands of the Map menu and the toolbar on a redraw driver:
// Calculate Acres, Hectares, Gap and Perimeter, and the toolbar's Calculate
// Area. Each runs a redraw with the area or perimeter accumulation switched
// on and puts its result into the result line; each returns the messages of
// its refusal or of the redraw it ran, in order.
#pragma once

#include "core/notices.h"

namespace quorvel {

class RedrawDriver;

class MapFigures {
 public:
  explicit MapFigures(RedrawDriver& driver) : driver_(driver) {}

  Notices acres();
  Notices hectares();
  Notices gap();
  Notices perimeter();
  // Toolbar "Calculate Area": acres when UnitFactor is exactly 1.0, else hectares.
  Notices area();

 private:
  enum class AreaKind { Acres, Hectares };
  Notices areaCommand(AreaKind kind);
  Notices perimeterCommand(bool gap);

  RedrawDriver& driver_;
};

}  // namespace quorvel
