#include "qt/qt_file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "qt/cp1252.h"
#include "qt/message_dialogs.h"

namespace quorvel {

QStringList qtNameFilters(const std::string& filter) {
  const QStringList parts = fromCp1252(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    const QString& pattern = parts[i + 1];
    const QString bracketed = QLatin1Char('(') + pattern + QLatin1Char(')');
    if (description.endsWith(bracketed)) {
      filters.push_back(description);
      continue;
    }
    // "Map data(*.map" names its pattern without closing the bracket: the
    // dialog shows it closed, once.
    const qsizetype open = description.lastIndexOf(QLatin1Char('(') + pattern);
    if (open >= 0 && description.indexOf(QLatin1Char(')'), open) < 0) {
      filters.push_back(description.left(open) + bracketed);
      continue;
    }
    filters.push_back(description + QLatin1Char(' ') + bracketed);
  }
  return filters;
}

std::optional<std::string> QtFileDialogs::run(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (!request.title.empty()) dialog.setWindowTitle(fromCp1252(request.title));
  // The commands ask about overwriting themselves, and add the extension.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = qtNameFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  }
  const QString name = QFile::decodeName(request.fileName.c_str());
  if (!name.isEmpty() && QFileInfo(name).isAbsolute()) {
    dialog.setDirectory(QFileInfo(name).absolutePath());
    dialog.selectFile(QFileInfo(name).fileName());
  } else {
    dialog.setDirectory(QFile::decodeName(request.initialDirectory.c_str()));
    if (!name.isEmpty()) dialog.selectFile(name);
  }
  {
    const KeyboardGoesBack keyboard(parent_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  }
  if (request.chosenFilter) {
    const qsizetype at = filters.indexOf(dialog.selectedNameFilter());
    *request.chosenFilter = at >= 0 ? static_cast<int>(at) + 1 : request.filterIndex;
  }
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen.front()).toStdString();
}

std::optional<std::string> QtFileDialogs::saveFileName(const FileDialogRequest& request) { return run(request, true); }

std::optional<std::string> QtFileDialogs::openFileName(const FileDialogRequest& request) { return run(request, false); }

}  // namespace quorvel
