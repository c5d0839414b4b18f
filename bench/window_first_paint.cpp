// The plotter's window started as the program starts it (settings read, the
// window built and shown, the documents started), linked with exactly what
// the program links; it ends on the map box's first painted frame. The
// start-up benchmark times it beside minimal_qt_window.
#include <QApplication>
#include <QLocale>
#include <QTimer>

#include "bench/first_paint.h"
#include "qt/main_window.h"
#include "qt/run_window.h"

int main(int argc, char** argv) {
  using namespace quorvel;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvel"));
  MainWindow window(programSettings(), measurementSystemOf(QLocale().measurementSystem()));
  QWidget* map = window.findChild<QWidget*>(QStringLiteral("minmap"));
  if (!map) return 1;
  bench::FirstPaint first(window);
  map->installEventFilter(&first);
  window.show();
  QTimer::singleShot(0, &window, [&window] { window.startDocuments(""); });
  return app.exec();
}
