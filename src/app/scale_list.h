// The scale box (Scalebox): its list of scales, its text and what picking an
// entry does. The window's combo box only mirrors this object: it forwards the
// user's picks and typing, and after each change shows entries(), text() and
// selectedIndex().
//
// List order: "Minimum", "Small", "Standard", "Maximum" (positions 0 to 3),
// one entry per number of the settings' "Scales" value, the custom scales
// added during the run, and "Custom" always last.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace quorvel {

inline constexpr const char* kCustomScale = "Custom";
inline constexpr int kStandardPosition = 2;

inline constexpr const char* kCustomScaleTitle = "Customized Scale";
inline constexpr const char* kCustomScalePrompt =
    "Enter the customized scale.  For example, if you enter 1000, the system will create a 1000:1 scale."
    "\r\n\r\n"
    "The customized scales are kept when you exit the system.";
inline constexpr const char* kCustomScaleNotPositive = "A scale must be a positive number, for example 1000.";

class ScaleList {
 public:
  // `redraw` is the toolbar's redraw (validate the current row, then redraw),
  // run when an entry other than "Custom" is picked.
  ScaleList(Dialogs& dialogs, std::function<void()> redraw);

  // The numeric entries of a "Scales" value, in the order written: blanks are
  // trimmed from both ends and a final NUL dropped, then each item up to the
  // next ";" gives the decimal text of its leading number with the place of
  // the sign in front (" 1500"). Text that is no number, and an empty item
  // between two ";", give " 0"; a trailing ";" adds nothing; an empty value
  // gives no entries. An item whose number is too large to show (such as
  // "1e999") or below 0 ("-5") is left out.
  static std::vector<std::string> numericEntries(const std::string& scales);

  // The entry of a custom scale answer: its leading number's decimal text and
  // ":1" ("1000:1"; "0:1" when the answer holds no number); "" when the number
  // is too large to show.
  static std::string customEntry(const std::string& answer);
  // Whether an answer's number can be a scale: above 0 and finite.
  static bool isPositiveScale(const std::string& answer);

  // Start-up: the four named scales, the numeric entries of `scales` and
  // "Custom". Nothing is selected and the text is empty until
  // selectStandardAtStartup.
  void fill(const std::string& scales);

  // Start-up: selects "Standard" between suppressRedraw(true) and
  // suppressRedraw(false) (RedrawDriver::SuppressRedrawOnce), so the redraw it
  // asks for draws nothing and no suppression is left over afterwards.
  void selectStandardAtStartup(const std::function<void(bool)>& suppressRedraw);

  // List position `position` is picked: by the user in the scale box, or by
  // the start-up selection and addScale, which select through here. The text
  // becomes the entry; then "Custom" runs
  // addScale, any other entry the redraw. A position outside the list does
  // nothing.
  void select(int position);

  // The box text typed by the user or loaded from a map data file: no entry is
  // selected and nothing is redrawn.
  void setText(const std::string& text);

  // The box as it was at another time (an undone step): the entry at
  // `position` picked when it still reads `text`, else `text` as typed.
  // Nothing is redrawn.
  void show(const std::string& text, int position);

  // Map menu "Add  Customized &Scale": asks for a scale; an answer that is
  // empty after trimming (Cancel included) changes nothing, and one whose
  // number is not above 0 is refused with a message. Otherwise the entry is
  // inserted just before "Custom" and selected, which redraws, and the
  // custom listener hears of the custom scales.
  void addScale();

  // Start-up: the custom scales kept from earlier runs (their numbers, as
  // customScales() gave them), just before "Custom", none selected. Numbers
  // not above 0 and repeats are left out.
  void addKeptScales(const std::vector<std::string>& numbers);
  // The numbers of the custom scales in the list, each once, in the order
  // added ("1000", "2.5").
  std::vector<std::string> customScales() const;
  void setCustomListener(std::function<void()> listener) { customChanged_ = std::move(listener); }

  const std::vector<std::string>& entries() const { return entries_; }
  int count() const { return static_cast<int>(entries_.size()); }
  // The selected list position, -1 when the text is not a picked entry.
  int selectedIndex() const { return selected_; }
  // The box text: what the drawing reads as the scale.
  const std::string& text() const { return text_; }

  // Called after every change of the entries, the selection or the text, so
  // the combo box can follow before anything is redrawn.
  void setChangedListener(std::function<void()> listener) { changed_ = std::move(listener); }

 private:
  void notifyChanged();

  Dialogs& dialogs_;
  std::function<void()> redraw_;
  std::function<void()> changed_;
  std::function<void()> customChanged_;
  std::vector<std::string> customNumbers_;
  std::vector<std::string> entries_;
  int selected_ = -1;
  std::string text_;
};

}  // namespace quorvel
