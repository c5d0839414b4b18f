// The long-work port on a progress box: the work runs on a thread of its own
// while the window goes on painting, the box shows the share done and its
// Cancel asks the work to stop.
#pragma once

#include "app/scan_import.h"

class QWidget;

namespace quorvel {

class QtLongWork : public LongWork {
 public:
  explicit QtLongWork(QWidget* parent) : parent_(parent) {}
  void run(const std::string& label, scan::ScanControl& control, const std::atomic<int64_t>& pages,
           const std::function<void()>& work) override;

  // The box appears only for work that lasts longer than this.
  static constexpr int kShowAfterMs = 300;

 private:
  QWidget* parent_;
};

}  // namespace quorvel
