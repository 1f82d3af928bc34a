/*
 * Carries a run from the command line to its result: the parameters are parsed, the input files
 * are decoded in order onto one shared grid and display state, and that screen is written as
 * terminal text or as a PNG. Output starts only after all inputs have decoded, and the first
 * failing step reports its error and sets the exit status. The import command branches off before
 * any of this.
 */
#include "render/viewer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/import_command.h"
#include "render/png_file.h"
#include "render/rasterise.h"
#include "render/screen_source.h"
#include "render/terminal_text.h"
#include "render/viewer_args.h"

namespace zepc {
namespace {

void ReportError(const std::string& message) {
  std::fprintf(stderr, "vdtview: %s\n", message.c_str());
}

// Standard output is buffered, so a full disk may show up only at the flush; both results must be
// checked before success is reported.
bool WriteTerminalText(const std::string& text) {
  const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (ok && std::fflush(stdout) == 0) return true;
  ReportError(std::string("cannot write to standard output: ") + std::strerror(errno));
  return false;
}

}  // namespace

int RunViewer(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and the range stays empty.
  const std::vector<std::string_view> params(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (!params.empty() && params.front() == "import")
    return RunImport(std::vector<std::string_view>(params.begin() + 1, params.end()));
  ViewerArgs args;
  std::string error;
  if (!ParseViewerArgs(params, args, error)) {
    ReportError(error);
    std::fputs("Try 'vdtview --help'.\n", stderr);
    return VIEWER_USAGE;
  }
  if (args.help) {
    std::fputs(ViewerUsage().c_str(), stdout);
    return VIEWER_OK;
  }
  auto grid = std::make_unique<ScreenGrid>();
  DisplayState display;
  if (!DecodeFiles(args.files, *grid, display, error)) {
    ReportError(error);
    return VIEWER_FAILED;
  }
  if (args.outputPath.empty()) {
    // std::getenv returns char*, so its type does not match the const char* function pointer
    // expected; a lambda without captures converts to it.
    const TerminalStyle style = TerminalStyleFromEnvironment(
        [](const char* name) -> const char* { return std::getenv(name); });
    return WriteTerminalText(TerminalText(*grid, display, args.render, style)) ? VIEWER_OK
                                                                               : VIEWER_FAILED;
  }
  if (!WritePng(args.outputPath, RasteriseScreen(*grid, display, args.render), error)) {
    ReportError(error);
    return VIEWER_FAILED;
  }
  return VIEWER_OK;
}

}  // namespace zepc
