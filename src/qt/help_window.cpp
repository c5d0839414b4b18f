#include "qt/help_window.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "qt/message_dialogs.h"

namespace quorvel {

// Qt::Window makes this a top-level window despite its parent, which still deletes it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Quorvel Help"));
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  auto* back = new QPushButton(QStringLiteral("&Back"), this);
  auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
  auto* close = new QPushButton(QStringLiteral("C&lose"), this);
  back->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(contents, &QPushButton::clicked, browser_, &QTextBrowser::home);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(contents);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(640, 720);
}

void HelpWindow::showPage(const QString& path) {
  browser_->setSource(QUrl::fromLocalFile(path));
  // Clearing after the new source is set leaves that page as the only entry: Back is disabled, and
  // Contents returns to this page.
  browser_->clearHistory();
  show();
  raise();
  activateWindow();
}

void QtDesktop::showHelp(const std::string& path) {
  // One viewer, owned by the main window, brought back to its contents.
  if (!help_) {
    help_ = new HelpWindow(owner_);
    handKeyboardBackWhenHidden(help_);
  }
  help_->showPage(QFile::decodeName(path.c_str()));
}

bool QtDesktop::openDocument(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}

}  // namespace quorvel
