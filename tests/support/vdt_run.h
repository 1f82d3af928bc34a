// Running the built vdt program from the tests: in a directory of the test's
// own, its standard output and error collected apart.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_paths.h"

namespace zepc::testing {

// vdt is built beside zepc.
inline std::string VdtPath() {
  return (std::filesystem::path(ProgramPath()).parent_path() / "vdt").string();
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct VdtRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The environment of a terminal that shows everything: 24-bit colour, UTF-8.
constexpr const char* FULL_TERMINAL =
    "env -u NO_COLOR -u LC_ALL -u LC_CTYPE TERM=xterm COLORTERM=truecolor LANG=C.UTF-8";

// Runs vdt in dir with these arguments (and any shell redirection), under the
// environment that env sets (an `env` command line).
inline VdtRun RunVdt(const TempDir& dir, const std::string& args,
                     const std::string& env = FULL_TERMINAL) {
  const std::string errPath = dir.Path() + "/stderr.txt";
  const std::string command =
      "cd '" + dir.Path() + "' && " + env + " '" + VdtPath() + "' " + args + " 2>'" + errPath + "'";
  VdtRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.out.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.err = ReadText(errPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace zepc::testing
