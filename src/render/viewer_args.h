// The viewer's command line: vdtview [options] FILE...
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "render/render_options.h"

namespace zepc {

struct ViewerArgs {
  std::vector<std::string> files;  // decoded in order; "-" is standard input
  std::string outputPath;          // empty: terminal text on standard output
  RenderOptions render;
  bool help = false;
};

// The help text, ending with a line end.
std::string ViewerUsage();

// Reads the parameters after the program name: -o FILE (also -oFILE,
// --output FILE, --output=FILE), --scale N (or --scale=N), --mono, --reveal,
// -h or --help, "--" to end the options. False with a message in error, for
// instance "unknown option '-x'"; with --help the files may be missing.
bool ParseViewerArgs(const std::vector<std::string_view>& params, ViewerArgs& args,
                     std::string& error);

}  // namespace zepc
