// quorvel-cli: starts a GUI application on the offscreen platform (no display
// needed) and hands the arguments to the tool.
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace {
// Qt's own notes (a missing runtime directory and the like) are no business of
// a script reading our output; only its serious complaints get through.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "quorvel-cli: " << message.toStdString() << '\n';
}
}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(quietQtMessages);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::vector<std::string> args(argv + 1, argv + argc);
  // Qt would act on options of its own (-platform, -display, ...) found in
  // argv; the tool's arguments are for the tool only.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  const int status = quorvel::cli::run(args, std::cout, std::cerr);
  // What was printed must have reached its place: a full disk behind the
  // standard output is a failure, not a success.
  errno = 0;
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno;
    std::cerr << "quorvel-cli: cannot write the standard output";
    if (error != 0) std::cerr << ": " << std::strerror(error);
    std::cerr << '\n';
    return status == 0 ? 1 : status;
  }
  return status;
}
