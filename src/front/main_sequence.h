// The program's one pass: banner, usage screen or options, page, compilation
// and output.
#pragma once

#include <string_view>

namespace zepc {

constexpr std::string_view MSG_BANNER = "ZEPC v1.2  compilateur de pages Minitel";

// The exit statuses of a run.
constexpr int STATUS_OK = 0;      // "Ok.": the videotex file is written; or the usage screen
constexpr int STATUS_FAILED = 1;  // the page, a chained file or the output file failed
constexpr int STATUS_BAD_OPTIONS =
    2;  // an option or syntax error, on the command line or in ZEPC.CFG

// Runs the program with the command line and returns its exit status: not 0
// whenever the videotex file was not written. The console shows the same
// lines either way.
int RunProgram(int argc, char** argv);

}  // namespace zepc
