#include "app/layout.h"

#include <cmath>

namespace quorvel {

namespace {

constexpr int kToolbarTop = 90;
constexpr int kToolbarHeight = 345;
constexpr int kToolbarFirstLeft = 60;
constexpr int kToolbarWidths[] = {1335, 1115, 1085, 840, 1145, 1115, 1115};

constexpr const char* kFrame = "entryFrame";

std::vector<ControlLayout> buildLayout() {
  std::vector<ControlLayout> out;

  std::vector<TwipsRect> buttons;
  // Every button starts at the same left; spaceToolbar must move them apart before the rectangles
  // are copied into the list below.
  for (int w : kToolbarWidths) buttons.push_back({kToolbarFirstLeft, kToolbarTop, w, kToolbarHeight});
  spaceToolbar(buttons);
  for (size_t i = 0; i < buttons.size(); ++i) out.push_back({"Toolbar", static_cast<int>(i), "", "", buttons[i]});

  out.push_back({kFrame, -1, "Enter Metes and Bounds here", "", {60, 540, 5220, 4170}});
  out.push_back({"entryPanel", -1, "", kFrame, {180, 570, 4695, 2910}});
  out.push_back({"VScroll1", -1, "", kFrame, {4905, 570, 240, 2715}});
  out.push_back({"CommandInsert", -1, "&Insert a Row", kFrame, {300, 3630, 1200, 315}});
  out.push_back({"CommandDelete", -1, "Remove a Row", kFrame, {1560, 3630, 1350, 315}});
  out.push_back({"propertyLabel", -1, "Property description", "", {60, 4860, 2175, 195}});
  out.push_back({"Headerbox", -1, "", "", {60, 5100, 5235, 915}});
  out.push_back({"Label1", -1, "Scale", "", {5370, 570, 1275, 555}});
  out.push_back({"Scalebox", -1, "", "", {5370, 780, 1215, 315}});
  out.push_back({"metrix", 0, "Feet", "", {6930, 840, 705, 255}});
  out.push_back({"metrix", 1, "Meters", "", {7800, 840, 825, 255}});
  out.push_back({"metrix", 2, "Other", "", {8790, 840, 735, 255}});
  out.push_back({"Acresbox", -1, "", "", {5370, 1260, 4080, 300}});
  out.push_back({"Autoscalebox", -1, "", "", {7110, 1650, 2355, 225}});
  out.push_back({"minmap", -1, "", "", {5370, 1920, kMapBoxTwips, kMapBoxTwips}});
  out.push_back({"Commentbox", -1, "", "", {120, 6090, 9345, 255}});
  out.push_back({"utility", -1, "Utility", "", {6900, 450, 1155, 285}});
  return out;
}

// Column widths in twips, all whole pixels. The one-letter columns (NS, EW,
// LR, Tag) are just wide enough for a centred capital; Sec is wider than Deg
// and Min because seconds often carry decimals; Distance is the widest number
// column, Chord and Radius share the rest.
constexpr int kColumnWidths[kEntryColumns] = {315, 390, 390, 540, 315, 810, 720, 720, 315, 315};
constexpr const char* kHeadings[kEntryColumns] = {"NS",       "Deg",   "Min",    "Sec", "EW",
                                                  "Distance", "Chord", "Radius", "LR",  "Tag"};

std::vector<EntryColumn> buildColumns() {
  std::vector<EntryColumn> out;
  int left = 0;
  for (int k = 0; k < kEntryColumns; ++k) {
    out.push_back({k + 1, "Text" + std::to_string(k + 1), kHeadings[k], left, kColumnWidths[k]});
    // The next column starts kEntryRowOverlap twips before this one ends, so neighbouring boxes
    // overlap by that much.
    left += kColumnWidths[k] - kEntryRowOverlap;
  }
  return out;
}

}  // namespace

void spaceToolbar(std::vector<TwipsRect>& buttons) {
  // The first button keeps its place: with left 60 and width 1335, the second starts at 1395 plus
  // the gap. Empty and one-button lists are left as they are.
  for (size_t i = 1; i < buttons.size(); ++i)
    buttons[i].left = buttons[i - 1].left + buttons[i - 1].width + kToolbarGap;
}

const std::vector<ControlLayout>& mainWindowLayout() {
  static const std::vector<ControlLayout> kLayout = buildLayout();
  return kLayout;
}

const ControlLayout* findControl(const std::string& name, int index) {
  for (const ControlLayout& c : mainWindowLayout()) {
    // Name and index must both match, since the toolbar buttons share one name, as do the unit
    // buttons. The pointer is into the static list, so callers must not free it.
    if (c.name == name && c.index == index) return &c;
  }
  return nullptr;
}

TwipsRect clientRect(const ControlLayout& control) {
  TwipsRect r = control.rect;
  if (control.parent.empty()) return r;
  if (const ControlLayout* parent = findControl(control.parent)) {
    // The recursion ends at a control without a parent, so parents must not form a loop.
    // entryPanel at 180, 570 inside entryFrame at 60, 540 comes out at 240, 1110, its size
    // unchanged.
    TwipsRect p = clientRect(*parent);
    r.left += p.left;
    r.top += p.top;
  }
  return r;
}

const std::vector<EntryColumn>& entryColumns() {
  static const std::vector<EntryColumn> kColumns = buildColumns();
  return kColumns;
}

int entryRowTop(int row) {
  if (row < 0 || row >= kEntryRows) return -1;
  int top = kEntryRow0Top;
  for (int i = 1; i <= row; ++i) top = top + kEntryBoxHeight - kEntryRowOverlap;
  return top;
}

TwipsRect entryBoxRect(int row, int field) {
  // Rows count from 0 but fields from 1, hence the field - 1 below.
  if (row < 0 || row >= kEntryRows || field < 1 || field > kEntryColumns) return {};
  const EntryColumn& c = entryColumns()[static_cast<size_t>(field - 1)];
  return {c.left, entryRowTop(row), c.width, kEntryBoxHeight};
}

TwipsRect headingRect(int field) {
  if (field < 1 || field > kEntryColumns) return {};
  const EntryColumn& c = entryColumns()[static_cast<size_t>(field - 1)];
  return {c.left, kHeadingTop, c.width, kHeadingHeight};
}

int twipsToPixels(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel)); }

PixelRect toPixels(const TwipsRect& r) {
  int x = twipsToPixels(r.left);
  int y = twipsToPixels(r.top);
  // The size is the difference of the rounded edges, so rectangles that share an edge in twips
  // share it in pixels. Edges at 0.4 and 1.6 pixels round to 0 and 2, a width of 2, where rounding
  // the width 1.2 would give 1.
  return {x, y, twipsToPixels(r.right()) - x, twipsToPixels(r.bottom()) - y};
}

// Negative when the window is larger than the screen: 1000 and 1100 give -50.
int centredOffset(int screen, int window) { return (screen - window) / 2; }

}  // namespace quorvel
