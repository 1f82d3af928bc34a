// Running a command line of the system's shell from the tests and collecting
// what it prints, for the tests that run the built programs.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zepc::testing {

// Whether the programs are built with the address sanitizer, which reserves
// far more address space than any limit a test sets with ulimit -v.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

struct ProgramRun {
  int status = -1;     // the exit status; -1 when the command did not exit
  std::string output;  // what it printed
};

// Runs the command line as it is: output is its standard output alone.
inline ProgramRun RunCommand(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

// Runs the command line with its standard input empty: output is its standard
// output and standard error together.
inline ProgramRun RunShell(const std::string& command) {
  return RunCommand("{ " + command + "; } 2>&1 </dev/null");
}

}  // namespace zepc::testing
