// The clipboard port on the system clipboard.
#pragma once

#include "platform/clipboard.h"

namespace quorvel {

class QtClipboard : public Clipboard {
 public:
  void clear() override;
  void setText(const std::string& text) override;
  std::string text() const override;
  std::string unicodeText() const override;
};

}  // namespace quorvel
