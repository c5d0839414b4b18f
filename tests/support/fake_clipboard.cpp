#include "support/fake_clipboard.h"

#include "io/cp1252_text.h"

namespace quorvel::test {

void FakeClipboard::clear() {
  text_.clear();
  unicode_.reset();
  holdsText_ = false;
  ++clears;
}

void FakeClipboard::setText(const std::string& text) {
  text_ = text;
  // A leftover Unicode form would otherwise hide the new text from unicodeText().
  unicode_.reset();
  holdsText_ = true;
}

std::string FakeClipboard::text() const { return holdsText_ ? text_ : std::string(); }

std::string FakeClipboard::unicodeText() const {
  if (!holdsText_) return "";
  return unicode_ ? *unicode_ : cp1252ToUtf8(text_);
}

void FakeClipboard::setUnicodeText(const std::string& utf8) {
  text_ = utf8ToCp1252(utf8);
  unicode_ = utf8;
  holdsText_ = true;
}

}  // namespace quorvel::test
