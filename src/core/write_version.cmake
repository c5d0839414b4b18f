# Writes the source file of programVersion() (core/version.h) at build time.
# The file is rewritten only when its text changes, so a build after a commit
# compiles this one file again and relinks, and a build with nothing new
# compiles nothing.
#   cmake -DSOURCE_DIR=... -DVERSION=0.1.0 -DOUTPUT=.../version.cpp -P write_version.cmake
set(described "")
find_program(QUORVEL_GIT git)
if(QUORVEL_GIT AND EXISTS "${SOURCE_DIR}/.git")
  # --no-optional-locks: the check for uncommitted changes must not take the
  # index lock from a git command the user runs at the same time.
  execute_process(COMMAND ${QUORVEL_GIT} --no-optional-locks describe --tags --always --dirty
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE described ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    set(described "")
  endif()
endif()

set(full "${VERSION}")
if(NOT described STREQUAL "")
  set(full "${VERSION} (git ${described})")
endif()

set(text "// Written by write_version.cmake at build time: do not edit.
#include \"core/version.h\"

namespace quorvel {

const char* programVersion() { return \"${full}\"; }

const char* projectVersion() { return \"${VERSION}\"; }

}  // namespace quorvel
")

set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
