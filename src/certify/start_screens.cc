/*
 * Builds terminal starting points and plays byte streams from them. Each start pairs a finished
 * grid with an emulator state whose grid pointer is null, since the grid is shared and read-only.
 * PlayFrom copies that grid, points the emulator at the copy and feeds it the bytes one at a time,
 * so one start can serve many plays. StartAfter turns the end of such a play into a new start.
 */
#include "certify/start_screens.h"

#include <functional>

namespace zepc {
namespace {

constexpr int BACKGROUNDS = 8;
constexpr std::uint8_t MOSAIC_PATTERN = 0x35;  // blocks top left, middle right, bottom left
constexpr std::uint8_t LETTERS = 26;

// Foreground goes in bits 0 to 2 and background in bits 3 to 5: Colours(5, 2) is 5 | 16 plus the
// steady bit.
constexpr Attr Colours(int fg, int bg) {
  return static_cast<Attr>(fg | bg << 3 | ATTR_STEADY);
}

// A letter that changes from cell to cell, so that a cell left unwritten
// never looks like one written.
std::uint8_t Letter(int col, int row) {
  // Neighbours differ by 1 along a row and by 3 down a column; column 39 of row 1 gives 42 % 26 =
  // 16, the letter Q.
  return static_cast<std::uint8_t>('A' + (col + 3 * row) % LETTERS);
}

StartScreen Reset(std::string name, std::shared_ptr<const ScreenGrid> grid) {
  StartScreen start;
  start.name = std::move(name);
  start.grid = std::move(grid);
  ScreenGrid scratch;
  start.emu = EmulatorOn(scratch, PROGRAM_EMULATOR_OPTIONS);
  // EmulatorOn was given the local scratch grid, which dies on return, so its pointer must not
  // leave with the state.
  start.emu.grid = nullptr;
  return start;
}

// Every cell as cell(col, row) gives it.
StartScreen Filled(std::string name, const std::function<Cell(int, int)>& cell) {
  auto grid = std::make_shared<ScreenGrid>();
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c)
      grid->At(c, r) = cell(c, r);
  return Reset(std::move(name), std::move(grid));
}

// Characters of the given size, each with its covered halves, over a screen
// of text in the same colours: double height from row 2 on every second
// row, double width on every second column.
StartScreen Sized(std::string name, Attr size) {
  const Attr a = static_cast<Attr>(Colours(5, 2) | size);
  auto grid = std::make_shared<ScreenGrid>();
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c)
      grid->At(c, r) = Cell{Letter(c, r), Colours(5, 2)};
  const bool tall = (size & ATTR_DOUBLE_HEIGHT) != 0;
  const bool wide = (size & ATTR_DOUBLE_WIDTH) != 0;
  // The character sits in the bottom left cell of its block. Tall ones start at row 2 so that the
  // covered half at r - 1 stays off row 0; wide ones need an even GRID_COLS to keep c + 1 on the
  // grid.
  for (int r = tall ? 2 : 1; r < GRID_ROWS; r += tall ? 2 : 1)
    for (int c = 0; c < GRID_COLS; c += wide ? 2 : 1) {
      grid->At(c, r) = Cell{Letter(c, r), a};
      if (tall) grid->At(c, r - 1) = Cell{CHAR_COVERED, a};
      if (wide) grid->At(c + 1, r) = Cell{CHAR_COVERED, a};
      if (tall && wide) grid->At(c + 1, r - 1) = Cell{CHAR_COVERED, a};
    }
  return Reset(std::move(name), std::move(grid));
}

std::vector<StartScreen> MakeProbes() {
  std::vector<StartScreen> probes;
  probes.push_back(ClearedStart());
  for (int bg = 0; bg < BACKGROUNDS; ++bg)
    probes.push_back(Filled("text on background " + std::to_string(bg), [bg](int c, int r) {
      // The two colours add up to 7, an odd number, so they always differ: background 2 gets
      // foreground 5.
      return Cell{Letter(c, r), Colours(7 - bg, bg)};
    }));
  probes.push_back(Filled("underlined text", [](int c, int r) {
    return Cell{Letter(c, r), static_cast<Attr>(Colours(6, 1) | ATTR_UNDERLINE)};
  }));
  probes.push_back(Filled("concealed text", [](int c, int r) {
    return Cell{Letter(c, r), static_cast<Attr>(Colours(3, 4) | ATTR_CONCEAL)};
  }));
  probes.push_back(Filled("contiguous mosaics", [](int, int) {
    return Cell{MOSAIC_PATTERN, static_cast<Attr>(Colours(3, 5) | ATTR_MOSAIC)};
  }));
  probes.push_back(Filled("separated mosaics", [](int, int) {
    return Cell{MOSAIC_PATTERN, static_cast<Attr>(Colours(1, 6) | ATTR_MOSAIC | ATTR_UNDERLINE)};
  }));
  probes.push_back(Filled("concealed mosaics", [](int, int) {
    return Cell{MOSAIC_PATTERN, static_cast<Attr>(Colours(2, 3) | ATTR_MOSAIC | ATTR_CONCEAL)};
  }));
  probes.push_back(Sized("double height", ATTR_DOUBLE_HEIGHT));
  probes.push_back(Sized("double width", ATTR_DOUBLE_WIDTH));
  probes.push_back(Sized("double size", ATTR_SIZE));
  return probes;
}

}  // namespace

StartScreen ClearedStart() {
  auto grid = std::make_shared<ScreenGrid>();
  ClearGrid(grid.get());
  return Reset("the cleared screen", std::move(grid));
}

// Built on the first call and kept until the program ends, so the reference stays valid between
// calls.
const std::vector<StartScreen>& ProbeStarts() {
  static const std::vector<StartScreen> probes = MakeProbes();
  return probes;
}

PlayEnd PlayFrom(const StartScreen& start, std::string_view bytes,
                 const std::function<void(const ScreenGrid&)>& each) {
  PlayEnd play;
  play.grid = std::make_unique<ScreenGrid>(*start.grid);
  play.end.emu = start.emu;
  // The grid is on the heap, so this pointer still holds after the PlayEnd is moved.
  play.end.emu.grid = play.grid.get();
  play.end.orders = start.orders;
  DisplayWatch display;
  display.state = start.display;
  for (const char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    // WatchOrder needs the decoder state from before the byte, which EmulateWatched may change.
    const DecoderState before = play.end.emu.state;
    EmulateWatched(play.end.emu, display, b);
    WatchOrder(play.end.orders, before, play.end.emu, b);
    if (each) each(*play.grid);
  }
  play.display = display.state;
  play.end.glyphs = play.grid->glyphs;
  return play;
}

StartScreen StartAfter(std::string_view stream, std::string name) {
  PlayEnd play = PlayFrom(ClearedStart(), stream);
  StartScreen start;
  start.name = std::move(name);
  start.emu = play.end.emu;
  start.emu.grid = nullptr;
  start.orders = play.end.orders;
  start.display = play.display;
  // The stream may have changed more than the screen.
  start.reset = false;
  start.grid = std::move(play.grid);
  return start;
}

}  // namespace zepc
