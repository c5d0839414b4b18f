// The file dialogs port on Qt's file dialogs.
#pragma once

#include <QStringList>

#include "platform/file_dialogs.h"

class QWidget;

namespace quorvel {

// The program's filter ("Map data(*.map)|*.map", pairs of description and
// pattern joined by "|") as Qt's name filters ("Map data(*.map)"). A
// description that does not end in its pattern in brackets gets it appended,
// so Qt finds the pattern; the description itself is kept as written.
QStringList qtNameFilters(const std::string& filter);

class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}

  std::optional<std::string> saveFileName(const FileDialogRequest& request) override;
  std::optional<std::string> openFileName(const FileDialogRequest& request) override;

 private:
  std::optional<std::string> run(const FileDialogRequest& request, bool save);
  QWidget* parent_;
};

}  // namespace quorvel
