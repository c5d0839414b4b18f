#include "app/scale_list.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/number.h"
#include "core/number_format.h"

namespace quorvel {

namespace {

const char* const kNamedScales[] = {"Minimum", "Small", "Standard", "Maximum"};

}  // namespace

ScaleList::ScaleList(Dialogs& dialogs, std::function<void()> redraw) : dialogs_(dialogs), redraw_(std::move(redraw)) {}

std::vector<std::string> ScaleList::numericEntries(const std::string& scales) {
  std::string rest = trimmed(scales);
  if (!rest.empty() && rest.back() == '\0') rest.pop_back();

  std::vector<std::string> out;
  while (!rest.empty()) {
    size_t semicolon = rest.find(';');
    double value = readNumber(rest.substr(0, semicolon));
    // An overflowing number has no text to show or scale by, and a negative
    // one draws an empty map: neither is a scale to offer. The other items
    // still make their entries.
    if (std::isfinite(value) && value >= 0) out.push_back(formatSigned(value));
    if (semicolon == std::string::npos) break;
    rest.erase(0, semicolon + 1);
  }
  return out;
}

std::string ScaleList::customEntry(const std::string& answer) {
  double value = readNumber(answer);
  if (!std::isfinite(value)) return "";
  return formatGeneral(value) + ":1";
}

bool ScaleList::isPositiveScale(const std::string& answer) {
  const double value = readNumber(answer);
  return std::isfinite(value) && value > 0;
}

void ScaleList::fill(const std::string& scales) {
  entries_.assign(std::begin(kNamedScales), std::end(kNamedScales));
  for (std::string& e : numericEntries(scales)) entries_.push_back(std::move(e));
  entries_.push_back(kCustomScale);
  customNumbers_.clear();
  selected_ = -1;
  text_.clear();
  notifyChanged();
}

void ScaleList::selectStandardAtStartup(const std::function<void(bool)>& suppressRedraw) {
  suppressRedraw(true);
  select(kStandardPosition);
  suppressRedraw(false);
}

void ScaleList::select(int position) {
  if (position < 0 || position >= count()) return;
  selected_ = position;
  text_ = entries_[static_cast<size_t>(position)];
  notifyChanged();
  if (text_ == kCustomScale) {
    addScale();
  } else if (redraw_) {
    redraw_();
  }
}

void ScaleList::setText(const std::string& text) {
  selected_ = -1;
  text_ = text;
  notifyChanged();
}

void ScaleList::show(const std::string& text, int position) {
  const bool picked = position >= 0 && position < count() && entries_[static_cast<size_t>(position)] == text;
  selected_ = picked ? position : -1;
  text_ = text;
  notifyChanged();
}

void ScaleList::addScale() {
  std::string answer = dialogs_.inputBox(kCustomScalePrompt, kCustomScaleTitle, "");
  if (trimmed(answer).empty()) return;
  // 0:1 would print nothing at its scale: the printout fell back to
  // AutoScale without a word.
  if (!isPositiveScale(answer)) {
    dialogs_.messageBox(kCustomScaleNotPositive, Buttons::OK, Icon::Exclamation);
    return;
  }
  std::string entry = customEntry(answer);
  if (entry.empty()) return;

  // Just before "Custom", which stays last.
  int at = count() > 0 ? count() - 1 : 0;
  entries_.insert(entries_.begin() + at, entry);
  const std::string number = entry.substr(0, entry.size() - 2);
  if (std::find(customNumbers_.begin(), customNumbers_.end(), number) == customNumbers_.end()) {
    customNumbers_.push_back(number);
    if (customChanged_) customChanged_();
  }
  notifyChanged();
  select(at);
}

void ScaleList::addKeptScales(const std::vector<std::string>& numbers) {
  for (const std::string& n : numbers) {
    if (!isPositiveScale(n)) continue;
    const std::string entry = customEntry(n);
    if (entry.empty()) continue;
    const std::string number = entry.substr(0, entry.size() - 2);
    if (std::find(customNumbers_.begin(), customNumbers_.end(), number) != customNumbers_.end()) continue;
    customNumbers_.push_back(number);
    const int at = count() > 0 ? count() - 1 : 0;
    entries_.insert(entries_.begin() + at, entry);
    if (selected_ >= at) ++selected_;
  }
  notifyChanged();
}

std::vector<std::string> ScaleList::customScales() const { return customNumbers_; }

void ScaleList::notifyChanged() {
  if (changed_) changed_();
}

}  // namespace quorvel
