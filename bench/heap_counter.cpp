// Replacements of the global operator new and delete that count the bytes
// held (each block's counted size is kept in a header before it).
#include "bench/heap_counter.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> held{0};
std::atomic<size_t> peak{0};

// Only the main thread's blocks are counted, where the benchmarks run:
// threads of the program's own (a batch's eight workers) would all meet on
// the one counter, and time that instead of their work. Blocks made before
// this is set, or on another thread, carry a size of 0.
const pthread_t mainThread = pthread_self();
bool counted() { return pthread_equal(pthread_self(), mainThread) != 0; }

// The header keeps the block's size; its size keeps the largest alignment.
constexpr size_t kHeader = alignof(std::max_align_t);

void* allocate(size_t size) {
  void* raw = std::malloc(size + kHeader);
  if (!raw) throw std::bad_alloc();
  if (!counted()) {
    *static_cast<size_t*>(raw) = 0;
    return static_cast<char*>(raw) + kHeader;
  }
  *static_cast<size_t*>(raw) = size;
  const size_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
  size_t top = peak.load(std::memory_order_relaxed);
  while (now > top && !peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(raw) + kHeader;
}

void release(void* p) {
  if (!p) return;
  void* raw = static_cast<char*>(p) - kHeader;
  if (const size_t size = *static_cast<size_t*>(raw)) held.fetch_sub(size, std::memory_order_relaxed);
  std::free(raw);
}

}  // namespace

namespace quorvel::bench {

size_t heapBytes() { return held.load(std::memory_order_relaxed); }
void resetHeapPeak() { peak.store(held.load(std::memory_order_relaxed), std::memory_order_relaxed); }
size_t heapPeak() { return peak.load(std::memory_order_relaxed); }

}  // namespace quorvel::bench

// Over-aligned allocations are not counted: the program asks for none that
// matter here, and they keep the library's own path.
void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
