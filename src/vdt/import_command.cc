// vdt import: the videotex files are decoded in order from a cleared screen
// and the screen they leave is written as a page file, which zepc compiles
// again.
#include "vdt/import_command.h"

#include <filesystem>
#include <vector>

#include "import/import_files.h"
#include "vdt/commands.h"
#include "vdt/import_compare.h"

namespace zepc {
namespace {

const OptionDef IMPORT_OPTIONS[] = {
    {'o', "output", "PAGE", "a file name",
     "the page file to write (default: the first FILE's name\n"
     "with the extension .ZEP, in the current directory)"},
    {'f', "force", "", "", "replace an existing page file"},
};

}  // namespace

const CommandDef IMPORT_COMMAND{
    .name = "import",
    .operands = "FILE...",
    .summary = "write the screen that videotex files leave as a page file",
    .about =
        "Decodes the videotex FILEs one after the other from a cleared screen and writes\n"
        "the screen they leave, rows 1 to 24, as a page file that clears the screen\n"
        "first; zepc then compiles it again. What a page cannot hold (the status row,\n"
        "roll mode, insertions) is told as a warning. A FILE of \"-\" is standard input.\n"
        "The FILEs are read as they are decoded, up to 64 MiB each; a page file\n"
        "among them is refused. The page file is never one of the FILEs, and an\n"
        "existing one (found by its name in any case) is replaced only with --force;\n"
        "it is written whole or not at all.\n"
        "The page keeps, of the settings its header holds (display order, CSI, CE, OR,\n"
        "empty cells as spaces), those under which zepc draws the same screen in the\n"
        "fewest bytes; where none does, a warning tells the cells that differ.\n",
    .options = IMPORT_OPTIONS,
    .exitStatus =
        "Exit status: 0 on success (also with warnings), 1 when a file cannot be read\n"
        "or written, 2 for a wrong command line.\n",
};

// Drops the directory and replaces the last extension, or adds one where there is none:
// "pages/home.vdt" gives "home.ZEP" and "noext" gives "noext.ZEP".
std::string DefaultPagePath(const std::string& firstFile) {
  if (firstFile == "-") return {};
  return std::filesystem::path(firstFile).filename().replace_extension(".ZEP").string();
}

// Settles the name of the page file, then leaves reading, decoding and writing to ImportFiles.
// What remains here is to report its warnings and error and to turn the result into a status.
int RunImportCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  int status = VDT_OK;
  if (!ReadCommandLine(IMPORT_COMMAND, params, args, status)) return status;
  if (args.operands.empty()) return UsageError(IMPORT_COMMAND, "no file to import");
  std::string path = args.Value("output");
  // An empty -o value is treated like a missing one. The front operand exists because an empty
  // list has been refused above.
  if (path.empty()) path = DefaultPagePath(args.operands.front());
  // Still empty when the first file is "-", which has no name to derive one from. Standard input
  // in a later place is no obstacle, as the first file gives the name.
  if (path.empty())
    return UsageError(IMPORT_COMMAND, "standard input first: give the page file with -o");

  ImportRequest request;
  // The order of the operands is kept, and it matters: each file goes on from the screen the one
  // before it left.
  request.files = args.operands;
  request.output = path;
  request.force = args.Has("force");
  request.compare = CellsShownDifferently;
  std::vector<std::string> warnings;
  std::string error;
  // The result is held back so that the warnings are printed first, on failure as well. An import
  // that cannot write its page still tells what the page would have left out.
  const bool ok = ImportFiles(request, warnings, error);
  // Warnings do not change the status: an import with warnings still returns VDT_OK.
  for (const std::string& warning : warnings)
    ReportWarning(warning);
  if (!ok) {
    ReportError(error);
    return VDT_FAILED;
  }
  return VDT_OK;
}

}  // namespace zepc
