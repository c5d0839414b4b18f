#include "qt/header_box.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace quorvel {

namespace {

// The user state of a block that goes on with the line of the block before
// it. A block the user starts with Enter has the default state (-1), so it
// is a line of its own.
constexpr int kGoesOn = 1;

// Where a long line is cut: after a blank near the piece's end when there is
// one, so the pieces wrap as the line would, else at the piece's length (not
// between the two halves of a surrogate pair).
int pieceEnd(const QString& line, int from) {
  int end = from + HeaderBox::kPieceChars;
  if (end >= line.size()) return static_cast<int>(line.size());
  for (int i = end; i > from + HeaderBox::kPieceChars * 3 / 4; --i) {
    if (line[i - 1] == QChar(' ')) return i;
  }
  if (line[end - 1].isHighSurrogate()) --end;
  return end;
}

// A block's text: line and paragraph separators a user typed are line ends.
QString blockText(const QTextBlock& b) {
  QString t = b.text();
  t.replace(QChar::ParagraphSeparator, QChar('\n'));
  t.replace(QChar::LineSeparator, QChar('\n'));
  return t;
}

}  // namespace

HeaderBox::HeaderBox(QWidget* parent) : QPlainTextEdit(parent) {}

void HeaderBox::setText(const QString& text) {
  // The pieces of each line, in order, and whether each goes on with the
  // one before it.
  QString pieces;
  std::vector<bool> goesOn;
  const QStringList lines = text.split(QChar('\n'));
  for (const QString& line : lines) {
    int from = 0;
    bool first = true;
    do {
      const int end = pieceEnd(line, from);
      if (!pieces.isEmpty() || !goesOn.empty()) pieces += QChar('\n');
      pieces += QStringView(line).mid(from, end - from);
      goesOn.push_back(!first);
      first = false;
      from = end;
    } while (from < line.size());
  }
  setPlainText(pieces);
  size_t k = 0;
  for (QTextBlock b = document()->begin(); b.isValid() && k < goesOn.size(); b = b.next(), ++k) {
    if (goesOn[k]) b.setUserState(kGoesOn);
  }
  ++texts_;
}

qint64 HeaderBox::version() const { return (texts_ << 32) + document()->revision(); }

QString HeaderBox::text() const {
  // Asked for a few times a second (the title, the recovery copy): made
  // again only after a change.
  if (cachedVersion_ == version()) return cached_;
  cached_ = textBetween(0, document()->characterCount() - 1);
  cachedVersion_ = version();
  return cached_;
}

QString HeaderBox::textBetween(int from, int to) const {
  QString out;
  for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
    if (b.position() > from && b.userState() != kGoesOn) out += QChar('\n');
    const int start = std::max(from - b.position(), 0);
    const int end = std::min(to - b.position(), b.length() - 1);
    if (end > start) out += blockText(b).mid(start, end - start);
  }
  return out;
}

QMimeData* HeaderBox::createMimeDataFromSelection() const {
  const QTextCursor c = textCursor();
  auto* mime = new QMimeData;
  mime->setText(textBetween(c.selectionStart(), c.selectionEnd()));
  return mime;
}

}  // namespace quorvel
