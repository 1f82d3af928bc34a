// The program's one pass: banner, usage screen or options, page, compilation
// and output.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/version.h"

namespace zepc {

namespace banner_parts {
constexpr std::string_view HEAD = "ZEPC v";
constexpr std::string_view TAIL = "  compilateur de pages Minitel";
// HEAD, the version and TAIL, put together at compile time.
constexpr auto TEXT = [] {
  std::array<char, HEAD.size() + ZEPC_VERSION.size() + TAIL.size()> text{};
  auto out = std::copy(HEAD.begin(), HEAD.end(), text.begin());
  out = std::copy(ZEPC_VERSION.begin(), ZEPC_VERSION.end(), out);
  std::copy(TAIL.begin(), TAIL.end(), out);
  return text;
}();
}  // namespace banner_parts

// The first line of every run: "ZEPC v1.2  compilateur de pages Minitel".
constexpr std::string_view MSG_BANNER(banner_parts::TEXT.data(), banner_parts::TEXT.size());

// The exit statuses of a run.
constexpr int STATUS_OK = 0;      // "Ok.": the videotex file is written; or the usage screen
constexpr int STATUS_FAILED = 1;  // the page, a chained file or the output file failed
constexpr int STATUS_BAD_OPTIONS =
    2;  // an option or syntax error, on the command line or in ZEPC.CFG

// Runs the program with the command line and returns its exit status: not 0
// whenever the videotex file was not written. The console shows the same
// lines either way.
int RunProgram(int argc, char** argv);

// The last handler, called from a catch (...) in main: prints "Mémoire
// insuffisante" for exhausted memory (as when the page image cannot be had),
// or "Erreur interne : " and the reason for anything else, and gives the exit
// status 1. A run never ends by an uncaught exception.
int ReportUncaughtException();

}  // namespace zepc
