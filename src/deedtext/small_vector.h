// A list of at most N items kept in place, for the short lists the stages
// build at nearly every token (the parts of an angle, the fragments of a
// word): no allocation, and no item made before it is pushed. Header only.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace quorvel::deedtext {

// Items beyond N are dropped: callers bound what they push.
template <typename T, size_t N>
class SmallVector {
 public:
  SmallVector() = default;
  SmallVector(const SmallVector& o) {
    for (const T& v : o) push_back(v);
  }
  SmallVector& operator=(const SmallVector& o) {
    if (this != &o) {
      clear();
      for (const T& v : o) push_back(v);
    }
    return *this;
  }
  SmallVector(SmallVector&& o) noexcept {
    for (T& v : o) push_back(std::move(v));
  }
  SmallVector& operator=(SmallVector&& o) noexcept {
    if (this != &o) {
      clear();
      for (T& v : o) push_back(std::move(v));
    }
    return *this;
  }
  ~SmallVector() { clear(); }

  bool empty() const { return n_ == 0; }
  size_t size() const { return n_; }
  T& operator[](size_t k) { return data()[k]; }
  const T& operator[](size_t k) const { return data()[k]; }
  T& back() { return data()[n_ - 1]; }
  const T& back() const { return data()[n_ - 1]; }
  T* begin() { return data(); }
  T* end() { return data() + n_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + n_; }

  void push_back(T v) {  // NOLINT(readability-identifier-naming): the name the standard containers use
    if (n_ == N) return;
    new (data() + n_) T(std::move(v));
    ++n_;
  }
  void erase(T* p) {
    for (T* q = p; q + 1 < end(); ++q) *q = std::move(*(q + 1));
    data()[--n_].~T();
  }
  void clear() {
    while (n_ > 0) data()[--n_].~T();
  }

 private:
  T* data() { return std::launder(reinterpret_cast<T*>(buf_)); }
  const T* data() const { return std::launder(reinterpret_cast<const T*>(buf_)); }

  alignas(T) unsigned char buf_[N * sizeof(T)];
  size_t n_ = 0;
};

}  // namespace quorvel::deedtext
