#include "app/conversion_commands.h"

#include <optional>

#include "app/plotter_parts.h"
#include "editor/field_rules.h"

namespace quorvel {

void showOutcome(const CalcOutcome& outcome, Dialogs& dialogs, Clipboard& clipboard, MapLabels& labels) {
  if (outcome.clipboard) {
    clipboard.clear();
    clipboard.setText(*outcome.clipboard);
  }
  if (outcome.resultLine) labels.setAcresbox(*outcome.resultLine);
  dialogs.show(outcome.notices);
  if (outcome.beep) dialogs.beep();
}

void runUnitConversion(UnitConversion kind, Dialogs& dialogs, Clipboard& clipboard, MapLabels& labels) {
  const std::string answer = dialogs.inputBox(unitConversionPrompt(kind), kConversionTitle, "");
  showOutcome(convertValue(kind, answer), dialogs, clipboard, labels);
}

void runCalculator(Calculator kind, Dialogs& dialogs, Clipboard& clipboard, MapLabels& labels) {
  const CalculatorInfo& info = calculatorInfo(kind);
  const std::string answer = dialogs.inputBox(info.prompt, info.title, "");
  showOutcome(calculate(kind, answer), dialogs, clipboard, labels);
}

void runShortcutConversion(ShortcutConversion kind, const EntryRows& rows, EntryView& view) {
  const std::optional<BoxId> box = rows.focusedBox();
  if (!box) return;
  const std::optional<std::string> text = shortcutText(kind, view.boxText(box->row, box->col));
  if (text) view.setBoxText(box->row, box->col, *text);
}

bool runGlobalConversion(const GlobalConversion& conversion, const TableConversionPorts& ports) {
  ports.labels.setAcresbox("");
  const Answer answer = ports.dialogs.messageBox(globalConversionQuestion(conversion), Buttons::YesNoCancel,
                                                 Icon::Exclamation, kGlobalConversionTitle);
  if (answer != Answer::Yes) return false;
  if (ports.takeEntries) ports.takeEntries();
  const Notices failure = convertTable(ports.table, conversion.factor);
  if (!failure.empty()) {
    ports.dialogs.show(failure);
    return false;
  }
  if (ports.refreshEntries) ports.refreshEntries();
  if (ports.selectUnit) ports.selectUnit(conversion.target);
  return true;
}

void ConversionCommands::addTo(CommandTable& table) {
  const auto unitConversion = [this](UnitConversion kind) {
    return [this, kind] { runUnitConversion(kind, parts_.ports.dialogs, parts_.ports.clipboard, parts_.ports.view); };
  };
  const auto shortcut = [this](ShortcutConversion kind) { return [this, kind] { shortcutConversion(kind); }; };
  const auto calculator = [this](Calculator kind) {
    return [this, kind] { runCalculator(kind, parts_.ports.dialogs, parts_.ports.clipboard, parts_.ports.view); };
  };
  table.add(entry::mnuChains, unitConversion(UnitConversion::Chains));
  table.add(entry::mnuLinks, unitConversion(UnitConversion::Links));
  table.add(entry::mnuRods, unitConversion(UnitConversion::Rods));
  table.add(entry::mnuPerches, unitConversion(UnitConversion::Perches));
  table.add(entry::mnuFurlongs, unitConversion(UnitConversion::Furlongs));
  table.add(entry::mnuVaras, unitConversion(UnitConversion::Varas));
  table.add(entry::mnuYards, unitConversion(UnitConversion::Yards));
  table.add(entry::mnuFeetToMeters, unitConversion(UnitConversion::FeetToMeters));
  table.add(entry::mnuMetersToFeet, unitConversion(UnitConversion::MetersToFeet));
  table.add(entry::mnuShortcutChains, shortcut(ShortcutConversion::ChainsLinks));
  table.add(entry::mnuShortcutPerches, shortcut(ShortcutConversion::PerchesRods));
  table.add(entry::mnuShortcutVaras, shortcut(ShortcutConversion::Varas));
  table.add(entry::mnuReciprocal, calculator(Calculator::Reciprocal));
  table.add(entry::mnuGiveArc, calculator(Calculator::Arc));
  table.add(entry::mnuGiveChord, calculator(Calculator::Chord));
  table.add(entry::mnuGiveAngle, calculator(Calculator::Angle));
  table.add(entry::mnuChordTangent, calculator(Calculator::Tangent));
  table.add(entry::mnuGlobalFeetToMeters, [this] { wholeTableConversion(kGlobalFeetToMeters); });
  table.addIndexed(entry::mnuGlobal, [this](int index) { wholeTableConversion(index); });  // the index 0 to 5
}

void ConversionCommands::shortcutConversion(ShortcutConversion kind) {
  parts_.recordStep(step::kShortcutConversion, [&] {
    runShortcutConversion(kind, parts_.rows, parts_.ports.entries);
    return true;
  });
}

void ConversionCommands::wholeTableConversion(int index) {
  const GlobalConversion* conversion = globalConversion(index);
  if (!conversion) return;
  EntryRows& rows = parts_.rows;
  const int converted[] = {Distance, Chord, Radius};
  // A distance, chord or radius typed into the focused box but not stored yet
  // is converted with the rest: the box stores it first and gets the focus
  // back afterwards, showing the converted value.
  std::optional<BoxId> typing;
  auto takeEntries = [&] {
    const std::optional<BoxId> box = rows.focusedBox();
    if (!box) return;
    for (int k : converted) {
      if (box->col == k) typing = box;
    }
    if (typing) rows.leaveEntryRows();
  };
  auto refreshEntries = [&] {
    const int s = rows.scrollValue();
    for (int i = 0; i < kVisibleRows; ++i) {
      for (int k : converted) parts_.ports.entries.setBoxText(i, k, parts_.table.cell(s + i, k));
    }
  };
  const TableConversionPorts ports{parts_.table,      parts_.ports.dialogs,
                                   parts_.ports.view, takeEntries,
                                   refreshEntries,    [this](Unit u) { parts_.selectUnit(static_cast<int>(u)); }};
  const bool done = parts_.recordStep(step::kGlobalConversion, [&] { return runGlobalConversion(*conversion, ports); });
  if (typing) rows.focusField(typing->row, typing->col);
  // The map shows the converted table, in its new unit.
  if (done && parts_.driver.mapShownFlag) parts_.redraw();
}

}  // namespace quorvel
