// The screens a stream is judged over. A stream that does not clear the
// whole screen is drawn over whatever the terminal shows, and the zone rule
// makes the cells it writes take background, underline or conceal from cells
// it never wrote: two streams that agree over a cleared screen can disagree
// over another. So they are compared over the cleared screen and over busy
// screens made to expose each such dependency: every cell in one of the
// eight backgrounds, underlined text, concealed text, contiguous and
// separated mosaics, concealed mosaics, and characters of double height,
// width and size. Or over the one screen the user names (--over).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "certify/end_state.h"
#include "emulator/display_watch.h"
#include "screen/screen_grid.h"

namespace zepc {

// A terminal before the stream: its screen, its state and what it shows of
// the concealed cells. The emulator's grid pointer is not used.
struct StartScreen {
  std::string name;
  std::shared_ptr<const ScreenGrid> grid;
  Emulator emu{};
  OrderWatch orders;
  DisplayState display;
  bool reset = true;  // the terminal just reset: only the screen differs from a cleared start
};

// A cleared screen and a terminal just reset, as the optimiser plays from.
StartScreen ClearedStart();

// The cleared screen first, then the busy screens, each with a terminal just
// reset.
const std::vector<StartScreen>& ProbeStarts();

// The terminal as stream leaves it, played from a cleared screen.
StartScreen StartAfter(std::string_view stream, std::string name);

// A terminal at the end of a play.
struct PlayEnd {
  std::unique_ptr<ScreenGrid> grid;
  EndOfPlay end;
  DisplayState display;
};

// Plays bytes from start, the viewer's way (zepc's emulator, the display's
// mask and cursor watched as vdt show watches them).
// Each, when given, sees the screen after every byte.
PlayEnd PlayFrom(const StartScreen& start, std::string_view bytes,
                 const std::function<void(const ScreenGrid&)>& each = nullptr);

}  // namespace zepc
