// Faults the sanitized build must catch, one per argument. Each run is
// expected to die with the sanitizer's report: if a flag or an option of the
// sanitized build goes missing, these cases fail instead of the suite quietly
// running unguarded.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Opaque to the optimiser, so the faults below really happen at run time.
volatile int sink;
int runtimeValue(const char* text) { return std::atoi(text); }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string fault = argv[1];
  const int n = runtimeValue(argv[2]);
  if (fault == "leak") {
    char* p = new char[static_cast<size_t>(n)];
    std::memset(p, 1, static_cast<size_t>(n));
    sink = p[0];
    p = nullptr;
  } else if (fault == "overflow") {
    char* p = new char[static_cast<size_t>(n)];
    sink = p[n];  // one past the end
    delete[] p;
  } else if (fault == "signed") {
    int big = 2147483647 - n + 1;
    sink = big + n;  // 2147483647 + 1
  } else if (fault == "float-cast") {
    volatile double huge = 1e30 * n;
    sink = static_cast<int>(huge);
  } else if (fault == "index") {
    std::string s(static_cast<size_t>(n), 'x');
    sink = s[static_cast<size_t>(n) + 1];  // past the terminator: the library assertions
  } else {
    return 2;
  }
  std::puts("no report");
  return 0;
}
