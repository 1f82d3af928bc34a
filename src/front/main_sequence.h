// The program's one pass: banner, usage screen or options, page, compilation
// and output.
#pragma once

#include <string_view>

namespace zepc {

constexpr std::string_view MSG_BANNER = "ZEPC v1.2  compilateur de pages Minitel";

// Runs the program with the command line; the exit status is always 0.
int RunProgram(int argc, char** argv);

// The last handler, called from a catch (...) in main: prints "Mémoire
// insuffisante" for exhausted memory (as when the page image cannot be had),
// or "Erreur interne : " and the reason for anything else, and gives the exit
// status 1. A run never ends by an uncaught exception.
int ReportUncaughtException();

}  // namespace zepc
