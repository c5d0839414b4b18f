// The print host of the window: Qt's print dialog and printer, the busy
// pointer and the print options dialog.
//
// The printer is made when the first printout asks for it (it starts the
// system's print service: CUPS and what it links, which no start of the
// window should wait for); it and its settings then stay for the run, so the
// dialog opens with the last choice. The PDF "printer" of the dialog gets the page of quorvel-cli
// print: the printable area a quarter inch inside the sheet, all copies in
// the one file.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "output/print_host.h"

class QPrinter;
class QWidget;

namespace quorvel {

class PrintOptionsDialog;
class QtPrinterSurface;

class QtPrintHost : public PrintHost {
 public:
  explicit QtPrintHost(QWidget* parent);
  ~QtPrintHost() override;

  // Shows the print dialog on the printer; false for Cancel. The default is
  // QPrintDialog with copies (no selection, page range or current page);
  // tests choose the printer themselves.
  using DialogRunner = std::function<bool(QPrinter& printer)>;
  void setDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }
  QPrinter& qprinter();
  // The print options dialog while it is open; null otherwise.
  PrintOptionsDialog* optionsDialog() const;

  int printDialog() override;
  PrinterSurface& printer() override;
  void setBusy(bool busy) override;
  std::string printoutDone() override;
  void showPrintOptions(PrintOptions& options) override;

  // The dialog every printout shows unless a test chose another runner.
  static bool runPrintDialog(QPrinter& printer, QWidget* parent);

 private:
  QWidget* parent_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QtPrinterSurface> surface_;
  DialogRunner runner_;
  QPointer<PrintOptionsDialog> options_;
  bool busy_ = false;
};

}  // namespace quorvel
