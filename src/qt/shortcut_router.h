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
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <string>

class QKeyEvent;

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

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QKeySequence> shortcuts_;
};

}  // namespace quorvel
