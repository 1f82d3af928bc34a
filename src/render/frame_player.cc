/*
 * Plays a byte stream into an emulator on a clock of ticks and hands a finished picture to the
 * sink at each one. PlayStream first runs until every byte is decoded, then repeats the final
 * screen from the same tick count, so flashing keeps its rhythm across the two loops. The baud
 * rate must be above zero for a stream with bytes in it to end.
 */
#include "render/frame_player.h"

#include <memory>

#include "emulator/display_watch.h"
#include "render/cell_marks.h"
#include "render/picture_layout.h"
#include "render/rasterise.h"

namespace zepc {
namespace {

// Ticks 0 to 4 are visible, 5 to 9 hidden, 10 to 14 visible again.
bool FlashVisibleAt(std::uint64_t tick) {
  return (tick * PLAY_TICK_CS / PLAY_FLASH_CS) % 2 == 0;
}

RgbImage PictureAt(const ScreenGrid& grid, const Emulator& emu, const DisplayState& display,
                   const PlayOptions& options, std::uint64_t tick, bool cursor) {
  RenderOptions render = options.render;
  render.flash = FlashVisibleAt(tick) ? FlashPhase::VISIBLE : FlashPhase::HIDDEN;
  RgbImage screen = RasteriseScreen(grid, display, render);
  if (cursor) DrawCursor(screen, emu.col, emu.row, render.scale);
  return FinishPicture(std::move(screen), options.picture, render.scale);
}

}  // namespace

// Counted from tick 0 each time, so rounding never adds up: at 75 baud, tick 1 gives 0 bytes and
// tick 4 gives 3.
std::size_t BytesSentBy(std::uint64_t tick, int baud) {
  return static_cast<std::size_t>(tick * static_cast<std::uint64_t>(baud) / 100);
}

bool PlayStream(std::string_view stream, const PlayOptions& options, const FrameSink& sink,
                const ProgressSink& progress) {
  auto grid = std::make_unique<ScreenGrid>();
  Emulator emu;
  StartEmulator(emu, *grid);
  DisplayWatch watch;
  std::size_t decoded = 0;
  std::uint64_t tick = 0;
  for (;; ++tick) {
    const std::size_t sent = std::min(BytesSentBy(tick, options.baud), stream.size());
    for (; decoded < sent; ++decoded)
      EmulateWatched(emu, watch, static_cast<std::uint8_t>(stream[decoded]));
    const bool over = decoded == stream.size();
    const bool cursor = over ? watch.state.cursorOn : true;
    if (!sink(PictureAt(*grid, emu, watch.state, options, tick, cursor), PLAY_TICK_CS))
      return false;
    if (progress) progress(decoded, stream.size());
    if (over) break;
  }
  const std::uint64_t end = tick;
  // If the stream ends at tick 20, this stops at tick 50, which is visible. If it ends at tick 25,
  // the time is up at tick 55, but that one is hidden, so play goes on to tick 60.
  while ((tick - end) * PLAY_TICK_CS < PLAY_FINAL_CS || !FlashVisibleAt(tick)) {
    ++tick;
    if (!sink(PictureAt(*grid, emu, watch.state, options, tick, watch.state.cursorOn),
              PLAY_TICK_CS))
      return false;
  }
  return true;
}

}  // namespace zepc
