// A videotex stream played as a Minitel receives it: the screen every tenth
// of a second while the bytes arrive at the line's speed, then the final
// screen long enough for its flashing cells to blink in both phases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "render/render_options.h"
#include "render/rgb_image.h"

namespace zepc {

constexpr int PLAY_BAUD_DEFAULT = 1200;  // 120 bytes a second, as zepc's time estimate
constexpr int PLAY_TICK_CS = 10;         // a picture every tenth of a second
constexpr int PLAY_FLASH_CS = 50;        // each phase of flashing, in hundredths
constexpr int PLAY_FINAL_CS = 300;       // the final screen shows at least this long

struct PlayOptions {
  int baud = PLAY_BAUD_DEFAULT;  // bits a second; a byte takes 10 bits on the line
  RenderOptions render;          // its flash phase is the player's
  PictureOptions picture;
};

// Takes each picture and how long it shows; false stops the play.
using FrameSink = std::function<bool(const RgbImage& frame, int delayCs)>;
// Told after each picture how many bytes have arrived of how many.
using ProgressSink = std::function<void(std::size_t sent, std::size_t total)>;

// The bytes that have arrived after tick ticks (tick * baud / 100).
std::size_t BytesSentBy(std::uint64_t tick, int baud);

// Plays the stream from a cleared screen with zepc's default emulator
// options. Tick 0 is the cleared screen; each tick's picture is the screen
// once the bytes that have arrived by then are decoded, flashing cells in the
// phase of that moment (visible first, PLAY_FLASH_CS each), and the cursor
// while bytes are arriving; once the stream is over, the cursor shows only if
// the stream left it on. After the last byte the final screen goes on until
// PLAY_FINAL_CS have passed and its flashing cells are visible. False when
// the sink says so.
bool PlayStream(std::string_view stream, const PlayOptions& options, const FrameSink& sink,
                const ProgressSink& progress);

}  // namespace zepc
