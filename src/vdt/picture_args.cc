/*
 * Turns the drawing options into render and picture settings. The command line is scanned first,
 * and the values are checked only if that succeeds; a bad value becomes a usage error whose status
 * is handed to the caller.
 */
#include "vdt/picture_args.h"

namespace zepc {
namespace {

// SCALE_NEEDS spells the limit out as text, so changing the constant stops the build until the
// texts follow.
static_assert(RENDER_SCALE_MAX == 16, "the scale's messages name its limit");

// Reads the drawing options from args. False with the usage message in error.
bool ReadPictureArgs(const ScannedArgs& args, RenderOptions& render, PictureOptions& picture,
                     std::string& error) {
  render.scale = PICTURE_SCALE_DEFAULT;
  render.grey = args.Has("grey") || args.Has("mono");
  render.reveal = args.Has("reveal");
  picture.grid = args.Has("grid");
  picture.aspect43 = args.Has("aspect");
  if (args.Has("scale") &&
      !ParseWholeNumber(args.Value("scale"), 1, RENDER_SCALE_MAX, render.scale)) {
    error = "option '--scale' needs " + std::string(SCALE_NEEDS);
    return false;
  }
  if (args.Has("indicator")) {
    const std::string letter = args.Value("indicator");
    // Only a single capital letter passes; "c" or "CF" is refused.
    if (letter != "C" && letter != "F") {
      error = "option '--indicator' needs " + std::string(INDICATOR_NEEDS);
      return false;
    }
    picture.indicator = letter[0];
  }
  return true;
}

}  // namespace

bool ReadPictureCommandLine(const CommandDef& command, std::span<const std::string_view> params,
                            ScannedArgs& args, RenderOptions& render, PictureOptions& picture,
                            int& status) {
  // Set first, so that the caller has a defined status on each way out.
  status = VDT_OK;
  if (!ReadCommandLine(command, params, args, status)) return false;
  std::string error;
  if (ReadPictureArgs(args, render, picture, error)) return true;
  status = UsageError(command, error);
  return false;
}

}  // namespace zepc
