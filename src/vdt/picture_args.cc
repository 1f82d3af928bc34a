#include "vdt/picture_args.h"

#include <charconv>

namespace zepc {
namespace {

static_assert(RENDER_SCALE_MAX == 16, "the scale's messages name its limit");

bool ParseScale(std::string_view text, int& scale) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > RENDER_SCALE_MAX)
    return false;
  scale = n;
  return true;
}

}  // namespace

bool ReadPictureArgs(const ScannedArgs& args, RenderOptions& render, PictureOptions& picture,
                     std::string& error) {
  render.scale = PICTURE_SCALE_DEFAULT;
  render.grey = args.Has("grey") || args.Has("mono");
  render.reveal = args.Has("reveal");
  picture.grid = args.Has("grid");
  picture.aspect43 = args.Has("aspect");
  if (args.Has("scale") && !ParseScale(args.Value("scale"), render.scale)) {
    error = "option '--scale' needs " + std::string(SCALE_NEEDS);
    return false;
  }
  if (args.Has("indicator")) {
    const std::string letter = args.Value("indicator");
    if (letter != "C" && letter != "F") {
      error = "option '--indicator' needs " + std::string(INDICATOR_NEEDS);
      return false;
    }
    picture.indicator = letter[0];
  }
  return true;
}

}  // namespace zepc
