#include "qt/shortcut_router.h"

#include <QEvent>
#include <QKeyEvent>

#include "qt/cp1252.h"

namespace quorvel {

namespace {

// The text controls' own editing keys that the Edit menu stands in for.
bool isTextControlEditKey(const QKeyEvent& e) {
  return e.matches(QKeySequence::Undo) || e.matches(QKeySequence::Redo) || e.matches(QKeySequence::Cut) ||
         e.matches(QKeySequence::Copy) || e.matches(QKeySequence::Paste);
}

}  // namespace

QKeySequence keySequenceFromPortable(const std::string& text) {
  if (text.empty()) return QKeySequence();
  return QKeySequence::fromString(fromCp1252(text), QKeySequence::PortableText);
}

QKeySequence keySequenceOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(event.key())));
}

bool ShortcutRouter::isMenuShortcut(const QKeySequence& key) const {
  for (const QKeySequence& s : shortcuts_) {
    if (s.matches(key) == QKeySequence::ExactMatch) return true;
  }
  return false;
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (!isMenuShortcut(keySequenceOf(*key)) && !isTextControlEditKey(*key)) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Left unaccepted, the override lets the shortcut map run the menu action.
    event->ignore();
    return true;
  }
  // A key press gets here only when no enabled action took the shortcut.
  return true;
}

}  // namespace quorvel
