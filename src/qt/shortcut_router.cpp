#include "qt/shortcut_router.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "qt/cp1252.h"

namespace quorvel {

namespace {

// The text controls' own editing keys that the Edit menu stands in for.
bool isTextControlEditKey(const QKeyEvent& e) {
  return e.matches(QKeySequence::Undo) || e.matches(QKeySequence::Redo) || e.matches(QKeySequence::Cut) ||
         e.matches(QKeySequence::Copy) || e.matches(QKeySequence::Paste);
}

// The visible entry of `menu` (or of its submenus) with the shortcut `key`;
// only an enabled one unless `anyState`.
QAction* entryWithShortcut(const QMenu& menu, const QKeySequence& key, bool anyState = false) {
  for (QAction* a : menu.actions()) {
    if (!a->isVisible() || (!anyState && !a->isEnabled())) continue;
    if (QMenu* sub = a->menu()) {
      if (QAction* found = entryWithShortcut(*sub, key, anyState)) return found;
    } else if (!a->shortcut().isEmpty() && a->shortcut().matches(key) == QKeySequence::ExactMatch) {
      return a;
    }
  }
  return nullptr;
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

void ShortcutRouter::setMenuBar(QMenuBar* bar) { menuBar_ = bar; }

QAction* ShortcutRouter::accessKeyMenu(const QKeySequence& key) const {
  if (!menuBar_) return nullptr;
  for (QAction* a : menuBar_->actions()) {
    if (a->menu() && a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key) return a;
  }
  return nullptr;
}

void ShortcutRouter::openMenuOf(const QKeySequence& key) {
  if (!menuBar_ || !opening_) return;
  for (QAction* top : menuBar_->actions()) {
    if (!top->menu() || !top->isVisible()) continue;
    if (entryWithShortcut(*top->menu(), key, true)) {
      opening_(top->menu()->objectName().toStdString());
      return;
    }
  }
}

bool ShortcutRouter::runMenuKey(QWidget* control, const QKeyEvent& key) {
  QWidget* window = control->window();
  if (!menuBar_ || menuBar_->window() != window) return false;
  // The keys after this one take Qt's own way again.
  window->activateWindow();
  const QKeySequence seq = keySequenceOf(key);
  if (QAction* menu = accessKeyMenu(seq)) {
    menuBar_->setActiveAction(menu);
    return true;
  }
  if (!isMenuShortcut(seq)) return false;
  openMenuOf(seq);
  for (QAction* top : menuBar_->actions()) {
    if (!top->menu() || !top->isVisible()) continue;
    if (QAction* entry = entryWithShortcut(*top->menu(), seq)) {
      entry->trigger();
      break;
    }
  }
  return true;  // a disabled entry's key does nothing
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
    // A line edit drops its selection when it loses the focus, except to a
    // menu: the menu bar taking the keyboard is a menu opening too.
    QFocusEvent asPopup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(watched, &asPopup);
    return true;
  }
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  auto* control = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::KeyPress && control && !control->window()->isActiveWindow() &&
      QApplication::activePopupWidget() == nullptr) {
    if (runMenuKey(control, *key)) return true;
  }
  if (!isMenuShortcut(keySequenceOf(*key)) && !isTextControlEditKey(*key)) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    if (isMenuShortcut(keySequenceOf(*key))) openMenuOf(keySequenceOf(*key));
    // Left unaccepted, the override lets the shortcut map run the menu action.
    event->ignore();
    return true;
  }
  // A key press gets here only when no enabled action took the shortcut.
  return true;
}

}  // namespace quorvel
