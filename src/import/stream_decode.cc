/*
 * Runs bytes through the emulator and watches its state around each one.
 */
#include "import/stream_decode.h"

#include <cstdint>

#include "screen/videotex_codes.h"

namespace zepc {
namespace {

// CSI final bytes that insert or delete characters or rows.
bool IsInsertionFinal(std::uint8_t b) {
  return b == CSI_INSERT_CHARS || b == CSI_DELETE_CHARS || b == CSI_INSERT_ROWS ||
         b == CSI_DELETE_ROWS;
}

}  // namespace

void DecodeStream(Emulator& emu, std::string_view bytes, StreamFacts& facts) {
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    // Taken before the byte is decoded: a P counts as a deletion only if it ends a CSI sequence,
    // not as plain text.
    const bool inCsi = emu.state == DecoderState::Csi;
    EmulateWatched(emu, facts.display, b);
    if (inCsi && emu.state != DecoderState::Csi && IsInsertionFinal(b)) facts.insertion = true;
    // Checked after each byte, so a mode later switched off stays noted.
    if (emu.insertMode) facts.insertion = true;
    if (!emu.pageMode) facts.rollMode = true;
  }
}

}  // namespace zepc
