// An in-memory clipboard.
#pragma once

#include <string>

#include "platform/clipboard.h"

namespace quorvel::test {

class FakeClipboard : public Clipboard {
 public:
  void clear() override;
  void setText(const std::string& text) override;
  std::string text() const override;

  bool holdsText() const { return holdsText_; }
  int clears = 0;

 private:
  std::string text_;
  bool holdsText_ = false;
};

}  // namespace quorvel::test
