// vdt show: the screen that videotex and page files draw, as a PNG picture
// or as terminal text.
#include <cstdlib>
#include <memory>
#include <string>

#include "render/picture_layout.h"
#include "render/png_file.h"
#include "render/rasterise.h"
#include "render/terminal_text.h"
#include "vdt/commands.h"
#include "vdt/output_names.h"
#include "vdt/picture_args.h"
#include "vdt/screen_source.h"

namespace zepc {
namespace {

// Takes one show run from its parameters to its result. The command line is checked first; the
// files are then decoded into one grid and one display state, and the name given with -o decides
// where these go: to a PNG file, or as text to standard output when there is none. Faults in the
// command line are returned before a file is decoded, later ones as VDT_FAILED. The option table
// and the usage error for --flash share the wording held here, so the two cannot drift apart.
constexpr std::string_view FLASH_NEEDS = "marked, visible or hidden";

const OptionDef SHOW_OPTIONS[] = {
    {'o', "output", "FILE", "a file name",
     "write the screen as a PNG picture (a name ending\n"
     "in .png)"},
    SCALE_OPTION,
    GREY_OPTION,
    MONO_OPTION,
    REVEAL_OPTION,
    {0, "flash", "PHASE", FLASH_NEEDS,
     "flashing cells in the picture: marked (the default: their\n"
     "pixels in a checkerboard), visible or hidden"},
    GRID_OPTION,
    ASPECT_OPTION,
    INDICATOR_OPTION,
};

// Matches the whole word and its case: "Marked" is refused. On false phase keeps the value it had,
// and the caller must not go on to draw with it.
bool ParseFlash(std::string_view text, FlashPhase& phase) {
  if (text == "marked")
    phase = FlashPhase::MARKED;
  else if (text == "visible")
    phase = FlashPhase::VISIBLE;
  else if (text == "hidden")
    phase = FlashPhase::HIDDEN;
  else
    return false;
  return true;
}

// Null means that the variable is not set, which is not the same as set to nothing. The text
// belongs to the environment: it must not be freed.
const char* Environment(const char* name) {
  return std::getenv(name);
}

}  // namespace

const CommandDef SHOW_COMMAND{
    .name = "show",
    .operands = "FILE...",
    .summary = "show the screen of videotex and page files, as a picture or in the terminal",
    .about =
        "Shows the screen a Minitel displays once it has received the videotex FILEs,\n"
        "one after the other, from a cleared screen. A page file (.ZEP) is compiled\n"
        "first, as zepc compiles it with its default options and the page's own\n"
        "settings, and what zepc would send is shown. A FILE of \"-\" is standard input.\n"
        "The screen starts masked, as a Minitel does: concealed cells show once the\n"
        "stream unmasks it (ESC # SP _), or with --reveal.\n"
        "\n"
        "The picture is 320 x 250 pixels times the scale (40 x 25 cells of 8 x 10).\n"
        "Without -o the screen is printed for a terminal, one screen row a line,\n"
        "status row first (page through it with less -R): in 24-bit colour when\n"
        "COLORTERM says truecolor or 24bit, else in 256 colours; without colour when\n"
        "NO_COLOR is set (inverse text in reverse video); without any escape code\n"
        "when TERM is dumb; in ASCII when the locale (LC_ALL, LC_CTYPE, LANG) is not\n"
        "UTF-8. --flash, --grid, --aspect and --indicator are for the picture only.\n",
    .options = SHOW_OPTIONS,
    .exitStatus =
        "Exit status: 0 on success, 1 when a file cannot be read, compiled or\n"
        "written, 2 for a wrong command line.\n",
};

int RunShowCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  RenderOptions render;
  PictureOptions picture;
  int status = VDT_OK;
  // On false the run is over, and status already holds what to return.
  if (!ReadPictureCommandLine(SHOW_COMMAND, params, args, render, picture, status)) return status;
  // The default has to be in place before ParseFlash, which runs only when the option was given.
  render.flash = FlashPhase::MARKED;
  if (args.Has("flash") && !ParseFlash(args.Value("flash"), render.flash))
    return UsageError(SHOW_COMMAND, "option '--flash' needs " + std::string(FLASH_NEEDS));
  if (args.operands.empty()) return UsageError(SHOW_COMMAND, "no file to show");
  const std::string output = args.Value("output");
  // The name is judged before the inputs are decoded, so a wrong one costs no reading and leaves
  // the file of that name as it was.
  const std::string mismatch = OutputNameMismatch(output, WrittenKind::PNG);
  if (!mismatch.empty()) return UsageError(SHOW_COMMAND, mismatch);

  std::string error;
  auto grid = std::make_unique<ScreenGrid>();
  DisplayState display;
  // The picture never takes the place of a file it was drawn from.
  ReplaceOptions replace = DevicesInPlace();
  // Decoding also notes the files read in replace.inputs, which WritePng needs to refuse an output
  // that is one of them: it must come before the write.
  if (!DecodeFiles(args.operands, *grid, display, error, &replace.inputs)) {
    ReportError(error);
    return VDT_FAILED;
  }
  if (output.empty()) {
    const TerminalStyle style = TerminalStyleFromEnvironment(Environment);
    // picture is not passed on here, so --grid, --aspect and --indicator are checked on the
    // command line but change nothing in the text.
    return WriteStandardOutput(TerminalText(*grid, display, render, style)) ? VDT_OK : VDT_FAILED;
  }
  const RgbImage image =
      FinishPicture(RasteriseScreen(*grid, display, render), picture, render.scale);
  if (!WritePng(output, image, error, replace)) {
    ReportError(error);
    return VDT_FAILED;
  }
  return VDT_OK;
}

}  // namespace zepc
