#include "qt/message_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

#include "qt/cp1252.h"

namespace quorvel {

namespace {

QMessageBox::Icon toQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::OK:
      return QMessageBox::Ok;
    case Buttons::OKCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Closing the box without a button: Cancel where there is one, No for Yes/No,
// OK for a lone OK.
Answer closedAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::OK:
      return Answer::OK;
    case Buttons::YesNo:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

}  // namespace

Answer QtDialogs::messageBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
  QMessageBox box(toQtIcon(icon), fromCp1252(title.empty() ? std::string(kProgramTitle) : title), fromCp1252(text),
                  toQtButtons(buttons), parent_);
  box.setTextFormat(Qt::PlainText);
  {
    const KeyboardGoesBack keyboard(parent_);
    box.exec();
  }
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
      return Answer::OK;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return closedAnswer(buttons);
  }
}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  bool ok = false;
  const KeyboardGoesBack keyboard(parent_);
  const QString answer = QInputDialog::getText(parent_, fromCp1252(title.empty() ? std::string(kProgramTitle) : title),
                                               fromCp1252(prompt), QLineEdit::Normal, fromCp1252(defaultText), &ok);
  return ok ? toCp1252(answer) : std::string();
}

void QtDialogs::beep() { QApplication::beep(); }

namespace {

class KeyboardBackOnHide : public QObject {
 public:
  explicit KeyboardBackOnHide(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched == parent()) {
      QWidget* owner = static_cast<QWidget*>(parent())->parentWidget();
      if (owner && owner->window()->isVisible()) owner->window()->activateWindow();
    }
    return false;
  }
};

}  // namespace

void handKeyboardBackWhenHidden(QWidget* window) {
  if (window) new KeyboardBackOnHide(window);
}

KeyboardGoesBack::KeyboardGoesBack(QWidget* owner)
    : window_(QApplication::activeWindow() ? QApplication::activeWindow()
              : owner                      ? owner->window()
                                           : nullptr) {}

KeyboardGoesBack::~KeyboardGoesBack() {
  // Asked for even when Qt counts the window active still: without a window
  // manager the server's keyboard went with the box's window, whatever Qt
  // last heard.
  if (window_ && window_->isVisible()) window_->activateWindow();
}

}  // namespace quorvel
