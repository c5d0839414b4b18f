// The program's version, as `--version` and the About box show it.
#pragma once

namespace quorvel {

// The project's version number and, in a build from a git checkout, what
// `git describe` said when the program was built: "0.1.0 (git 1a2b3c4)",
// "0.1.0 (git 1a2b3c4-dirty)" with uncommitted changes, "0.1.0" from a source
// tree without git.
const char* programVersion();

// The project's version number alone: "0.1.0".
const char* projectVersion();

}  // namespace quorvel
