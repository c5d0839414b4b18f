// Where the running program lies: the folder its modules (the painter of
// quorvel-cli, the recognition module) and its settings file are looked for
// in, beside it in the build and in ../lib/quorvel once installed.
#pragma once

#include <string>

namespace quorvel {

// The folder of the running executable, links resolved, with a "/" at the
// end; "" when the system cannot tell.
std::string programFolder();

// Where the program's modules are installed, seen from programFolder().
inline constexpr const char* kModulesFromProgram = "../lib/quorvel/";

}  // namespace quorvel
