// Keeps the window's menu shortcuts away from the text controls.
//
// A QLineEdit or QPlainTextEdit claims many keys for itself before the menu
// sees them (Ctrl+Z, Ctrl+C, Ctrl+A, Shift+Del, ...). Installed as an event
// filter on a text control, the router refuses those claims for every key
// that is a shortcut of a menu entry, so the entry's action runs instead, and
// it swallows the key when the entry is disabled or hidden at that moment:
// the shortcut of a disabled entry does nothing, in the box as anywhere else.
// The text controls' own clipboard and undo keys (Shift+Ins, Ctrl+Ins,
// Ctrl+Shift+Z, ...) are swallowed as well: clipboard editing belongs to the
// Edit menu alone.
//
// Keys can reach a text control of a window that is not the active one: a
// window system without a window manager hands them to the window under the
// pointer, and Qt's shortcuts then stay silent. The router runs the menus'
// access keys and shortcuts itself for such a key, so they never turn into
// text, and makes the window the active one for the keys that follow.
//
// A menu's entries are enabled when the menu opens. Before a menu entry's
// shortcut is resolved, the router lets the window run that menu's opening
// first, so the shortcut follows the state of the moment: Ctrl+C copies a
// selection made after the Edit menu was last opened with nothing selected.
//
// When the menu bar takes the keyboard (Alt+E, or Alt alone), the control
// keeps its selection as it does for a menu opened with the mouse: the Edit
// menu's Cut and Copy act on it.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

class QAction;
class QKeyEvent;
class QMenuBar;
class QWidget;

namespace quorvel {

// A shortcut of the menu model ("Ctrl+F", "Shift+Del", "F8") as a key
// sequence; an empty sequence for "".
QKeySequence keySequenceFromPortable(const std::string& text);

// The one key combination of a key event, without the keypad flag.
QKeySequence keySequenceOf(const QKeyEvent& event);

class ShortcutRouter : public QObject {
 public:
  explicit ShortcutRouter(QObject* parent = nullptr) : QObject(parent) {}

  void setMenuShortcuts(const QList<QKeySequence>& shortcuts) { shortcuts_ = shortcuts; }
  bool isMenuShortcut(const QKeySequence& key) const;
  // The menu bar whose access keys and entries the router runs for a key
  // that reaches a window that is not active.
  void setMenuBar(QMenuBar* bar);
  // Runs the opening of the menu (by its object name) that holds an entry
  // with the shortcut about to be resolved.
  void setMenuOpening(std::function<void(const std::string& menuName)> opening) { opening_ = std::move(opening); }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A key press in a window that is not active; true when it was a menu's key.
  bool runMenuKey(QWidget* control, const QKeyEvent& key);
  QAction* accessKeyMenu(const QKeySequence& key) const;
  // Lets the menu holding `key`'s entry refresh its entries' state.
  void openMenuOf(const QKeySequence& key);

  QList<QKeySequence> shortcuts_;
  QPointer<QMenuBar> menuBar_;
  std::function<void(const std::string&)> opening_;
};

}  // namespace quorvel
