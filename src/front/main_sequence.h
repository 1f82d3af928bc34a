// The program's one pass: banner, usage screen or options, page, compilation
// and output.
#pragma once

namespace zepc {

// Runs the program with the command line; the exit status is always 0.
int RunProgram(int argc, char** argv);

}  // namespace zepc
