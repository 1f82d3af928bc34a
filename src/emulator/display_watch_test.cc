/*
 * Feeds byte streams through a watched emulator and checks the mask and cursor flags they leave,
 * then that watching alters nothing the emulator draws. Two tests use the Watched fixture, which
 * keeps the options set by ResetEmulator; the last goes through PlayWatched, which does its own
 * setup.
 */
#include "emulator/display_watch.h"

#include <gtest/gtest.h>

#include <string>

namespace zepc {
namespace {

struct Watched {
  ScreenGrid grid;
  Emulator emu{};
  DisplayWatch watch;
  Watched() {
    ClearGrid(&grid);
    emu.grid = &grid;
    ResetEmulator(emu);
  }
  void Push(const std::string& bytes) {
    for (const char b : bytes)
      EmulateWatched(emu, watch, static_cast<std::uint8_t>(b));
  }
};

TEST(DisplayWatch, MaskOrdersAndCursorOrders) {
  // The first stream is two literals because \x0c would otherwise take a, b and c as further hex
  // digits. The NUL case passes its length, 5, since the string would otherwise stop at the NUL.
  // With parity, 0x9b 0xa3 0xa0 0xdf lose their top bit and read ESC # SP _.
  const struct {
    const char* name;
    std::string stream;
    bool masked;
    bool cursorOn;
  } cases[] = {
      {"as a Minitel starts",
       "\x0c"
       "abc",
       true, false},
      {"unmasked", "\x1b# _", false, false},
      {"unmasked then masked again", "\x1b# _xy\x1b# X", true, false},
      {"with parity bits", "\x9b\xa3\xa0\xdf", false, false},
      {"a NUL inside is no byte", std::string("\x1b#\0 _", 5), false, false},
      {"another designation", "\x1b( _\x1b#!_\x1b#  _", true, false},
      {"inside a sequence the bytes are parameters", "\x1f\x1b#", true, false},
      {"cursor on", "\x11", true, true},
      {"cursor on then off", "\x11\x14", true, false},
      {"a CON that is a REP count", "\x12\x11", true, false},
  };
  for (const auto& c : cases) {
    // A new emulator and watch for each case, so no flag or open sequence carries over.
    Watched w;
    w.Push(c.stream);
    EXPECT_EQ(w.watch.state.masked, c.masked) << c.name;
    EXPECT_EQ(w.watch.state.cursorOn, c.cursorOn) << c.name;
  }
}

// The orders change nothing on the grid, and the cells are the emulator's.
TEST(DisplayWatch, CellsAreTheEmulatorsOwn) {
  const std::string stream = "\x0c\x1bXhid\x1b# _\x1b_ shown";
  Watched w;
  w.Push(stream);
  ScreenGrid plain;
  ClearGrid(&plain);
  Emulator emu{};
  emu.grid = &plain;
  ResetEmulator(emu);
  for (const char b : stream)
    EmulateByte(emu, static_cast<std::uint8_t>(b));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&w.grid), sizeof w.grid),
            std::string(reinterpret_cast<const char*>(&plain), sizeof plain));
  EXPECT_FALSE(w.watch.state.masked);
}

// A stream played whole: what was on the grid before is cleared, and the
// display state is the one the stream leaves.
TEST(DisplayWatch, PlayedFromAClearedGrid) {
  ScreenGrid grid;
  ClearGrid(&grid);
  grid.At(5, 10).ch = 'Z';
  DisplayState display;
  PlayWatched(
      "\x1b# _\x11"
      "ab",
      grid, display);
  // Neither order takes a cell, so the first letter lands at the start position, column 0 of row
  // 1.
  EXPECT_EQ(grid.At(0, 1).ch, 'a');
  EXPECT_EQ(grid.At(1, 1).ch, 'b');
  EXPECT_EQ(grid.At(5, 10).ch, CHAR_EMPTY);
  EXPECT_FALSE(display.masked);
  EXPECT_TRUE(display.cursorOn);
}

}  // namespace
}  // namespace zepc
