// The commands of the Conversions menu.
#include <optional>

#include "app/conversion_commands.h"
#include "app/plotter.h"
#include "editor/field_rules.h"

namespace quorvel {

void Plotter::unitConversion(int kind) {
  runUnitConversion(static_cast<UnitConversion>(kind), ports_.dialogs, ports_.clipboard, ports_.view);
}

void Plotter::shortcutConversion(int kind) {
  recordStep(step::kShortcutConversion, [&] {
    runShortcutConversion(static_cast<ShortcutConversion>(kind), *entryRows_, ports_.entries);
    return true;
  });
}

void Plotter::calculator(int kind) {
  runCalculator(static_cast<Calculator>(kind), ports_.dialogs, ports_.clipboard, ports_.view);
}

void Plotter::mnuGlobal(int index) {
  const GlobalConversion* conversion = globalConversion(index);
  if (!conversion) return;
  const int converted[] = {Distance, Chord, Radius};
  // A distance, chord or radius typed into the focused box but not stored yet
  // is converted with the rest: the box stores it first and gets the focus
  // back afterwards, showing the converted value.
  std::optional<BoxId> typing;
  auto takeEntries = [&] {
    const std::optional<BoxId> box = entryRows_->focusedBox();
    if (!box) return;
    for (int k : converted) {
      if (box->col == k) typing = box;
    }
    if (typing) entryRows_->leaveEntryRows();
  };
  auto refreshEntries = [&] {
    const int s = entryRows_->scrollValue();
    for (int i = 0; i < kVisibleRows; ++i) {
      for (int k : converted) ports_.entries.setBoxText(i, k, table_.cell(s + i, k));
    }
  };
  const TableConversionPorts ports{table_,      ports_.dialogs, ports_.view,
                                   takeEntries, refreshEntries, [this](Unit u) { selectUnit(static_cast<int>(u)); }};
  const bool done = recordStep(step::kGlobalConversion, [&] { return runGlobalConversion(*conversion, ports); });
  if (typing) entryRows_->focusField(typing->row, typing->col);
  // The map shows the converted table, in its new unit.
  if (done && driver_.MapShownFlag) redraw();
}

}  // namespace quorvel
