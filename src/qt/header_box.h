// The property description box (Headerbox): a plain text box whose long
// lines are laid out a piece at a time.
//
// A text box lays out a whole paragraph at once, and one line of a megabyte
// without a blank (a description pasted from a broken file) takes it
// minutes to wrap. Here a line longer than kPieceChars is held as several
// blocks of the box's document, each after the first marked as going on
// with the line: the box lays out only the blocks it shows, and text()
// joins them back, so what the box gives (to Save, to the printout) is
// exactly the text it was given, with the user's edits.
#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace quorvel {

class HeaderBox : public QPlainTextEdit {
 public:
  // The longest piece of a line the box lays out as one block.
  static constexpr int kPieceChars = 1000;

  explicit HeaderBox(QWidget* parent = nullptr);

  // The whole text, lines ended by '\n'.
  void setText(const QString& text);
  QString text() const;
  // Changes whenever the text may have: after setText and after every edit.
  qint64 version() const;

 protected:
  // A copy or a drag of a selection joins the pieces of a line too.
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // The text between two document positions, the pieces of a line joined.
  QString textBetween(int from, int to) const;

  qint64 texts_ = 0;  // setText calls
  mutable QString cached_;
  mutable qint64 cachedVersion_ = -1;
};

}  // namespace quorvel
