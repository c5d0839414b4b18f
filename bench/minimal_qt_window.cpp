// The smallest Qt window program, Qt's own first example: a window with one
// line of text, here of the size given ("WIDTH HEIGHT"), shown, ending on its
// first painted frame. The yardstick of the start-up benchmark.
#include <QApplication>
#include <QLabel>
#include <cstdlib>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Hello world!"));
  if (argc > 2) window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
  quorvel::bench::FirstPaint first(window);
  window.installEventFilter(&first);
  window.show();
  return app.exec();
}
