// The program's help viewer and the desktop port on Qt: the help page in a
// window of its own (a QTextBrowser, links followed inside it), a document
// opened with the desktop's default application.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/desktop.h"

class QTextBrowser;

namespace quorvel {

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Shows the page at its top (its contents).
  void showPage(const QString& path);
  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

class QtDesktop : public Desktop {
 public:
  explicit QtDesktop(QWidget* owner) : owner_(owner) {}
  void showHelp(const std::string& path) override;
  bool openDocument(const std::string& path) override;
  HelpWindow* helpWindow() const { return help_; }

 private:
  QWidget* owner_;
  QPointer<HelpWindow> help_;
};

}  // namespace quorvel
