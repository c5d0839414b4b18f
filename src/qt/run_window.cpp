#include "qt/run_window.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <iostream>

#include "core/version.h"
#include "qt/main_window.h"

namespace quorvel {

MeasurementSystem measurementSystemOf(QLocale::MeasurementSystem system) {
  switch (system) {
    case QLocale::MetricSystem:
      return MeasurementSystem::Metric;
    case QLocale::ImperialUSSystem:
      return MeasurementSystem::ImperialUS;
    case QLocale::ImperialUKSystem:
      return MeasurementSystem::ImperialUK;
  }
  return MeasurementSystem::Unknown;
}

std::string fileToOpen(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--")) {
      if (i + 1 < arguments.size())
        return QFile::encodeName(QFileInfo(arguments[i + 1]).absoluteFilePath()).toStdString();
      return "";
    }
    if (a.startsWith(QLatin1Char('-'))) continue;
    return QFile::encodeName(QFileInfo(a).absoluteFilePath()).toStdString();
  }
  return "";
}

StartRequest startRequest(const std::vector<std::string>& arguments) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--") break;
    if (a == "--version") return StartRequest::Version;
    if (a == "--help" || a == "-h") return StartRequest::Help;
  }
  return StartRequest::Window;
}

std::string windowHelpText() {
  return "Usage: quorvel [OPTIONS] [FILE.map]\n"
         "\n"
         "The deed plotter's window: type the calls of a metes-and-bounds land\n"
         "description and Quorvel draws the parcel and reports its misclosure, area and\n"
         "perimeter. FILE.map, a map data file, is opened once the window is up.\n"
         "\n"
         "Options:\n"
         "  --version              print the version and exit\n"
         "  -h, --help             this text\n"
         "  --                     what follows is FILE.map, even when it begins with \"-\"\n"
         "The toolkit's own options (-platform NAME, -display DISPLAY, -style NAME, ...)\n"
         "are taken as well.\n"
         "\n"
         "quorvel-cli does the same work without a window (quorvel-cli --help).\n";
}

SettingsFile programSettings() {
  const std::string appDir = appDirFromDirectory(QCoreApplication::applicationDirPath().toStdString());
  const std::string baseName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
  return readSettingsFile(settingsFilePath(appDir, baseName, processEnvironment()));
}

int runQuorvelWindow(int argc, char** argv) {
  switch (startRequest(std::vector<std::string>(argv, argv + argc))) {
    case StartRequest::Version:
      std::cout << "quorvel " << programVersion() << '\n';
      return std::cout.flush() ? 0 : 1;
    case StartRequest::Help:
      std::cout << windowHelpText();
      return std::cout.flush() ? 0 : 1;
    case StartRequest::Window:
      break;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel"));

  MainWindow window(programSettings(), measurementSystemOf(QLocale().measurementSystem()));
  window.show();
  // "quorvel FILE.map" opens that file, once the window is up.
  const std::string file = fileToOpen(QCoreApplication::arguments());
  QTimer::singleShot(0, &window, [&window, file] { window.startDocuments(file); });
  return app.exec();
}

}  // namespace quorvel
