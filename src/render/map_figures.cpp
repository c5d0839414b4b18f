#include "render/map_figures.h"

#include <exception>
#include <string>
#include <vector>

#include "core/calc_error.h"
#include "core/closure.h"
#include "render/redraw_driver.h"

namespace quorvel {

Notices MapFigures::areaCommand(AreaKind kind) {
  Notices notices;
  driver_.resultParts_.clear();
  try {
    // The gap left by the last redraw; a redraw that failed left no figures,
    // and its failure is what the command shows. Before the first redraw
    // there is nothing to close.
    if (!driver_.figuresFailure_.empty()) throw CalcError(driver_.figuresFailure_);
    const double gap = driver_.ground_ ? areaCheckGap(*driver_.ground_) : 0.0;
    if (gap > 1) {
      notices.add(kind == AreaKind::Acres ? std::string(kAcresRefusal) : hectaresRefusal(gap));
      return notices;
    }
    std::vector<std::string>& parts = kind == AreaKind::Acres ? driver_.acresParts_ : driver_.hectaresParts_;
    parts = {"0"};
    driver_.state_.areaRequested = true;
    notices.append(driver_.redrawMap());
    driver_.state_.areaRequested = false;
    driver_.showResult(parts);
  } catch (const std::exception& e) {
    driver_.state_.areaRequested = false;
    notices.add(e.what());
  }
  return notices;
}

Notices MapFigures::perimeterCommand(bool gap) {
  Notices notices;
  driver_.resultParts_.clear();
  try {
    driver_.state_.perimeterSum = 0;
    driver_.state_.perimeterRequested = true;
    notices.append(driver_.redrawMap());
    driver_.state_.perimeterRequested = false;
    // A redraw that failed has its message and gives no figure; figures
    // that failed after a drawing that went through are named here.
    if (!driver_.ground_) {
      driver_.resultParts_.clear();
      if (!driver_.figuresFailure_.empty() && !driver_.figuresFailureShown_) throw CalcError(driver_.figuresFailure_);
      return notices;
    }
    driver_.showResult(gap ? gapParts(*driver_.ground_) : perimeterParts(*driver_.ground_));
  } catch (const std::exception& e) {
    driver_.state_.perimeterRequested = false;
    notices.add(e.what());
  }
  return notices;
}

Notices MapFigures::acres() { return areaCommand(AreaKind::Acres); }
Notices MapFigures::hectares() { return areaCommand(AreaKind::Hectares); }
Notices MapFigures::gap() { return perimeterCommand(true); }
Notices MapFigures::perimeter() { return perimeterCommand(false); }

Notices MapFigures::area() { return unitFactorFor(driver_.scale().unit) == 1.0f ? acres() : hectares(); }

}  // namespace quorvel
