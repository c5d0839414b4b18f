// Says "painted WIDTH HEIGHT" on standard output once the watched widget has
// painted its first frame, and quits the application: the end of a start-up
// the process benchmarks time. Shared by the two programs they compare.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace quorvel::bench {

class FirstPaint : public QObject {
 public:
  // `window`'s size is what the line reports.
  explicit FirstPaint(const QWidget& window) : window_(window) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [this] {
        std::printf("painted %d %d\n", window_.width(), window_.height());
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  const QWidget& window_;
  bool seen_ = false;
};

}  // namespace quorvel::bench
