// The property description box lays a long line out a piece at a time and
// still gives back exactly the text it holds, edits and copies included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "qt/header_box.h"

namespace quorvel {
namespace {

// A line of `n` letters and no blank, as no box can wrap at a word.
QString unbroken(int n) {
  QString s;
  s.reserve(n);
  for (int i = 0; i < n; ++i) s += QChar('a' + i % 26);
  return s;
}

QString words(int n) {
  QString s;
  while (s.size() < n) s += QStringLiteral("thence north along the line ");
  return s.left(n);
}

int longestBlock(const HeaderBox& box) {
  int longest = 0;
  for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) longest = std::max(longest, b.length() - 1);
  return longest;
}

TEST(HeaderBox, LongLinesAreLaidOutInPiecesAndComeBackWhole) {
  const QString cases[] = {
      "",
      "Lot 7\nBlock 2",
      "\n\nLot 7\n\n",
      unbroken(HeaderBox::kPieceChars),
      unbroken(HeaderBox::kPieceChars + 1),
      unbroken(10 << 20),
      words(3 * HeaderBox::kPieceChars + 17) + "\n" + unbroken(2500) + "\n\nend\n",
      QString(QChar(0xA0)).repeated(5000),
  };
  for (const QString& text : cases) {
    HeaderBox box;
    box.setText(text);
    EXPECT_EQ(box.text(), text) << text.size();
    EXPECT_LE(longestBlock(box), HeaderBox::kPieceChars) << text.size();
  }
}

TEST(HeaderBox, EditsAcrossThePiecesKeepTheLine) {
  HeaderBox box;
  const QString line = unbroken(2 * HeaderBox::kPieceChars + 500);
  box.setText("Lot 7\n" + line);
  const int start = 6;  // where the long line begins

  // Typing in the second piece, then Enter in the middle of it.
  QTextCursor c(box.document());
  c.setPosition(start + HeaderBox::kPieceChars + 1 + 10);  // ten letters into the second piece
  c.insertText("XY");
  QString expected = "Lot 7\n" + line;
  expected.insert(start + HeaderBox::kPieceChars + 10, "XY");
  EXPECT_EQ(box.text(), expected);
  c.insertBlock();
  expected.insert(start + HeaderBox::kPieceChars + 12, "\n");
  EXPECT_EQ(box.text(), expected);

  // Enter at the end of the text starts a line of its own.
  c.movePosition(QTextCursor::End);
  c.insertBlock();
  c.insertText("end");
  EXPECT_EQ(box.text(), expected + "\nend");

  // A copy of a selection over two pieces is the letters selected.
  c.setPosition(start + 990);
  c.setPosition(start + HeaderBox::kPieceChars + 1 + 5, QTextCursor::KeepAnchor);
  box.setTextCursor(c);
  box.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), expected.mid(start + 990, 15));
}

}  // namespace
}  // namespace quorvel
