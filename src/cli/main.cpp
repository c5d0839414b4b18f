// quorvel-cli: hands the arguments to the tool. No toolkit is loaded here;
// the commands that paint open the painter module themselves.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_painter.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = quorvel::cli::run(args, std::cout, std::cerr);
  quorvel::cli::closePainter();
  // What was printed must have reached its place: a full disk behind the
  // standard output is a file error, not a success.
  errno = 0;
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno;
    std::cerr << "quorvel-cli: cannot write the standard output";
    if (error != 0) std::cerr << ": " << std::strerror(error);
    std::cerr << '\n';
    return quorvel::cli::kUsageOrFileError;
  }
  return status;
}
