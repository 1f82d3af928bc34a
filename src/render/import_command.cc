#include "render/import_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "import/import_videotex.h"
#include "pagefile/page_writer.h"
#include "render/file_bytes.h"
#include "render/viewer.h"

namespace zepc {
namespace {

void ReportError(const std::string& message) {
  std::fprintf(stderr, "vdtview: %s\n", message.c_str());
}

}  // namespace

std::string ImportUsage() {
  return "Usage: vdtview import [-o PAGE.ZEP] FILE...\n"
         "Decodes the videotex FILEs one after the other from a cleared screen and writes\n"
         "the screen they leave, rows 1 to 24, as a page file that clears the screen\n"
         "first; zepc then compiles it again. What a page cannot hold (the status row,\n"
         "roll mode, insertions) is told as a warning. A FILE of \"-\" is standard input.\n"
         "\n"
         "Options:\n"
         "  -o, --output PAGE  the page file to write (default: the first FILE's name\n"
         "                     with the extension .ZEP, in the current directory)\n"
         "  -h, --help         show this help and exit\n"
         "\n"
         "Exit status: 0 on success (also with warnings), 1 when a file cannot be read\n"
         "or written, 2 for a wrong command line.\n";
}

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
    } else if (p == "-o" || p == "--output") {
      if (i + 1 >= params.size() || params[i + 1].empty()) {
        error = "option '" + std::string(p) + "' needs a file name";
        return false;
      }
      args.outputPath = params[++i];
    } else if (p.starts_with("--output=") || (p.starts_with("-o") && !p.starts_with("--"))) {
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
  if (args.help) return true;
  if (args.files.empty()) {
    error = "no file to import";
    return false;
  }
  if (args.outputPath.empty() && DefaultPagePath(args.files.front()).empty()) {
    error = "standard input first: give the page file with -o";
    return false;
  }
  return true;
}

std::string DefaultPagePath(const std::string& firstFile) {
  if (firstFile == "-") return {};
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
  std::vector<std::string> streams(args.files.size());
  for (std::size_t i = 0; i < args.files.size(); ++i)
    if (!ReadWholeFile(args.files[i], streams[i], error)) {
      ReportError(error);
      return VIEWER_FAILED;
    }
  auto grid = std::make_unique<ScreenGrid>();
  auto page = std::make_unique<PageImage>();
  std::vector<std::string> warnings;
  ImportVideotex(streams, *grid, *page, warnings);
  for (const std::string& warning : warnings)
    ReportError("warning: " + warning);
  const std::string path =
      args.outputPath.empty() ? DefaultPagePath(args.files.front()) : args.outputPath;
  if (!SavePage(path, *page, error)) {
    ReportError(error);
    return VIEWER_FAILED;
  }
  return VIEWER_OK;
}

}  // namespace zepc
