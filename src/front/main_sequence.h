// The program's one pass: banner, usage screen or options, page, compilation
// and output.
#pragma once

#include <string_view>

namespace zepc {

constexpr std::string_view MSG_BANNER = "ZEPC v1.2  compilateur de pages Minitel";

// Runs the program with the command line; the exit status is always 0.
int RunProgram(int argc, char** argv);

}  // namespace zepc
