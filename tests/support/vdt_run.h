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

// Runs vdt in dir with these arguments (and any shell redirection).
inline VdtRun RunVdt(const TempDir& dir, const std::string& args) {
  const std::string errPath = dir.Path() + "/stderr.txt";
  const std::string command =
      "cd '" + dir.Path() + "' && '" + VdtPath() + "' " + args + " 2>'" + errPath + "'";
  const ProgramRun shown = RunCommand(command);
  VdtRun run;
  run.status = shown.status;
  run.out = shown.output;
  run.err = ReadText(errPath);
  std::filesystem::remove(errPath);
  return run;
}

}  // namespace zepc::testing
