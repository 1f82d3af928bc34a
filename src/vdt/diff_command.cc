// vdt diff: the final screens of two streams compared by what a Minitel shows,
// with the differing cells listed and boxed in a picture of both.
#include <memory>
#include <string>

#include "render/png_file.h"
#include "render/screen_diff.h"
#include "vdt/commands.h"
#include "vdt/output_names.h"
#include "vdt/picture_args.h"
#include "vdt/screen_source.h"

namespace zepc {
namespace {

// A difference is an answer and not a failure, so it has a status of its own, 1, and trouble moves
// up to 2.
constexpr int DIFF_SAME = 0;
constexpr int DIFF_DIFFERENT = 1;
constexpr int DIFF_TROUBLE = 2;

const OptionDef DIFF_OPTIONS[] = {
    {'o', "output", "FILE", "a file name",
     "write both screens side by side as a PNG picture\n"
     "(a name ending in .png), every differing cell boxed"},
    SCALE_OPTION,
    GREY_OPTION,
    MONO_OPTION,
    REVEAL_OPTION,
    GRID_OPTION,
    ASPECT_OPTION,
    INDICATOR_OPTION,
};

}  // namespace

const CommandDef DIFF_COMMAND{
    .name = "diff",
    .operands = "A B",
    .summary = "compare the screens that two videotex or page files draw",
    .about =
        "Decodes A and B, each from a cleared screen (a page file as zepc compiles\n"
        "it), and compares their final screens cell by cell by the pixels a Minitel\n"
        "shows: in both phases of flashing, each with its own mask state. Prints one\n"
        "line for each row that differs (\"row 3: columns 7-9, 12\"), then the count\n"
        "of differing cells as the last line (\"2 differing cells\").\n"
        "With -o the picture shows A on the left and B on the right, each differing\n"
        "cell boxed in dashes of orange and black, flashing cells marked.\n",
    .options = DIFF_OPTIONS,
    .exitStatus =
        "Exit status, as cmp's: 0 the same screen, 1 different screens, 2 trouble\n"
        "(a file that cannot be read, compiled or written, or a wrong command line).\n",
};

int RunDiffCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  RenderOptions render;
  PictureOptions picture;
  int status = VDT_OK;
  // On false, status already holds the exit status to return, and nothing has been read or written
  // yet.
  if (!ReadPictureCommandLine(DIFF_COMMAND, params, args, render, picture, status)) return status;
  if (args.operands.size() != 2) return UsageError(DIFF_COMMAND, "give two files to compare");
  const std::string output = args.Value("output");
  // Checked before either file is decoded, so a wrong picture name is a usage error and costs no
  // work.
  const std::string mismatch = OutputNameMismatch(output, WrittenKind::PNG);
  if (!mismatch.empty()) return UsageError(DIFF_COMMAND, mismatch);
  // A second read of standard input finds it at its end: an empty screen.
  if (args.operands[0] == "-" && args.operands[1] == "-")
    return UsageError(DIFF_COMMAND,
                      "standard input can be read only once: give '-' for one of A and B");

  std::string error;
  auto gridA = std::make_unique<ScreenGrid>();
  auto gridB = std::make_unique<ScreenGrid>();
  DisplayState displayA;
  DisplayState displayB;
  // The picture never takes the place of a file it was drawn from.
  ReplaceOptions replace = DevicesInPlace();
  // Both calls add to the same replace.inputs, which WritePng gets below, so the picture is
  // checked against the inputs of A and of B. If A fails, B is not decoded and error still holds
  // the message about A.
  if (!DecodeFiles({args.operands[0]}, *gridA, displayA, error, &replace.inputs) ||
      !DecodeFiles({args.operands[1]}, *gridB, displayB, error, &replace.inputs)) {
    ReportError(error);
    return DIFF_TROUBLE;
  }
  const ShownScreen a{*gridA, displayA};
  const ShownScreen b{*gridB, displayB};
  // The comparison must come before render.flash is set to MARKED below: it takes the options as
  // the command line gave them, and the marking is meant for the picture alone.
  const CellDiff diff = DiffScreens(a, b, render);
  if (!output.empty()) {
    render.flash = FlashPhase::MARKED;
    // The picture is written before the report, so when it fails the exit status is 2 and standard
    // output stays empty.
    if (!WritePng(output, *DiffPictureRows(a, b, diff, render, picture), error, replace)) {
      ReportError(error);
      return DIFF_TROUBLE;
    }
  }
  // A report that could not be written out counts as trouble: a script must not take status 0 or 1
  // for a complete answer.
  if (!WriteStandardOutput(DiffReport(diff))) return DIFF_TROUBLE;
  // The count is of cells, not rows: "abc" against "aXc" with a Z on row 5 gives 2, and so status
  // 1.
  return diff.count == 0 ? DIFF_SAME : DIFF_DIFFERENT;
}

}  // namespace zepc
