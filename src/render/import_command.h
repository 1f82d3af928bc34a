// The viewer's import command: vdtview import [-o PAGE.ZEP] [--force] FILE...
// The videotex files are decoded in order from a cleared screen and the
// screen they leave is written as a page file, which zepc compiles again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zepc {

struct ImportArgs {
  std::vector<std::string> files;  // decoded in order; "-" is standard input
  std::string outputPath;          // empty: the first file's name with ".ZEP"
  bool force = false;              // replace an existing page file
  bool help = false;
};

// The help text of the command, ending with a line end.
std::string ImportUsage();

// Reads the parameters after "import": -o FILE (also -oFILE, --output FILE,
// --output=FILE), -f or --force, -h or --help, "--" to end the options. False with a message
// in error.
bool ParseImportArgs(const std::vector<std::string_view>& params, ImportArgs& args,
                     std::string& error);

// The page file written when no -o is given: the first file's name without
// its directory and with its extension replaced by ".ZEP", in the current
// directory; empty for standard input.
std::string DefaultPagePath(const std::string& firstFile);

// The whole command; the exit status is one of RunViewer's. Each warning is a
// line "vdtview: warning: " on standard error.
int RunImport(const std::vector<std::string_view>& params);

}  // namespace zepc
