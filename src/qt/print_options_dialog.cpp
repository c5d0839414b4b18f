#include "qt/print_options_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/layout.h"
#include "qt/cp1252.h"

namespace quorvel {

namespace {

// The control's design rectangle in logical pixels, at least as high as the
// widget needs, centred on the designed row.
QRect placed(const DialogControl& c, const QWidget* w) {
  const int height = std::max(twipsToPixels(c.height), w->sizeHint().height());
  // Extra height is split above and below the row: designed at top 100 and 17 high, a widget
  // needing 23 starts at 97.
  const int top = twipsToPixels(c.top) - (height - twipsToPixels(c.height)) / 2;
  return QRect(twipsToPixels(c.left), top, std::max(twipsToPixels(c.width), w->sizeHint().width()), height);
}

}  // namespace

PrintOptionsDialog::PrintOptionsDialog(PrintOptions& options, QWidget* parent)
    : QDialog(parent), options_(options), form_(options) {
  setObjectName(QStringLiteral("Printoptions"));
  setWindowTitle(QString::fromLatin1(kPrintOptionsCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  QFont f = font();
  f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  f.setPointSizeF(8);
  setFont(f);

  auto* label = new QLabel(fromCp1252(kPrintOptionsLabel.caption), this);
  label->setGeometry(placed(kPrintOptionsLabel, label));

  for (int i = 0; i < kPrintOptionBoxes; ++i) {
    auto* b = new QCheckBox(fromCp1252(kPrintOptionChecks[static_cast<size_t>(i)].caption), this);
    b->setObjectName(QStringLiteral("Printoptioncheck%1").arg(i));
    b->setChecked(form_.checked(i));
    b->setEnabled(PrintOptionsForm::changeable(i));
    b->setGeometry(placed(kPrintOptionChecks[static_cast<size_t>(i)], b));
    connect(b, &QCheckBox::toggled, this, [this, i](bool on) {
      form_.setChecked(i, on);
      boxes_[static_cast<size_t>(i)]->setChecked(form_.checked(i));
    });
    boxes_[static_cast<size_t>(i)] = b;
  }
  // The screen order, for Tab: "Balance Gap" stands above "Frame".
  setTabOrder(boxes_[2], boxes_[4]);
  setTabOrder(boxes_[4], boxes_[3]);

  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(fromCp1252(kPrintOptionsButtons[static_cast<size_t>(i)].caption), this);
    b->setObjectName(QStringLiteral("OKButton%1").arg(i));
    b->setGeometry(placed(kPrintOptionsButtons[static_cast<size_t>(i)], b));
    connect(b, &QPushButton::clicked, this, [this, i] { okButton(i); });
    buttons_[static_cast<size_t>(i)] = b;
  }
  buttons_[0]->setDefault(true);

  setFixedSize(twipsToPixels(kPrintOptionsWidth), twipsToPixels(kPrintOptionsHeight));
  const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect s = screen->geometry();
    const DialogPosition p = centredDialog(s.width(), s.height(), frameGeometry().width(), frameGeometry().height());
    move(s.left() + p.left, s.top() + p.top);
  }
}

void PrintOptionsDialog::okButton(int index) {
  form_.okButton(index, options_);
  close();
}

}  // namespace quorvel
