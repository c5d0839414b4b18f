// The main window's layout in twips (1440 to the inch, 15 to a logical pixel),
// as left, top, width, height in the client area below the menu bar. The
// window places its controls from these values through twipsToPixels.
#pragma once

#include <string>
#include <vector>

#include "core/units.h"  // kTwipsPerPixel

namespace quorvel {

inline constexpr int kClientWidth = 9630;  // designed client area
inline constexpr int kClientHeight = 6495;
inline constexpr int kWindowHeight = 7155;  // window height set at start-up, frame included

inline constexpr int kToolbarGap = 130;      // twips between neighbouring toolbar buttons
inline constexpr int kEntryRowOverlap = 15;  // neighbouring entry rows share one pixel

struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

struct ControlLayout {
  std::string name;     // the control's name ("Toolbar", "Scalebox", ...)
  int index;            // the element of a control array, -1 otherwise
  std::string caption;  // design caption or text, "" when it has none
  // The container the rectangle is relative to: "" for the client area,
  // "entryFrame" for the controls inside the frame around the entry area
  // (entry panel, VScroll1 and the two row buttons), whose frame-relative
  // positions keep them clear of the frame's caption.
  std::string parent;
  TwipsRect rect;
};

// Every control of the window outside the entry panel's boxes, the toolbar
// buttons spaced by spaceToolbar, containers before what they contain.
const std::vector<ControlLayout>& mainWindowLayout();
// The control of that name and index; null when there is none.
const ControlLayout* findControl(const std::string& name, int index = -1);
// The control's rectangle relative to the client area.
TwipsRect clientRect(const ControlLayout& control);

// The toolbar's start-up spacing: for i = 1 to n - 1, left of button i = left
// of button i - 1 + width of button i - 1 + kToolbarGap. Button 0 keeps its left.
void spaceToolbar(std::vector<TwipsRect>& buttons);

// The entry panel (EntryPanel) holds a heading label over each of the ten
// columns and the ten entry rows; positions below are relative to the panel.
// Neighbouring columns, like neighbouring rows, overlap by one pixel so that
// their borders coincide.
struct EntryColumn {
  int field;            // 1 to 10: NS, Deg, Min, Sec, EW, Distance, Chord, Radius, LR, Tag
  std::string box;      // "Text1" to "Text10"
  std::string heading;  // "NS", "Deg", ...
  int left;
  int width;
};

inline constexpr int kEntryRows = 10;
inline constexpr int kEntryColumns = 10;
inline constexpr int kHeadingTop = 0;
inline constexpr int kHeadingHeight = 195;
inline constexpr int kEntryRow0Top = kHeadingTop + kHeadingHeight;
inline constexpr int kEntryBoxHeight = 285;  // h, the height of Text1 of row 0

const std::vector<EntryColumn>& entryColumns();

// Top of entry row 0 to 9: row 0 at kEntryRow0Top, then each row at the top
// of the row above + h - kEntryRowOverlap. -1 for a row that does not exist.
int entryRowTop(int row);
// The box of column `field` (1 to 10) in entry row `row` (0 to 9); an empty
// rectangle for either out of range.
TwipsRect entryBoxRect(int row, int field);
// The heading label of column `field`.
TwipsRect headingRect(int field);

// Twips to logical pixels, rounded to the nearest pixel (halves away from 0).
int twipsToPixels(int twips);

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
// A rectangle in logical pixels. Its edges are rounded, not its size, so that
// controls sharing an edge in twips share it in pixels too.
PixelRect toPixels(const TwipsRect& r);

// Centring a window of `window` units on a screen of `screen` units (either
// axis): (screen - window) / 2, negative when the window is the larger.
int centredOffset(int screen, int window);

}  // namespace quorvel
