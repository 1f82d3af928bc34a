// The emulator on an arbitrary byte stream under any of its options: every
// byte is taken, the cursor stays on the screen and every draw stays inside
// the grid; the stream fed whole draws what it draws fed byte by byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "emulator/emulator.h"
#include "fuzz/fuzz_support.h"
#include "screen/cell.h"
#include "screen/screen_grid.h"

namespace {

constexpr std::uint8_t OPTION_ET = 0x01;
constexpr std::uint8_t OPTION_ER = 0x02;
constexpr std::uint8_t OPTION_EI = 0x04;
constexpr std::uint8_t OPTION_EC = 0x08;

void CheckState(const zepc::Emulator& emu) {
  using zepc::fuzz::Check;
  Check(emu.col < zepc::GRID_COLS && emu.row < zepc::GRID_ROWS, "the cursor is on the screen");
  Check((emu.attr & zepc::ATTR_DELIMITER) == 0, "the drawing state holds no delimiter");
  Check(emu.state <= zepc::DecoderState::Downloading, "a known decoder state");
  Check(!emu.savedValid || (emu.savedCol < zepc::GRID_COLS && emu.savedRow < zepc::GRID_ROWS),
        "a saved cursor is on the screen");
}

bool SameState(const zepc::Emulator& a, const zepc::Emulator& b) {
  return a.state == b.state && a.col == b.col && a.row == b.row && a.attr == b.attr &&
         a.pendingZone == b.pendingZone && a.lastChar == b.lastChar &&
         a.insertMode == b.insertMode && a.pageMode == b.pageMode && a.savedValid == b.savedValid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  fuzz::InputReader input(data, size);
  const std::uint8_t flags = input.Byte();
  // The grid and the emulator each in a heap block of their own size, so
  // that the address sanitizer sees a draw outside them.
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  auto emu = std::make_unique<Emulator>();
  emu->grid = grid.get();
  ResetEmulator(*emu);
  emu->options.ET = (flags & OPTION_ET) != 0;
  emu->options.ER = (flags & OPTION_ER) != 0;
  emu->options.EI = (flags & OPTION_EI) != 0;
  emu->options.EC = (flags & OPTION_EC) != 0;
  CheckState(*emu);
  const EmulatorOptions options = emu->options;
  const std::string_view rest = input.Rest();
  for (const char c : rest) {
    EmulateByte(*emu, static_cast<std::uint8_t>(c));
    CheckState(*emu);
  }
  fuzz::Check(emu->grid == grid.get(), "the emulator keeps its grid");
  auto wholeGrid = std::make_unique<ScreenGrid>();
  ClearGrid(wholeGrid.get());
  auto whole = std::make_unique<Emulator>(EmulatorOn(*wholeGrid, options));
  EmulateBytes(*whole, rest);
  fuzz::Check(SameState(*whole, *emu), "fed whole, the same cursor and state");
  fuzz::Check(std::memcmp(wholeGrid.get(), grid.get(), sizeof(ScreenGrid)) == 0,
              "fed whole, the same screen");
  return 0;
}
