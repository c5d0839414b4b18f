#include "qt/run_window.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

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

int runQuorvelWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel"));

  // The settings file carries the executable's name: AppDir + name + ".ini",
  // else the same name in the user's configuration directory. It is read once
  // and never written.
  const std::string AppDir = appDirFromDirectory(QCoreApplication::applicationDirPath().toStdString());
  const std::string baseName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
  const SettingsFile settings = readSettingsFile(settingsFilePath(AppDir, baseName, processEnvironment()));

  MainWindow window(settings, measurementSystemOf(QLocale().measurementSystem()));
  window.show();
  // "quorvel FILE.map" opens that file, once the window is up.
  const std::string file = fileToOpen(QCoreApplication::arguments());
  QTimer::singleShot(0, &window, [&window, file] { window.startDocuments(file); });
  return app.exec();
}

}  // namespace quorvel
