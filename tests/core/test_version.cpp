// programVersion(): the project's version number, and in a build from a git
// checkout what git described at build time.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "core/version.h"

namespace quorvel {
namespace {

TEST(Version, TheProjectsNumberAndInACheckoutWhatGitDescribes) {
  EXPECT_STREQ(projectVersion(), QUORVEL_PROJECT_VERSION);
  const std::string version = programVersion();
  if (std::filesystem::exists(QUORVEL_SOURCE_DIR "/.git")) {
    // "0.1.0 (git 1a2b3c4)", "0.1.0 (git v0.1.0-3-g1a2b3c4-dirty)".
    const std::regex described(std::string("^") +
                               std::regex_replace(QUORVEL_PROJECT_VERSION, std::regex("\\."), "\\.") +
                               " \\(git [0-9A-Za-z][0-9A-Za-z._-]*\\)$");
    EXPECT_TRUE(std::regex_match(version, described)) << version;
  } else {
    EXPECT_EQ(version, QUORVEL_PROJECT_VERSION);
  }
}

}  // namespace
}  // namespace quorvel
