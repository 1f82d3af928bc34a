// vdt_screen: decodes videotex files through the emulator and prints the
// screen they leave, one row a line, then the cursor and the decoder's state.
// For debugging; several files are decoded one after the other, as chained.
//
//   vdt_screen [-a] FILE...
//
// Text cells show their character (code page 437, printed as UTF-8), mosaic
// cells '#' (a mosaic space ' '), covered halves '+', empty cells ' ',
// other control characters '?'. With -a each row is followed by its
// attribute words in hex.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "emulator/emulator.h"
#include "platform/cp437.h"

namespace {

using zepc::Attr;
using zepc::Cell;

bool ReadFile(const char* path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string CellText(const Cell& cell) {
  const Attr a = cell.attr;
  if (cell.ch == zepc::CHAR_EMPTY) return " ";
  if (cell.ch == zepc::CHAR_COVERED) return "+";
  if (zepc::IsMosaic(a)) return cell.ch == zepc::CHAR_SPACE ? " " : "#";
  if (cell.ch < 0x20) return "?";
  return zepc::Cp437ToUtf8(std::string(1, static_cast<char>(cell.ch)));
}

const char* StateName(zepc::DecoderState state) {
  static const char* const NAMES[] = {
      "Ground",   "AfterRep", "AfterSep", "AfterSs2", "AfterAccent", "SkipOne",    "Addressing",
      "AfterEsc", "Pro2",     "Pro3",     "Csi",      "Designation", "Transparent"};
  const auto index = static_cast<std::size_t>(state);
  return index < std::size(NAMES) ? NAMES[index] : "?";
}

void PrintScreen(const zepc::Emulator& emu, bool withAttrs) {
  std::printf("   |0123456789012345678901234567890123456789|\n");
  for (int r = 0; r < zepc::GRID_ROWS; ++r) {
    std::string line;
    for (int c = 0; c < zepc::GRID_COLS; ++c)
      line += CellText(emu.grid->At(c, r));
    std::printf("%2d |%s|\n", r, line.c_str());
    if (withAttrs) {
      std::printf("   ");
      for (int c = 0; c < zepc::GRID_COLS; ++c)
        std::printf(" %04X", static_cast<unsigned>(Attr{emu.grid->At(c, r).attr}));
      std::printf("\n");
    }
  }
  std::printf("cursor col %d row %d attr %04X pending %04X %s %s state %s\n", emu.col, emu.row,
              static_cast<unsigned>(emu.attr), static_cast<unsigned>(emu.pendingZone),
              emu.pageMode ? "page" : "roll", emu.insertMode ? "insert" : "replace",
              StateName(emu.state));
}

}  // namespace

int main(int argc, char** argv) {
  bool withAttrs = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "-a")
      withAttrs = true;
    else
      files.push_back(argv[i]);
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: vdt_screen [-a] FILE...\n");
    return 2;
  }

  zepc::ScreenGrid grid;
  zepc::ClearGrid(&grid);
  zepc::Emulator emu = zepc::EmulatorOn(grid, zepc::EMULATOR_RESET_OPTIONS);

  for (const char* path : files) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
      std::fprintf(stderr, "vdt_screen: cannot read %s\n", path);
      return 1;
    }
    zepc::EmulateBytes(emu, bytes);
  }
  PrintScreen(emu, withAttrs);
  return 0;
}
