// Running the built vdt program from the tests: in a directory of the test's
// own, its standard output and error collected apart.
#pragma once

#include <filesystem>
#include <string>

#include "support/shell_run.h"
#include "support/test_paths.h"

namespace zepc::testing {

// vdt is built beside zepc.
inline std::string VdtPath() {
  return (std::filesystem::path(ProgramPath()).parent_path() / "vdt").string();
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
  const ProgramRun shown = RunCommand(command);
  VdtRun run;
  run.status = shown.status;
  run.out = shown.output;
  run.err = ReadText(errPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace zepc::testing
