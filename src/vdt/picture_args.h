// The options that say how a screen is drawn, shared by the sub-commands that
// draw one (show, play, diff): their rows for the option tables and their
// reading into the render and picture options.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/render_options.h"
#include "vdt/arg_scanner.h"
#include "vdt/command_line.h"

namespace zepc {

constexpr int PICTURE_SCALE_DEFAULT = 2;

constexpr std::string_view SCALE_NEEDS = "a whole number from 1 to 16";
constexpr std::string_view INDICATOR_NEEDS = "C or F";

constexpr OptionDef SCALE_OPTION{0, "scale", "N", SCALE_NEEDS,
                                 "enlarge the picture N times (1 to 16, default 2)"};
constexpr OptionDef GREY_OPTION{0, "grey", "", "", "the grey levels of a monochrome Minitel"};
constexpr OptionDef MONO_OPTION{0, "mono", "", "", "the same as --grey"};
constexpr OptionDef REVEAL_OPTION{0, "reveal", "", "",
                                  "show concealed characters, masked screen or not"};
constexpr OptionDef GRID_OPTION{0, "grid", "", "",
                                "number the rows and columns every 5 cells, with lines"};
constexpr OptionDef ASPECT_OPTION{0, "aspect", "", "",
                                  "stretch the picture to the 4:3 shape of the real screen"};
constexpr OptionDef INDICATOR_OPTION{0, "indicator", "C|F", INDICATOR_NEEDS,
                                     "show the connection indicator at the end of the status\n"
                                     "row: C connected, F not"};

// Reads the command line of a sub-command that draws screens: scans params
// for the command, then the options above into render and picture (the scale
// defaults to PICTURE_SCALE_DEFAULT). False when the command has nothing more
// to do, with its exit status in status: the help was printed, or the line is
// wrong (the usage message printed).
bool ReadPictureCommandLine(const CommandDef& command, std::span<const std::string_view> params,
                            ScannedArgs& args, RenderOptions& render, PictureOptions& picture,
                            int& status);

}  // namespace zepc
