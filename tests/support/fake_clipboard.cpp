#include "support/fake_clipboard.h"

namespace quorvel::test {

void FakeClipboard::clear() {
  text_.clear();
  holdsText_ = false;
  ++clears;
}

void FakeClipboard::setText(const std::string& text) {
  text_ = text;
  holdsText_ = true;
}

std::string FakeClipboard::text() const { return holdsText_ ? text_ : std::string(); }

}  // namespace quorvel::test
