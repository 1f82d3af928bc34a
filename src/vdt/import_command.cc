// vdt import: the videotex files are decoded in order from a cleared screen
// and the screen they leave is written as a page file, which zepc compiles
// again.
#include "vdt/import_command.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "import/import_files.h"
#include "options/page_file_name.h"
#include "platform/dos_path.h"
#include "platform/utf8_text.h"
#include "vdt/commands.h"
#include "vdt/import_compare.h"
#include "vdt/output_names.h"

namespace zepc {
namespace {

constexpr std::string_view PAGE_EXTENSION = ".ZEP";
constexpr std::string_view NAME_LEFT_EMPTY = "PAGE";
// The most "~N" tried to make a cut name unique.
constexpr int UNIQUE_SUFFIX_MAX = 999;

// A character where zepc ends a page name or starts an option ("." "-" " "
// "/" "\\" ":"): a page named by it alone is not one zepc loads.
bool BreaksPageName(char c) {
  return !ZepcLoadsPageNamed(std::string(1, c) + PAGE_EXTENSION.data());
}

bool TakenHere(const std::string& name) {
  return !FindPathWithoutCase(name).empty();
}

const OptionDef IMPORT_OPTIONS[] = {
    {'o', "output", "PAGE", "a file name",
     "the page file to write (default: the first FILE's\n"
     "name made one zepc loads, cut to 8 characters, with\n"
     "the extension .ZEP, in the current directory)"},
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
        "it is written whole or not at all. The default page is named after the first\n"
        "FILE: its name without directory and extension, each \".\", \"-\", space, \"\\\"\n"
        "or \":\" made \"_\", cut to 8 characters, then \".ZEP\"; a cut name that is taken\n"
        "ends in \"~1\", \"~2\" and so on, and is told. A page named with -o that zepc\n"
        "cannot load by its name is written with a warning.\n"
        "The page keeps, of the settings its header holds (display order, CSI, CE, OR,\n"
        "empty cells as spaces), those under which zepc draws the same screen in the\n"
        "fewest bytes; where none does, a warning tells the cells that differ.\n",
    .options = IMPORT_OPTIONS,
    .exitStatus =
        "Exit status: 0 on success (also with warnings), 1 when a file cannot be read\n"
        "or written, 2 for a wrong command line.\n",
};

std::string DefaultPagePath(const std::string& firstFile, const NameTaken& taken) {
  if (firstFile == "-") return {};
  std::string name = std::filesystem::path(firstFile).stem().string();
  std::replace_if(name.begin(), name.end(), BreaksPageName, '_');
  if (name.empty()) name = NAME_LEFT_EMPTY;
  const std::string whole = std::string(Utf8Prefix(name, PAGE_NAME_MAX)) + PAGE_EXTENSION.data();
  if (Utf8Length(name) <= PAGE_NAME_MAX || !taken(whole)) return whole;
  for (int n = 1; n <= UNIQUE_SUFFIX_MAX; ++n) {
    // Appended, not a literal joined to a temporary, which GCC 12 takes for
    // an overlapping copy in an optimised build.
    std::string suffix = "~";
    suffix.append(std::to_string(n));
    const std::string unique = std::string(Utf8Prefix(name, PAGE_NAME_MAX - suffix.size())) +
                               suffix + PAGE_EXTENSION.data();
    if (!taken(unique)) return unique;
  }
  return whole;  // refused as an existing page unless forced
}

int RunImportCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  int status = VDT_OK;
  if (!ReadCommandLine(IMPORT_COMMAND, params, args, status)) return status;
  if (args.operands.empty()) return UsageError(IMPORT_COMMAND, "no file to import");
  const std::string named = args.Value("output");
  const std::string mismatch = OutputNameMismatch(named, WrittenKind::PAGE);
  if (!mismatch.empty()) return UsageError(IMPORT_COMMAND, mismatch);
  const std::string path =
      named.empty() ? DefaultPagePath(args.operands.front(), TakenHere) : named;
  if (path.empty())
    return UsageError(IMPORT_COMMAND, "standard input first: give the page file with -o");

  ImportRequest request;
  request.files = args.operands;
  request.output = path;
  request.force = args.Has("force");
  request.compare = CellsShownDifferently;
  std::vector<std::string> warnings;
  std::string error;
  std::string written;
  const bool ok = ImportFiles(request, warnings, error, &written);
  if (ok && !named.empty() && !PageNameWarning(named).empty())
    warnings.push_back(PageNameWarning(named));
  for (const std::string& warning : warnings)
    ReportWarning(warning);
  if (!ok) {
    ReportError(error);
    return VDT_FAILED;
  }
  // A name other than the file's own is told, with what to type to zepc.
  const std::string plain =
      std::filesystem::path(args.operands.front()).filename().replace_extension(".ZEP").string();
  if (named.empty() && UpperCaseUtf8(written) != UpperCaseUtf8(plain))
    ReportError("the page file is " + written + ": zepc " +
                std::filesystem::path(written).stem().string() + " compiles it");
  return VDT_OK;
}

}  // namespace zepc
