#include "output/print_options.h"

#include <cstddef>

namespace quorvel {

DialogPosition centredDialog(int screenWidth, int screenHeight, int dialogWidth, int dialogHeight) {
  // Halves are cut to whole units: (1920 - 435) / 2 = 742. A dialog larger than the screen gets a
  // negative position.
  return {(screenWidth - dialogWidth) / 2, (screenHeight - dialogHeight) / 2};
}

PrintOptionsForm::PrintOptionsForm(const PrintOptions& current) {
  checked_[0] = current.referencePoints == 1;
  checked_[1] = current.referenceList == 1;
  checked_[2] = current.propertyDescr == 1;
  checked_[kFrameBox] = false;
  checked_[4] = current.balanceGap == 1;
}

bool PrintOptionsForm::checked(int index) const {
  // An index outside 0 to 4 answers false instead of reading past the array.
  return index >= 0 && index < kPrintOptionBoxes && checked_[static_cast<std::size_t>(index)];
}

bool PrintOptionsForm::changeable(int index) { return index >= 0 && index < kPrintOptionBoxes && index != kFrameBox; }

void PrintOptionsForm::setChecked(int index, bool on) {
  if (changeable(index)) checked_[static_cast<std::size_t>(index)] = on;
}

void PrintOptionsForm::okButton(int index, PrintOptions& options) const {
  if (index != 0) return;
  auto value = [this](int i) { return static_cast<int16_t>(checked_[static_cast<std::size_t>(i)] ? 1 : 0); };
  options.referencePoints = value(0);
  options.referenceList = value(1);
  options.propertyDescr = value(2);
  options.frames = value(kFrameBox);
  options.balanceGap = value(4);
}

}  // namespace quorvel
