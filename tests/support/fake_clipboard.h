// An in-memory clipboard.
#pragma once

#include <optional>
#include <string>

#include "platform/clipboard.h"

namespace quorvel::test {

class FakeClipboard : public Clipboard {
 public:
  void clear() override;
  void setText(const std::string& text) override;
  std::string text() const override;
  std::string unicodeText() const override;
  // Text copied by another program: the code page's form for text(), the
  // whole text for unicodeText().
  void setUnicodeText(const std::string& utf8);

  bool holdsText() const { return holdsText_; }
  int clears = 0;

 private:
  std::string text_;
  std::optional<std::string> unicode_;
  bool holdsText_ = false;
};

}  // namespace quorvel::test
