/*
 * Turns the parameters after "import" into an ImportRequest, has ImportFiles do the decoding and
 * writing, and maps the outcome to an exit status. RunImport calls ParseImportArgs first and
 * relies on its success meaning that either help was asked for, or there is at least one FILE and
 * a page name can be had. Messages go to standard error, so standard output carries nothing but
 * the help text.
 */
#include "render/import_command.h"

#include <cstdio>
#include <filesystem>

#include "import/import_files.h"
#include "render/viewer.h"

namespace zepc {
namespace {

void ReportError(const std::string& message) {
  std::fprintf(stderr, "vdtview: %s\n", message.c_str());
}

}  // namespace

std::string ImportUsage() {
  return "Usage: vdtview import [-o PAGE.ZEP] [--force] FILE...\n"
         "Decodes the videotex FILEs one after the other from a cleared screen and writes\n"
         "the screen they leave, rows 1 to 24, as a page file that clears the screen\n"
         "first; zepc then compiles it again. What a page cannot hold (the status row,\n"
         "roll mode, insertions) is told as a warning. A FILE of \"-\" is standard input.\n"
         "The FILEs are read as they are decoded, whatever their length; a page file\n"
         "among them is refused. The page file is never one of the FILEs, and an\n"
         "existing one (found by its name in any case) is replaced only with --force;\n"
         "it is written whole or not at all.\n"
         "\n"
         "Options:\n"
         "  -o, --output PAGE  the page file to write (default: the first FILE's name\n"
         "                     with the extension .ZEP, in the current directory)\n"
         "  -f, --force        replace an existing page file\n"
         "  -h, --help         show this help and exit\n"
         "\n"
         "Exit status: 0 on success (also with warnings), 1 when a file cannot be read\n"
         "or written, 2 for a wrong command line.\n";
}

// One pass from left to right that adds to args, so it expects them fresh; after a failure they
// may be half filled. With several -o the last one wins.
bool ParseImportArgs(const std::vector<std::string_view>& params, ImportArgs& args,
                     std::string& error) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string_view p = params[i];
    if (optionsEnded || p == "-" || !p.starts_with("-")) {
      args.files.emplace_back(p);
    } else if (p == "--") {
      optionsEnded = true;
    } else if (p == "-h" || p == "--help") {
      args.help = true;
    } else if (p == "-f" || p == "--force") {
      args.force = true;
    } else if (p == "-o" || p == "--output") {
      // An empty name is refused because an empty outputPath stands for "use the default".
      // Otherwise the next parameter is taken whatever it looks like: "-o -f" names a file "-f".
      if (i + 1 >= params.size() || params[i + 1].empty()) {
        error = "option '" + std::string(p) + "' needs a file name";
        return false;
      }
      args.outputPath = params[++i];
    } else if (p.starts_with("--output=") || (p.starts_with("-o") && !p.starts_with("--"))) {
      // Cuts off "--output=" (9 characters) or "-o" (2): "--output=p.zep" and "-op.zep" both give
      // "p.zep".
      args.outputPath = p.substr(p.starts_with("--") ? 9 : 2);
      if (args.outputPath.empty()) {
        error = "option '--output' needs a file name";
        return false;
      }
    } else {
      error = "unknown option '" + std::string(p) + "'";
      return false;
    }
  }
  // Comes before the checks on files, so that --help needs no FILE. An unknown option still fails,
  // even after --help.
  if (args.help) return true;
  if (args.files.empty()) {
    error = "no file to import";
    return false;
  }
  // Concerns the first FILE alone: "a.vdt -" passes, since the name comes from a.vdt.
  if (args.outputPath.empty() && DefaultPagePath(args.files.front()).empty()) {
    error = "standard input first: give the page file with -o";
    return false;
  }
  return true;
}

std::string DefaultPagePath(const std::string& firstFile) {
  if (firstFile == "-") return {};
  // Only the last extension is replaced: "a.b.vdt" gives "a.b.ZEP".
  return std::filesystem::path(firstFile).filename().replace_extension(".ZEP").string();
}

int RunImport(const std::vector<std::string_view>& params) {
  ImportArgs args;
  std::string error;
  if (!ParseImportArgs(params, args, error)) {
    ReportError(error);
    std::fputs("Try 'vdtview import --help'.\n", stderr);
    return VIEWER_USAGE;
  }
  if (args.help) {
    std::fputs(ImportUsage().c_str(), stdout);
    return VIEWER_OK;
  }
  ImportRequest request;
  request.files = args.files;
  // front() needs a non-empty list, which ParseImportArgs has made sure of when help is not set.
  request.output = args.outputPath.empty() ? DefaultPagePath(args.files.front()) : args.outputPath;
  request.force = args.force;
  std::vector<std::string> warnings;
  const bool ok = ImportFiles(request, warnings, error);
  // Printed whether or not the import succeeded, and before the error, so that the reason for a
  // failure is the last line.
  for (const std::string& warning : warnings)
    ReportError("warning: " + warning);
  if (!ok) {
    ReportError(error);
    return VIEWER_FAILED;
  }
  return VIEWER_OK;
}

}  // namespace zepc
