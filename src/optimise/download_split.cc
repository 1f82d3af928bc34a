/*
 * Runs an emulator over the stream while copying it, and keeps or drops each byte by the decoder
 * state before and after it. A US or ESC waits in held until the next byte shows what it opens.
 * Designations are then dropped by a flag, downloads by the state alone. Glyphs are filtered from
 * a finished screen instead, by its downloaded cells.
 */
#include "optimise/download_split.h"

#include <memory>

#include "emulator/emulator.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

bool InDownload(DecoderState s) {
  return s == DecoderState::DownloadOpen || s == DecoderState::Downloading;
}

}  // namespace

std::string WithoutDownloads(std::string_view stream, bool blanks) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, PROGRAM_EMULATOR_OPTIONS);
  std::string out;
  std::string held;       // a US or ESC whose next byte tells whether it is kept
  bool dropping = false;  // inside a designation being left out
  for (const char c : stream) {
    const auto byte = static_cast<std::uint8_t>(c);
    const DecoderState before = emu.state;
    // Read before the byte is emulated, as EmulateByte may change the mode or the sets it is drawn
    // with.
    const bool downloadedSet = IsMosaic(emu.attr) ? emu.g1Downloaded : emu.g0Downloaded;
    EmulateByte(emu, byte);
    const DecoderState after = emu.state;
    const std::uint8_t b = byte & CODE_DATA_BITS;
    if (b == 0) {  // NUL counts nowhere: it stays with what it came beside
      (held.empty() ? out : held).push_back(c);
      continue;
    }
    // The byte that ends the designation is dropped too: after ESC ( both the space and the B go.
    if (dropping) {
      dropping = after == DecoderState::Designation;
      continue;
    }
    if (!held.empty()) {
      const bool designation =
          before == DecoderState::AfterEsc && (b == ESC_DESIGNATE_G0 || b == ESC_DESIGNATE_G1);
      const bool download = after == DecoderState::DownloadOpen;
      if (designation || download) {
        held.clear();
        dropping = designation && after == DecoderState::Designation;
        continue;
      }
      out += held;
      held.clear();
    }
    // Tested before the download check, so a US that ends the patterns is held: a # next drops it,
    // a row keeps it.
    if ((after == DecoderState::Addressing && b == CODE_US) ||
        (after == DecoderState::AfterEsc && b == CODE_ESC)) {
      held.push_back(c);
      continue;
    }
    if (before == DecoderState::DownloadOpen ||
        (before == DecoderState::Downloading && InDownload(after)))
      continue;
    const bool drawnDownloaded =
        before == DecoderState::Ground && downloadedSet && IsDownloadableCode(b);
    out.push_back(blanks && drawnDownloaded ? static_cast<char>(CHAR_SPACE) : c);
  }
  out += held;
  return out;
}

GlyphMemory GlyphsShown(const ScreenGrid& screen) {
  // Starts cleared, so a pattern loaded but on no cell stays empty.
  GlyphMemory shown{};
  for (const auto& row : screen.cells)
    for (const Cell& cell : row)
      if ((Attr{cell.attr} & ATTR_DOWNLOADED) && IsDownloadableCode(cell.ch)) {
        const bool mosaic = IsMosaic(cell.attr);
        shown.Of(mosaic, cell.ch) = screen.glyphs.Of(mosaic, cell.ch);
      }
  return shown;
}

}  // namespace zepc
