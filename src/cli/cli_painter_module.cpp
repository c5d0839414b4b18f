// quorvel-cli-painter.so: the painter on Qt, with the GUI application it
// needs, made on the platform that needs no display unless one is asked for.
#include <QGuiApplication>
#include <iostream>

#include "cli/cli_qt_painter.h"

namespace {

// Qt's own notes (a missing runtime directory and the like) are no business of
// a script reading our output; only its serious complaints get through.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "quorvel-cli: " << message.toStdString() << '\n';
}

int argc = 1;
char name[] = "quorvel-cli";
char* argv[] = {name, nullptr};
QGuiApplication* app = nullptr;  // made here, unless the process has one

}  // namespace

// The entry points the tool looks up by name when it opens the module.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" __attribute__((visibility("default"))) quorvel::cli::Painter* quorvel_cli_painter() {
  if (!QCoreApplication::instance()) {
    qInstallMessageHandler(quietQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt would act on options of its own (-platform, -display, ...) in argv;
    // the tool's arguments are for the tool only.
    app = new QGuiApplication(argc, argv);
  }
  return &quorvel::cli::qtPainter();
}

extern "C" __attribute__((visibility("default"))) void quorvel_cli_painter_close() {
  delete app;
  app = nullptr;
}
// NOLINTEND(readability-identifier-naming)
