/*
 * Hashes drawn output piece by piece and reads back the reference lines that such hashes are
 * compared with.
 */
#include "support/recorded_fingerprints.h"

#include <cstdio>
#include <cstdlib>

namespace quorvel::test {

void Fnv1a::add(std::string_view bytes) {
  for (unsigned char ch : bytes) {
    h_ ^= ch;
    h_ *= 1099511628211ull;
  }
}

std::string Fnv1a::hex() const {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
  return buf;
}

std::map<std::string, std::string> readFingerprints(const std::string& path) {
  std::map<std::string, std::string> ref;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Splitting at the last separator lets a key contain one itself: "a = b = 12" gives key "a =
    // b" and value "12".
    const size_t eq = line.rfind(" = ");
    if (eq != std::string::npos) ref[line.substr(0, eq)] = line.substr(eq + 3);
  }
  return ref;
}

bool recordingAsked(const char* variable) {
  const char* value = std::getenv(variable);
  return value && std::string(value) == "1";
}

}  // namespace quorvel::test
