#include "app/sheet_panes.h"

#include "sheet/sheet_texts.h"

namespace quorvel {

using namespace quorvel::sheet;

// --- the canvas ---

void SheetPanes::resize(double width, double height) {
  editor_.viewport().setSize(width, height);
  // The sheet fills the canvas when it first gets its size; later the view
  // stays as the user left it.
  if (!sized_) fitAll();
  sized_ = true;
}

void SheetPanes::fitAll() {
  editor_.fitAll();
  view_.canvasChanged();
}

void SheetPanes::press(double x, double y) {
  if (editor_.press({x, y}))
    view_.sheetChanged();  // the list follows the selection
  else
    view_.canvasChanged();
}

void SheetPanes::move(double x, double y) {
  if (editor_.move({x, y})) view_.canvasChanged();
}

void SheetPanes::release(double x, double y) {
  const int before = editor_.selected();
  if (editor_.release({x, y})) {
    showAll_();
  } else if (editor_.selected() != before) {
    view_.sheetChanged();
  } else {
    view_.canvasChanged();
  }
}

void SheetPanes::wheel(double x, double y, double notches) {
  editor_.viewport().zoom({x, y}, notches);
  view_.canvasChanged();
}

void SheetPanes::doubleClick(double x, double y) {
  const int d = deedAt(editor_, {x, y});
  if (d < 0) return;
  editor_.select(d);
  view_.sheetChanged();
  openInPlotter_();
}

std::string SheetPanes::toolTip(double x, double y) const { return editor_.hoverText({x, y}); }

void SheetPanes::nudge(double east, double north) {
  if (editor_.nudge(east, north)) showAll_();
}

void SheetPanes::turn(double degrees) {
  if (editor_.turn(degrees)) showAll_();
}

// --- the lists ---

std::vector<DescriptionRow> SheetPanes::descriptions() const {
  std::vector<DescriptionRow> out;
  const SheetLayout& layout = editor_.layout();
  for (size_t i = 0; i < layout.deeds.size(); ++i) {
    DescriptionRow row;
    row.name = layout.deeds[i].file;
    row.colour = deedColour(static_cast<int>(i));
    row.drawn = layout.deeds[i].drawn;
    for (const std::string& p : layout.deeds[i].problems) row.problems += (row.problems.empty() ? "" : "\n") + p;
    out.push_back(row);
  }
  return out;
}

void SheetPanes::chooseDescription(int index) {
  editor_.select(index);
  view_.canvasChanged();
}

std::vector<std::string> SheetPanes::overlaps() const {
  std::vector<std::string> out;
  for (const Overlap& o : editor_.report().overlaps) out.push_back(overlapText(editor_.layout(), o));
  return out;
}

std::vector<std::string> SheetPanes::gaps() const {
  std::vector<std::string> out;
  for (const SheetGap& g : editor_.report().gaps) out.push_back(gapText(editor_.layout(), g));
  return out;
}

std::vector<std::string> SheetPanes::commonLines() const {
  std::vector<std::string> out;
  for (const CommonLine& l : editor_.report().commonLines) out.push_back(commonLineText(editor_.layout(), l));
  return out;
}

void SheetPanes::chooseReportItem(ReportKind kind, int index) {
  editor_.show({kind, index});
  view_.canvasChanged();
}

}  // namespace quorvel
