#include "render/frame_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/display_watch.h"
#include "render/cell_marks.h"
#include "render/rasterise.h"

namespace zepc {
namespace {

struct Played {
  std::vector<RgbImage> frames;
  std::vector<int> delays;
  std::vector<std::size_t> sent;
};

Played Play(const std::string& stream, const PlayOptions& options = {}) {
  Played p;
  EXPECT_TRUE(PlayStream(
      stream, options,
      [&](const RgbImage& frame, int delayCs) {
        p.frames.push_back(frame);
        p.delays.push_back(delayCs);
        return true;
      },
      [&](std::size_t sent, std::size_t) { p.sent.push_back(sent); }));
  return p;
}

// The final screen of a stream as a still picture draws it.
RgbImage Still(const std::string& stream, FlashPhase phase = FlashPhase::VISIBLE) {
  ScreenGrid grid;
  DisplayState display;
  PlayWatched(stream, grid, display);
  RenderOptions options;
  options.flash = phase;
  return RasteriseScreen(grid, display, options);
}

TEST(FramePlayer, BytesArriveAtTheLineSpeed) {
  EXPECT_EQ(BytesSentBy(0, 1200), 0u);
  EXPECT_EQ(BytesSentBy(1, 1200), 12u);
  EXPECT_EQ(BytesSentBy(10, 1200), 120u);
  EXPECT_EQ(BytesSentBy(3, 9600), 288u);
  EXPECT_EQ(BytesSentBy(1, 300), 3u);
}

// 240 bytes at 1200 baud: ticks 0 to 19 while they arrive (the cursor on the
// picture), tick 20 when the last one has, then three seconds of the final
// screen.
TEST(FramePlayer, TicksWhileTheStreamArrivesThenTheFinalScreen) {
  const std::string stream = "\x0c" + std::string(239, 'A');
  const Played p = Play(stream);
  ASSERT_EQ(p.frames.size(), 21u + 30u);
  EXPECT_EQ(p.sent[0], 0u);
  EXPECT_EQ(p.sent[1], 12u);
  EXPECT_EQ(p.sent[20], 240u);
  for (const int d : p.delays)
    EXPECT_EQ(d, PLAY_TICK_CS);
  // Tick 0: the cleared screen with the cursor at column 0 of row 1.
  RgbImage first = Still("");
  DrawCursor(first, 0, 1, 1);
  EXPECT_EQ(p.frames[0].pixels, first.pixels);
  // Once it is over, the cursor that the stream never turned on is gone.
  const RgbImage last = Still(stream);
  EXPECT_EQ(p.frames[20].pixels, last.pixels);
  EXPECT_EQ(p.frames.back().pixels, last.pixels);
  EXPECT_NE(p.frames[19].pixels, last.pixels);
}

// A page that conceals what it draws and unmasks the screen 24 bytes later:
// the concealed text is hidden in the pictures until the unmasking order has
// arrived, and shows from that tick on.
TEST(FramePlayer, ConcealedTextAppearsWhenTheScreenIsUnmasked) {
  const std::string drawn = "\x0c\x1bX\x1bT secret";
  const std::string stream = drawn + std::string(24 - drawn.size(), '\0') + "\x1b# _";
  const Played p = Play(stream);
  ASSERT_EQ(p.sent[2], 24u);  // the unmasking order arrives by tick 3
  ASSERT_EQ(p.sent[3], 28u);
  RgbImage masked = Still(drawn);
  RgbImage unmasked = Still(stream);
  ASSERT_NE(masked.pixels, unmasked.pixels);
  DrawCursor(masked, 7, 1, 1);
  EXPECT_EQ(p.frames[2].pixels, masked.pixels);
  EXPECT_EQ(p.frames[3].pixels, unmasked.pixels);
  EXPECT_EQ(p.frames.back().pixels, unmasked.pixels);
}

// A downloaded glyph shows once it is loaded and drawn, and changes on the
// screen when its code is loaded again.
TEST(FramePlayer, DownloadedGlyphsShowAsTheyAreLoaded) {
  std::string drawn = "\x0c\x1f#   BI\x1f#!0" + std::string(14, '\x7f') + "0\x1f\x41\x41\x1b( B!";
  drawn.resize(36, '\0');
  const std::string stream = drawn +
                             "\x1f#   BI\x1f#!0\x41"
                             "0\x1f\x41\x42";
  const Played p = Play(stream);
  ASSERT_EQ(p.sent[3], 36u);
  RgbImage full = Still(drawn);
  const RgbImage reloaded = Still(stream);
  ASSERT_NE(full.pixels, reloaded.pixels);
  EXPECT_EQ(full.At(0, 10).r, 255);  // the cell all set, white
  DrawCursor(full, 1, 1, 1);
  EXPECT_EQ(p.frames[3].pixels, full.pixels);
  EXPECT_EQ(p.frames.back().pixels, reloaded.pixels);
}

TEST(FramePlayer, FlashingCellsBlinkAndTheCursorLeftOnShows) {
  const std::string stream = "\x0c\x1bHX\x1bIY\x11";
  const Played p = Play(stream);
  const RgbImage visible = Still(stream);
  const RgbImage hidden = Still(stream, FlashPhase::HIDDEN);
  ASSERT_NE(visible.pixels, hidden.pixels);
  int shown = 0;
  int blank = 0;
  for (std::size_t i = 1; i < p.frames.size(); ++i) {
    RgbImage v = visible;
    RgbImage h = hidden;
    DrawCursor(v, 2, 1, 1);
    DrawCursor(h, 2, 1, 1);
    shown += p.frames[i].pixels == v.pixels;
    blank += p.frames[i].pixels == h.pixels;
  }
  EXPECT_EQ(shown + blank, static_cast<int>(p.frames.size()) - 1);
  EXPECT_EQ(blank, 3 * PLAY_FLASH_CS / PLAY_TICK_CS);
  RgbImage end = visible;
  DrawCursor(end, 2, 1, 1);
  EXPECT_EQ(p.frames.back().pixels, end.pixels);
}

TEST(FramePlayer, ASinkThatFailsStopsThePlay) {
  int calls = 0;
  EXPECT_FALSE(PlayStream(
      std::string(500, 'x'), {}, [&](const RgbImage&, int) { return ++calls < 3; }, nullptr));
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace zepc
