/*
 * Passes text to and from Qt's clipboard, converting to and from the program's own encoding;
 * without a clipboard, writing does nothing and reading gives "".
 */
#include "qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "qt/cp1252.h"

namespace quorvel {

void QtClipboard::clear() {
  if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}

void QtClipboard::setText(const std::string& text) {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(fromCp1252(text));
}

std::string QtClipboard::text() const {
  const QClipboard* c = QGuiApplication::clipboard();
  return c ? toCp1252(c->text()) : std::string();
}

std::string QtClipboard::unicodeText() const {
  const QClipboard* c = QGuiApplication::clipboard();
  // UTF-8 keeps characters that the conversion in text() cannot hold.
  return c ? c->text().toUtf8().toStdString() : std::string();
}

}  // namespace quorvel
