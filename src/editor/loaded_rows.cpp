#include "editor/loaded_rows.h"

#include <algorithm>
#include <set>

#include "core/number.h"
#include "editor/field_rules.h"
#include "editor/row_check.h"

namespace quorvel {

namespace {

// The texts a letter column can come to hold by typing: whatever its key rule
// makes of any key, and the empty box.
const std::set<std::string>& typeableLetters(int k) {
  static const auto kMake = [](int col) {
    std::set<std::string> texts{""};
    for (int c = 1; c < 256; ++c) {
      const std::string once = letterAfterKey(col, "", static_cast<char>(c));
      texts.insert(once);
      texts.insert(letterAfterKey(col, once, static_cast<char>(c)));
    }
    return texts;
  };
  static const std::set<std::string> kNs = kMake(NS), kEw = kMake(EW), kLr = kMake(LR), kTag = kMake(Tag);
  switch (k) {
    case NS:
      return kNs;
    case EW:
      return kEw;
    case LR:
      return kLr;
    default:
      return kTag;
  }
}

// One table row as visible row 0 of the entry rows, for testAll.
class RowOnly : public EntryRowAccess {
 public:
  RowOnly(const CourseTable& table, int row) : table_(table), row_(row) {}
  std::string fieldText(int, int k) const override { return table_.cell(row_, k); }
  int scrollValue() const override { return row_; }
  void focusField(int, int k) override { focused = k; }
  void setFieldText(int, int, const std::string&) override {}
  const std::string& lastText() const override { return same_; }
  const std::string& focusText() const override { return same_; }

  int focused = 0;

 private:
  const CourseTable& table_;
  int row_;
  std::string same_;
};

// Takes the row check's messages down instead of showing them; the chord
// question is answered No (the scratch table behind it is thrown away).
class QuietDialogs : public Dialogs {
 public:
  Answer messageBox(const std::string& text, Buttons buttons, Icon, const std::string&) override {
    if (first.empty()) first = text;
    return buttons == Buttons::YesNo ? Answer::No : Answer::OK;
  }
  std::string inputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
  void beep() override {}

  std::string first;
};

// The field the row check's message is about, when it moved no focus.
int fieldOfMessage(const std::string& message, const CourseTable& table, int row) {
  if (message == "Invalid value in angle fields.") return readNumber(table.cell(row, Min)) > 59.999 ? Min : Sec;
  if (message.rfind("Chord is incorrect", 0) == 0 || message == "Error in chord calc") return Chord;
  return 0;
}

}  // namespace

std::vector<RowFault> rowsBreakingEntryRules(const CourseTable& table) {
  std::vector<RowFault> faults;
  CourseTable scratch = table;
  for (int r = 0; r < kTableRows; ++r) {
    const CourseRow& row = table.row(r);
    if (row.empty()) continue;
    std::set<int> fields;
    for (int k = NS; k <= Tag; ++k) {
      const std::string& text = row.field(k);
      if (isLetterColumn(k) && typeableLetters(k).count(text) == 0) fields.insert(k);
      if (checkLeavingField(k, text, row.field(NS), row.field(Tag))) fields.insert(k);
    }
    RowOnly access(table, r);
    QuietDialogs quiet;
    if (testAll(0, access, scratch, quiet, nullptr) != 1 || !quiet.first.empty()) {
      const int k = access.focused != 0 ? access.focused : fieldOfMessage(quiet.first, table, r);
      if (k != 0) fields.insert(k);
      if (fields.empty()) fields.insert(0);  // the row as a whole
    }
    if (fields.empty()) continue;
    RowFault fault;
    fault.row = r;
    for (int k : fields) {
      if (k != 0) fault.fields.push_back(k);
    }
    faults.push_back(std::move(fault));
  }
  return faults;
}

std::string entryRulesNotice(const std::vector<RowFault>& faults) {
  if (faults.empty()) return "";
  constexpr size_t kNamed = 10;
  std::string text = "Rows that would be refused if typed: ";
  for (size_t i = 0; i < faults.size() && i < kNamed; ++i) {
    if (i > 0) text += ", ";
    text += "row " + std::to_string(faults[i].row + 1);
    if (!faults[i].fields.empty()) {
      text += " (";
      for (size_t f = 0; f < faults[i].fields.size(); ++f) {
        if (f > 0) text += ", ";
        text += columnCaption(faults[i].fields[f]);
      }
      text += ")";
    }
  }
  if (faults.size() > kNamed) text += " and " + std::to_string(faults.size() - kNamed) + " more";
  text += ".  Nothing was changed; mend them before relying on the map.";
  return text;
}

}  // namespace quorvel
