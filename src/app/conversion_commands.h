// The Conversions menu's commands in the window: each asks through the
// dialogs port, hands the answer to the arithmetic of src/calc, and shows
// what comes back on the clipboard, the result line and in message boxes.
#pragma once

#include <functional>
#include <string>

#include "app/command_table.h"
#include "calc/calc_outcome.h"
#include "calc/calculators.h"
#include "calc/conversions.h"
#include "core/course_table.h"
#include "editor/entry_rows.h"
#include "editor/entry_view.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "render/map_labels.h"

namespace quorvel {

// Shows the outcome: clipboard first, then the result line, the message boxes
// and the beep.
void showOutcome(const CalcOutcome& outcome, Dialogs& dialogs, Clipboard& clipboard, MapLabels& labels);

// A unit conversion: the input box "Conversion", then the outcome.
void runUnitConversion(UnitConversion kind, Dialogs& dialogs, Clipboard& clipboard, MapLabels& labels);

// A calculator: its input box, then the outcome.
void runCalculator(Calculator kind, Dialogs& dialogs, Clipboard& clipboard, MapLabels& labels);

// Replaces the text of the entry box that has the input focus by its
// converted value. The box keeps the focus and hands the new text to the table
// when it is left, like any edit. Without a focused entry box, or with a text
// that is not a number, nothing changes and nothing is shown.
void runShortcutConversion(ShortcutConversion kind, const EntryRows& rows, EntryView& view);

struct TableConversionPorts {
  CourseTable& table;
  Dialogs& dialogs;
  MapLabels& labels;
  // Makes the table hold what the entry boxes show before it is converted
  // (the focused box stores its text, as when it is left).
  std::function<void()> takeEntries;
  // Shows the converted Distance, Chord and Radius cells in the entry rows.
  std::function<void()> refreshEntries;
  // Selects a unit with everything a click on its button does.
  std::function<void(Unit)> selectUnit;
};

// Global Conversion: empties the result line, asks the question (Yes, No,
// Cancel), and on Yes converts the table, refreshes the entry rows and
// selects the target unit; a field that cannot be converted is named in a
// message and leaves everything as it was. True when the table was converted.
bool runGlobalConversion(const GlobalConversion& conversion, const TableConversionPorts& ports);

class PlotterParts;

// The menu's commands as the window's command group: the single
// conversions, the shortcut conversions on the focused entry field, the
// calculators and the whole-table conversions (the "Global Conversion"
// index, or kGlobalFeetToMeters).
class ConversionCommands {
 public:
  explicit ConversionCommands(PlotterParts& parts) : parts_(parts) {}

  void addTo(CommandTable& table);

 private:
  void shortcutConversion(ShortcutConversion kind);
  void wholeTableConversion(int index);

  PlotterParts& parts_;
};

}  // namespace quorvel
