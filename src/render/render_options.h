// How the viewer shows a screen, for the picture and the terminal alike.
#pragma once

namespace zepc {

constexpr int RENDER_SCALE_MAX = 16;

struct RenderOptions {
  int scale = 1;        // each screen pixel as scale x scale picture pixels (1..RENDER_SCALE_MAX)
  bool mono = false;    // grey levels of a monochrome Minitel instead of colours
  bool reveal = false;  // show concealed characters
};

}  // namespace zepc
