#include "qt/long_work.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace quorvel {

void QtLongWork::run(const std::string& label, scan::ScanControl& control, const std::atomic<int64_t>& pages,
                     const std::function<void()>& work) {
  QProgressDialog box(QString::fromUtf8(label.c_str()), QObject::tr("Cancel"), 0, 1000, parent_);
  box.setObjectName(QStringLiteral("LongWork"));
  box.setWindowModality(Qt::WindowModal);
  box.setMinimumDuration(kShowAfterMs);
  box.setAutoClose(false);
  box.setAutoReset(false);
  box.setValue(0);

  std::atomic<bool> done{false};
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done) {
      loop.quit();
      return;
    }
    const int64_t total = pages.load() * 100;
    if (total > 0) box.setValue(static_cast<int>(std::min<int64_t>(1000, control.work.load() * 1000 / total)));
  });
  QObject::connect(&box, &QProgressDialog::canceled, &loop, [&] {
    control.cancel = true;
    box.setLabelText(QObject::tr("Cancelling..."));
  });
  // A failure of the work is the command's, shown where every command's
  // failure is shown: it goes back to the window's thread.
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done = true;
  });
  poll.start();
  loop.exec();
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace quorvel
