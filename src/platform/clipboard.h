// The clipboard port: the system clipboard's text, for the Edit menu and for
// the commands that copy a result or the course descriptions.
// Interface only: the adapters and the fakes implement it.
#pragma once

#include <string>

namespace quorvel {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Empties the clipboard (every format it holds).
  virtual void clear() = 0;
  // Puts a single-byte Windows-1252 text on the clipboard.
  virtual void setText(const std::string& text) = 0;
  // The clipboard's text; "" when it holds none.
  virtual std::string text() const = 0;
  // The same text as UTF-8, with the characters the code page lacks (the
  // prime marks of a pasted legal description).
  virtual std::string unicodeText() const = 0;
};

}  // namespace quorvel
