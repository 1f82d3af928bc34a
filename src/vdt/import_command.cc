// vdt import: the videotex files are decoded in order from a cleared screen
// and the screen they leave is written as a page file, which zepc compiles
// again.
#include "vdt/import_command.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "import/import_settings.h"
#include "import/import_videotex.h"
#include "pagefile/page_writer.h"
#include "vdt/commands.h"
#include "vdt/file_bytes.h"
#include "vdt/import_compare.h"

namespace zepc {
namespace {

const OptionSpec IMPORT_OPTIONS[] = {
    {'o', "output", "PAGE", "a file name",
     "the page file to write (default: the first FILE's name\n"
     "with the extension .ZEP, in the current directory)"},
};

}  // namespace

const CommandSpec IMPORT_COMMAND{
    .name = "import",
    .operands = "FILE...",
    .summary = "write the screen that videotex files leave as a page file",
    .about =
        "Decodes the videotex FILEs one after the other from a cleared screen and writes\n"
        "the screen they leave, rows 1 to 24, as a page file that clears the screen\n"
        "first; zepc then compiles it again. What a page cannot hold (the status row,\n"
        "roll mode, insertions) is told as a warning. A FILE of \"-\" is standard input.\n"
        "The page keeps, of the settings its header holds (display order, CSI, CE, OR,\n"
        "empty cells as spaces), those under which zepc draws the same screen in the\n"
        "fewest bytes; where none does, a warning tells the cells that differ.\n",
    .options = IMPORT_OPTIONS,
    .exitStatus =
        "Exit status: 0 on success (also with warnings), 1 when a file cannot be read\n"
        "or written, 2 for a wrong command line.\n",
};

std::string DefaultPagePath(const std::string& firstFile) {
  if (firstFile == "-") return {};
  return std::filesystem::path(firstFile).filename().replace_extension(".ZEP").string();
}

int RunImportCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  int status = VDT_OK;
  if (!ReadCommandLine(IMPORT_COMMAND, params, args, status)) return status;
  if (args.operands.empty()) return UsageError(IMPORT_COMMAND, "no file to import");
  std::string path = args.Value("output");
  if (path.empty()) path = DefaultPagePath(args.operands.front());
  if (path.empty())
    return UsageError(IMPORT_COMMAND, "standard input first: give the page file with -o");

  std::vector<std::string> streams(args.operands.size());
  std::string error;
  for (std::size_t i = 0; i < args.operands.size(); ++i)
    if (!ReadWholeFile(args.operands[i], streams[i], error)) {
      ReportError(error);
      return VDT_FAILED;
    }
  auto grid = std::make_unique<ScreenGrid>();
  auto page = std::make_unique<PageImage>();
  std::vector<std::string> warnings;
  DisplayState display;
  ImportVideotex(streams, *grid, *page, warnings, &display);
  ChooseImportSettings({*grid, display}, *page, CellsShownDifferently, warnings);
  for (const std::string& warning : warnings)
    ReportWarning(warning);
  if (!SavePage(path, *page, error)) {
    ReportError(error);
    return VDT_FAILED;
  }
  return VDT_OK;
}

}  // namespace zepc
