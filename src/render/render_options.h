// How the viewer shows a screen, for the picture and the terminal alike.
#pragma once

#include <cstdint>

namespace zepc {

constexpr int RENDER_SCALE_MAX = 16;

// Which phase of flashing characters a picture shows. A Minitel shows them
// and hides them in turn; a still picture marks them instead, drawing their
// set pixels in a checkerboard of their foreground and background colours.
enum class FlashPhase : std::uint8_t { VISIBLE, HIDDEN, MARKED };

struct RenderOptions {
  int scale = 1;        // each screen pixel as scale x scale picture pixels (1..RENDER_SCALE_MAX)
  bool grey = false;    // grey levels of a monochrome Minitel instead of colours
  bool reveal = false;  // show concealed characters, masked screen or not
  FlashPhase flash = FlashPhase::VISIBLE;
};

// What a picture adds around the screen, once it is drawn.
struct PictureOptions {
  bool grid = false;      // row and column numbers every 5 cells, with their lines
  bool aspect43 = false;  // stretched to the 4:3 shape of the real screen
  char indicator = '\0';  // the connection indicator shown at the end of the status row
};

}  // namespace zepc
