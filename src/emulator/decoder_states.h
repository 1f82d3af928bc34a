// The decoder's states that live in files of their own: one parity-free,
// non-NUL byte in the given state, leaving `state` where the byte leads.
#pragma once

#include <cstdint>

#include "emulator/emulator.h"

namespace zepc {

// AfterEsc: attribute codes, and the sequences ESC opens. decoder_esc.cc.
void EscByte(Emulator& emu, std::uint8_t b);

// Csi: parameters, then the final byte's action. decoder_csi.cc.
void CsiByte(Emulator& emu, std::uint8_t b);

// DownloadOpen and Downloading: a character download. download.cc.
void DownloadOpenByte(Emulator& emu, std::uint8_t b);
void DownloadingByte(Emulator& emu, std::uint8_t b);

// Ends a download under way, if any; the pattern being read is kept as far
// as it came.
void EndLoading(Emulator& emu);

}  // namespace zepc
