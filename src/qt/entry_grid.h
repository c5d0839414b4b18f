// EntryGrid: the entry area inside the frame "Enter Metes and Bounds here":
// the column headings, the ten rows of entry boxes Text1..Text10, the scroll
// bar VScroll1 and the buttons "&Insert a Row" and "Remove a Row". It is the
// EntryView of the editor (EntryRows): every event of the boxes goes to its
// EntryEvents, and the grid shows what the editor sets. The `utility` box and the
// property description box live in the main window; the grid is told of them.
//
// Focus events. The editor hears of real focus moves between the window's
// controls only. A focus-out whose reason is the window losing activation, a
// pop-up menu opening or the menu bar taking the keyboard is held back: the
// box keeps the focus as far as the editor is concerned, and when the focus
// comes back to it nothing is said. When the focus turns up somewhere else
// instead, the editor hears of the focus-out it missed first.
//
// focusBox and focusUtility deliver the focus-out and the focus-in before
// they return. In the active window Qt's setFocus does that itself. In a
// window that is not active (behind a message box that has just closed, or
// not shown yet) setFocus only moves the window's focus child and sends no
// events; the grid then tells the editor itself, in Qt's order: the new focus
// is in place first, then the old box hears its focus-out, then - only if the
// focus is still where this move put it - the new box its focus-in.
#pragma once

#include <QLineEdit>  // QPointer<QLineEdit> needs the whole class
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/menu_model.h"
#include "editor/entry_events.h"
#include "editor/entry_view.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

namespace quorvel {

class EntryBox;
class EntryScrollBar;

class EntryGrid : public QWidget, public EntryView {
 public:
  explicit EntryGrid(QWidget* parent = nullptr);
  ~EntryGrid() override;

  // Events go to `rows` from now on; null stops them.
  void attach(EntryEvents* rows) { rows_ = rows; }
  // The window's `utility` box, which takes the focus while rows are refilled.
  void setUtility(QLineEdit* utility) { utility_ = utility; }
  // Where setHint writes (the window's Commentbox).
  void setHintLabel(QLabel* label) { hintLabel_ = label; }
  // The entries of the tag pop-up menu ("Popup" of the menu model).
  void setTagMenu(const Menu& popup) { tagMenu_ = popup; }
  // Runs the tag pop-up menu and returns the action chosen (null when it was
  // dismissed). By default the menu is executed at the mouse position; tests
  // answer it here instead.
  using TagMenuRunner = std::function<QAction*(QMenu& menu)>;
  void setTagMenuRunner(TagMenuRunner runner) { tagMenuRunner_ = std::move(runner); }
  // Installs `filter` (the shortcut router) on every box.
  void installBoxFilter(QObject* filter);

  QLineEdit* box(int i, int k) const;
  QScrollBar* scrollBar() const;
  // Whether VScroll1 is repeating a held arrow or page click.
  bool scrollRepeating() const;
  QPushButton* insertButton() const { return insert_; }
  QPushButton* deleteButton() const { return delete_; }

  // --- EntryView ---
  std::string boxText(int i, int k) const override;
  void setBoxText(int i, int k, const std::string& text) override;
  void setBoxColor(int i, int k, Rgb color) override;
  void focusBox(int i, int k) override;
  void focusUtility() override;
  void setHint(const std::string& text) override;
  TagMenuChoice popupTagMenu() override;
  int scrollValue() const override;
  void setScrollValue(int s) override;

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The boxes report their events.
  friend class EntryBox;

  // --- FocusedTextControl: the Edit menu reaches the grid through the port ---
  std::optional<std::string> selectedText() const override;
  bool canUndo() const override;
  void replaceSelection(const std::string& text) override;
  void undo() override;
  bool canRedo() const override;
  void redo() override;

  // --- from the boxes ---
  void boxFocusIn(EntryBox* box, Qt::FocusReason reason);
  void boxFocusOut(EntryBox* box, Qt::FocusReason reason);
  // True when the key was handled and the box must not see it.
  bool boxKeyPress(EntryBox* box, QKeyEvent* event);
  void boxDoubleClick(EntryBox* box);
  void boxMouseMove(EntryBox* box);

  EntryBox* entryBox(int i, int k) const;
  void moveFocusTo(QWidget* target);
  // The editor hears the focus-in of `box` (after the focus-out of the box it
  // still thinks focused, if any).
  void deliverFocusIn(EntryBox* box);
  void deliverFocusOut();
  void focusChanged(QWidget* old, QWidget* now);
  // The control the Edit menu acts on.
  QWidget* editTarget() const;

  EntryEvents* rows_ = nullptr;
  QLabel* hintLabel_ = nullptr;
  Menu tagMenu_;
  TagMenuRunner tagMenuRunner_;
  std::array<std::array<EntryBox*, 10>, 10> boxes_{};  // [row][column - 1]
  QPointer<QLineEdit> utility_;
  EntryScrollBar* scroll_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* delete_ = nullptr;
  // The box the editor was last told has the focus, and has not been told
  // it lost it.
  QPointer<EntryBox> delivered_;
  // The last control of this window that had the focus, other than the menu
  // bar (which takes it while the menus are driven by the keyboard).
  QPointer<QWidget> lastFocus_;
  int wheelRemainder_ = 0;
};

}  // namespace quorvel
