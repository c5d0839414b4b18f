// Pictures of the seven toolbar buttons (Toolbar 0 to 6: redraw, clear line,
// clear all, print map, calculate area, calculate perimeter, calculate gap).
//
// A button takes the icon of the desktop's icon theme where the theme has a
// fitting one; otherwise, and for the three map commands that no theme
// names, it takes a picture drawn here, so a button is never blank. The drawn
// pictures hold a pixmap for 1x (24 px) and one for 2x screens (48 px), each
// painted at its own size rather than scaled.
#pragma once

#include <QIcon>
#include <QString>

namespace quorvel {

inline constexpr int kToolbarIconSize = 24;  // logical pixels

// The freedesktop icon name for button `index`, "" when none fits (area,
// perimeter, gap) or the index is not a button.
QString toolbarThemeIconName(int index);

// The drawn picture of button `index`; a null icon for an index outside 0..6.
QIcon fallbackToolbarIcon(int index);

// The theme's icon when the current theme has it, else the drawn picture.
QIcon toolbarIcon(int index);

}  // namespace quorvel
