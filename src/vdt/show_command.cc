// vdt show: the screen that videotex and page files draw, as a PNG picture
// or as terminal text.
#include <memory>
#include <string>

#include "render/png_file.h"
#include "render/rasterise.h"
#include "render/terminal_text.h"
#include "vdt/commands.h"
#include "vdt/screen_source.h"

namespace zepc {
namespace {

constexpr std::string_view SCALE_NEEDS = "a whole number from 1 to 16";
static_assert(RENDER_SCALE_MAX == 16, "the scale's messages name its limit");

const OptionSpec SHOW_OPTIONS[] = {
    {'o', "output", "FILE", "a file name", "write the screen as a PNG picture of 320 x 250 pixels"},
    {0, "scale", "N", SCALE_NEEDS, "enlarge the picture N times (1 to 16, default 1)"},
    {0, "mono", "", "", "the grey levels of a monochrome Minitel"},
    {0, "reveal", "", "", "show concealed characters"},
};

}  // namespace

const CommandSpec SHOW_COMMAND{
    .name = "show",
    .operands = "FILE...",
    .summary = "show the screen of videotex and page files, as a picture or in the terminal",
    .about =
        "Shows the screen a Minitel displays once it has received the videotex FILEs,\n"
        "one after the other, from a cleared screen. A page file (.ZEP) is compiled\n"
        "first, as zepc compiles it with its default options and the page's own\n"
        "settings, and what zepc would send is shown. A FILE of \"-\" is standard input.\n"
        "\n"
        "Without -o the screen is printed for a terminal in 24-bit colour, one screen\n"
        "row a line, status row first (page through it with less -R).\n",
    .options = SHOW_OPTIONS,
    .exitStatus =
        "Exit status: 0 on success, 1 when a file cannot be read, compiled or\n"
        "written, 2 for a wrong command line.\n",
};

int RunShowCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  int status = VDT_OK;
  if (!ReadCommandLine(SHOW_COMMAND, params, args, status)) return status;
  RenderOptions render;
  render.mono = args.Has("mono");
  render.reveal = args.Has("reveal");
  if (args.Has("scale") &&
      !ParseWholeNumber(args.Value("scale"), 1, RENDER_SCALE_MAX, render.scale))
    return UsageError(SHOW_COMMAND, "option '--scale' needs " + std::string(SCALE_NEEDS));
  if (args.operands.empty()) return UsageError(SHOW_COMMAND, "no file to show");

  auto grid = std::make_unique<ScreenGrid>();
  std::string error;
  // The picture never takes the place of a file it was drawn from.
  ReplaceOptions replace = DevicesInPlace();
  if (!DecodeFiles(args.operands, *grid, error, &replace.inputs)) {
    ReportError(error);
    return VDT_FAILED;
  }
  const std::string output = args.Value("output");
  if (output.empty()) return WriteStandardOutput(TerminalText(*grid, render)) ? VDT_OK : VDT_FAILED;
  if (!WritePng(output, RasteriseGrid(*grid, render), error, replace)) {
    ReportError(error);
    return VDT_FAILED;
  }
  return VDT_OK;
}

}  // namespace zepc
