// What the core, the renderer and the calculators have to tell the user,
// handed back as a value instead of shown: none of them shows anything. Every
// operation at the edge of those layers that can meet a failure gives its
// Notices; the window's controller shows each one as a message box (with the
// exclamation icon, or none), quorvel-cli prints it as a "message:" line, in
// the order they arose.
// Header only: a plain value type.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quorvel {

struct Notice {
  enum class Icon { Exclamation, None };
  std::string text;  // Windows-1252, as the message box shows it
  Icon icon = Icon::Exclamation;
  bool operator==(const Notice& o) const { return text == o.text && icon == o.icon; }
};

class [[nodiscard]] Notices {
 public:
  Notices() = default;
  explicit Notices(std::string text, Notice::Icon icon = Notice::Icon::Exclamation) { add(std::move(text), icon); }

  void add(std::string text, Notice::Icon icon = Notice::Icon::Exclamation) {
    list_.push_back({std::move(text), icon});
  }
  // Those of a step of the operation, after its own so far.
  void append(const Notices& later) { list_.insert(list_.end(), later.list_.begin(), later.list_.end()); }

  bool empty() const { return list_.empty(); }
  // A notice of this text is among them.
  bool contains(const std::string& text) const {
    for (const Notice& n : list_) {
      if (n.text == text) return true;
    }
    return false;
  }
  size_t size() const { return list_.size(); }
  const Notice& operator[](size_t i) const { return list_[i]; }
  std::vector<Notice>::const_iterator begin() const { return list_.begin(); }
  std::vector<Notice>::const_iterator end() const { return list_.end(); }
  // The texts alone, in order (what a test or a log line wants).
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const Notice& n : list_) t.push_back(n.text);
    return t;
  }

 private:
  std::vector<Notice> list_;
};

}  // namespace quorvel
