#include "qt/run_window.h"

#include <QApplication>
#include <QFileInfo>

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
  return app.exec();
}

}  // namespace quorvel
