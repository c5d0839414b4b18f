#include "qt/qt_print_host.h"

#include <QApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "qt/message_dialogs.h"
#include "qt/print_options_dialog.h"
#include "qt/printer_surface.h"

namespace quorvel {

namespace {
// As quorvel-cli's PDF page: a printer's common unprintable border.
constexpr double kPdfMarginMillimetres = 6.35;
}  // namespace

QtPrintHost::QtPrintHost(QWidget* parent) : parent_(parent) {
  runner_ = [this](QPrinter& printer) { return runPrintDialog(printer, parent_); };
}

QtPrintHost::~QtPrintHost() {
  surface_.reset();
  setBusy(false);
}

bool QtPrintHost::runPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // Each copy is a job of its own; there is nothing to collate.
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
  // Qt's own dialog keeps showing its page choices whatever the options say
  // (it shows the group again each time it lays itself out); a printout
  // always prints all of its pages, so the group is moved onto a shelf that
  // is never shown. The dialog still finds it there.
  if (QWidget* range = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange"))) {
    auto* shelf = new QWidget(&dialog);
    shelf->hide();
    range->setParent(shelf);
  }
  const KeyboardGoesBack keyboard(dialog.parentWidget());
  return dialog.exec() == QDialog::Accepted;
}

QPrinter& QtPrintHost::qprinter() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

int QtPrintHost::printDialog() {
  surface_.reset();
  if (!runner_(qprinter())) return 0;
  const int copies = std::max(1, printer_->copyCount());
  // The printout makes one job per copy itself.
  printer_->setCopyCount(1);
  printer_->setFullPage(false);
  const bool toFile = printer_->outputFormat() == QPrinter::PdfFormat;
  std::string cannotStart;
  if (toFile) {
    printer_->setPageMargins(
        QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres),
        QPageLayout::Millimeter);
    cannotStart = "the file '" + printer_->outputFileName().toStdString() + "' cannot be written";
  } else {
    cannotStart = "the printer '" + printer_->printerName().toStdString() + "' is not available";
  }
  surface_ = std::make_unique<QtPrinterSurface>(
      *printer_, toFile ? QtPrinterSurface::Jobs::OneDocument : QtPrinterSurface::Jobs::Separate, cannotStart);
  return copies;
}

PrinterSurface& QtPrintHost::printer() { return *surface_; }

PrintOptionsDialog* QtPrintHost::optionsDialog() const { return options_.data(); }

void QtPrintHost::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

std::string QtPrintHost::printoutDone() {
  if (surface_) surface_->finish();
  return {};
}

void QtPrintHost::showPrintOptions(PrintOptions& options) {
  if (options_) {
    options_->raise();
    options_->activateWindow();
    return;
  }
  options_ = new PrintOptionsDialog(options, parent_);
  handKeyboardBackWhenHidden(options_);
  options_->show();
}

}  // namespace quorvel
