// The calculators and the unit conversions of the Conversions menu on a
// fuzzed answer: the bytes are what the user typed into the input box. Every
// calculator and every single conversion runs through its menu command with
// the answer given by the dialogs, the result shown on kept labels and an
// in-memory clipboard; the shortcut conversions and the whole-table cell
// conversion take the same text. A number shown to the user must be a
// number: no "nan" or "inf" may reach the clipboard or the result line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/conversion_commands.h"
#include "support/fuzz_ports.h"

using namespace quorvel;

namespace {

// An input box answered with the fuzzed text; message boxes as in quorvel-cli.
class TypedDialogs : public fuzz::AnsweringDialogs {
 public:
  explicit TypedDialogs(std::string answer) : answer_(std::move(answer)) {}
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
    fuzz::AnsweringDialogs::inputBox(prompt, title, defaultText);
    return answer_;
  }

 private:
  std::string answer_;
};

class MemoryClipboard : public Clipboard {
 public:
  void clear() override { text_.clear(); }
  void setText(const std::string& text) override { text_ = text; }
  std::string text() const override { return text_; }
  std::string unicodeText() const override { return text_; }

 private:
  std::string text_;
};

// A figure the program worked out: no NaN or infinity spelt out.
void checkNumberText(const char* where, const std::string& text) {
  for (const char* bad : {"nan", "NaN", "NAN", "inf", "Inf", "INF"}) {
    if (text.find(bad) != std::string::npos) fuzz::fail(std::string(where) + " shows " + bad + ": " + text);
  }
}

// The result line echoes the answer as typed; only the rest is the program's.
void checkResultLine(const std::string& line, const std::string& answer) {
  std::string own = line;
  if (!answer.empty()) {
    const size_t at = own.find(answer);
    if (at != std::string::npos) own.erase(at, answer.size());
  }
  checkNumberText("result line", own);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An input box holds one line of modest length.
  if (size > 4096) return 0;
  const std::string answer(fuzz::asText(data, size));

  for (const CalculatorInfo& info : calculators()) {
    TypedDialogs dialogs(answer);
    MemoryClipboard clipboard;
    fuzz::KeptLabels labels;
    runCalculator(info.kind, dialogs, clipboard, labels);
    checkNumberText("calculator clipboard", clipboard.text());
    checkResultLine(labels.Acresbox, answer);
  }

  for (const UnitConversionInfo& info : unitConversions()) {
    TypedDialogs dialogs(answer);
    MemoryClipboard clipboard;
    fuzz::KeptLabels labels;
    runUnitConversion(info.kind, dialogs, clipboard, labels);
    checkNumberText("conversion clipboard", clipboard.text());
    checkResultLine(labels.Acresbox, answer);
  }

  for (ShortcutConversion kind :
       {ShortcutConversion::ChainsLinks, ShortcutConversion::PerchesRods, ShortcutConversion::Varas}) {
    if (const auto text = shortcutText(kind, answer)) checkNumberText("shortcut conversion", *text);
  }
  for (int index = kGlobalFeetToMeters; index <= 5; ++index) {
    const GlobalConversion* conversion = globalConversion(index);
    if (!conversion) fuzz::fail("missing global conversion");
    if (const auto cell = convertedCell(answer, conversion->factor)) checkNumberText("converted cell", *cell);
  }
  return 0;
}
