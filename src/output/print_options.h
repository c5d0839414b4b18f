// The print options dialog (Printoptions): what the map printout shows
// besides the map. Five check boxes over the five option values, "&OK" stores
// them, "&Cancel" and the title bar's close button store nothing. The window
// builds the dialog from the layout here and leaves every decision to
// PrintOptionsForm.
#pragma once

#include <array>

#include "core/map_options.h"

namespace quorvel {

inline constexpr const char* kPrintOptionsCaption = "Print Options";

// A control of the dialog, in twips inside the dialog.
struct DialogControl {
  const char* caption;
  int left, top, width, height;
};

inline constexpr int kPrintOptionBoxes = 5;
inline constexpr int kFrameBox = 3;  // "Frame": shown, never ticked, cannot be changed

// The check boxes Printoptioncheck(0) to (4), by index: "Reference Points",
// "Reference List", "Property Description", "Frame", "Balance Gap" (the last
// two change places on screen: "Balance Gap" stands above "Frame").
inline constexpr std::array<DialogControl, kPrintOptionBoxes> kPrintOptionChecks = {{
    {"Reference Points", 540, 525, 2055, 195},
    {"Reference List", 540, 900, 2175, 195},
    {"Property Description", 540, 1260, 2295, 195},
    {"Frame", 540, 1950, 1575, 195},
    {"Balance Gap", 540, 1620, 1575, 195},
}};
inline constexpr DialogControl kPrintOptionsLabel = {"Print:", 540, 90, 1455, 315};
// OKButton(0) and (1).
inline constexpr std::array<DialogControl, 2> kPrintOptionsButtons = {{
    {"&OK", 2880, 510, 915, 315},
    {"&Cancel", 2880, 960, 915, 315},
}};
// The dialog's inside, with a margin of 540 around the controls.
inline constexpr int kPrintOptionsWidth = 4335;
inline constexpr int kPrintOptionsHeight = 2685;

// Where the dialog opens on a screen of that size (any unit): centred.
struct DialogPosition {
  int left, top;
};
DialogPosition centredDialog(int screenWidth, int screenHeight, int dialogWidth, int dialogHeight);

// The state of one opened dialog. Every opening builds it afresh from the
// current option values.
class PrintOptionsForm {
 public:
  // The opening: boxes 0, 1, 2 and 4 ticked exactly when their option is 1
  // (ReferencePoints, ReferenceList, PropertyDescr, BalanceGap); box 3 stays
  // as designed, not ticked.
  explicit PrintOptionsForm(const PrintOptions& current);

  bool checked(int index) const;
  // Whether the user can change the box (every box but "Frame").
  static bool changeable(int index);
  // A click on a box; a box that cannot be changed keeps its state.
  void setChecked(int index, bool on);

  // OKButton(index): 0 ("&OK") stores every box into its option, ticked 1,
  // not ticked 0 (so Frames becomes 0); 1 ("&Cancel") stores nothing.
  void okButton(int index, PrintOptions& options) const;

 private:
  std::array<bool, kPrintOptionBoxes> checked_{};
};

}  // namespace quorvel
