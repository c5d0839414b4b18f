// The unit conversions of the Conversions menu: one value typed into an input
// box, the number in the focused entry field, or every distance, chord and
// radius of the course table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_outcome.h"
#include "core/course_table.h"
#include "core/map_options.h"
#include "core/notices.h"

namespace quorvel {

// --- single conversions ---

enum class UnitConversion { Chains, Links, Rods, Perches, Furlongs, Varas, Yards, FeetToMeters, MetersToFeet };

struct UnitConversionInfo {
  UnitConversion kind;
  const char* name;    // quorvel-cli's word: "chains", "feet-to-meters", ...
  const char* prompt;  // the first line of the input box's prompt
  // The result is value x multiply / divide, multiplied first.
  double multiply;
  double divide;
  const char* between;  // " Chains = "
  const char* after;    // " feet"
};

inline constexpr const char* kConversionTitle = "Conversion";
inline constexpr const char* kClipboardLine = "The result can be pasted from the clipboard.";

// The nine conversions in menu order.
const std::vector<UnitConversionInfo>& unitConversions();
const UnitConversionInfo& unitConversionInfo(UnitConversion kind);
// The conversion of that quorvel-cli name; nothing for any other word.
std::optional<UnitConversion> unitConversionNamed(std::string_view name);

// The whole prompt: the first line, CR LF, kClipboardLine.
std::string unitConversionPrompt(UnitConversion kind);

// The answer of the input box worked out: the result formatted "##0.0###" on
// the clipboard, and the result line "ANSWER Chains = RESULT feet" with the
// answer as typed. An answer empty after trimming, or not a number, gives a
// silent outcome.
CalcOutcome convertValue(UnitConversion kind, const std::string& answer);

// --- shortcut conversions on the focused entry field ---

enum class ShortcutConversion {
  ChainsLinks,  // "Shortcut Conversion (Chains/Links)", Ctrl+F5: x 66
  PerchesRods,  // "Shortcut Conversion (Perches, Rods)", Ctrl+F7: x 16.5
  Varas,        // "Shortcut Conversion (Varas)", Ctrl+F8: x 2.7777778
};

double shortcutFactor(ShortcutConversion kind);

// The new text of a field that holds `text`: value x factor formatted
// "##0.0###"; nothing when the text is not a number (an empty field
// included).
std::optional<std::string> shortcutText(ShortcutConversion kind, const std::string& text);

// --- whole-table conversions ("Global Conversion") ---

struct GlobalConversion {
  int index;            // the menu's command array index; -1 for feet to metres
  const char* caption;  // the submenu entry
  double factor;
  const char* unitText;  // " Meters ", put between "from" and "to"
  const char* toText;    // "Feet"
  Unit target;           // the unit selected afterwards
};

inline constexpr const char* kGlobalConversionTitle = "Global Conversion";
inline constexpr int kGlobalFeetToMeters = -1;

// Index 0 to 5 of the menu's command array ("From Meters to Feet" ...
// "From Yards to Feet"), and kGlobalFeetToMeters for "From Feet to Meters",
// the reverse of index 0. Null for any other index.
const GlobalConversion* globalConversion(int index);

// "This function will convert the entire table from Meters to Feet.  OK to
// proceed?"
std::string globalConversionQuestion(const GlobalConversion& conversion);

// The converted cell: round(v x factor x 100) / 100, an exact half going to
// the even neighbour, as its shortest decimal text ("663.3", "660", "0.33").
// Nothing when the text is not a number or the hundredths lie outside the
// signed 32-bit range.
std::optional<std::string> convertedCell(const std::string& text, double factor);

// Converts Distance, Chord and Radius of rows 0 to RowExtent + 1. Every field
// is checked first: when one cannot be converted, nothing is changed and the
// message naming its row (counted from 1, as the entry rows show it) and
// field is returned. A field that is empty or only blanks is left alone.
Notices convertTable(CourseTable& table, double factor);

}  // namespace quorvel
