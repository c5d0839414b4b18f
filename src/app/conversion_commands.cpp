#include "app/conversion_commands.h"

#include <optional>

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

}  // namespace quorvel
