// Character downloads: US 0x23 then a header names the set to load (0x42 the
// text set G'0, 0x43 the mosaic set G'1); US 0x23, a code and 0x30 name the
// first code to define; each pattern follows as 6-bit groups (0x40 + group),
// ended by 0x30, the next pattern being for the next code. The patterns go
// to the grid's glyph memory as their groups arrive, so that a download cut
// anywhere keeps what came of it.
#include "emulator/decoder_states.h"
#include "screen/videotex_codes.h"

namespace zepc {

namespace {

constexpr std::uint8_t HEADER_SPACE = 0x20;
constexpr int HEADER_SPACES = 3;
constexpr std::uint8_t HEADER_TEXT_SET = 0x42;
constexpr std::uint8_t HEADER_MOSAIC_SET = 0x43;
constexpr std::uint8_t HEADER_END = 0x49;
constexpr std::uint8_t PATTERN_END = 0x30;
constexpr std::uint8_t GROUP_BASE = 0x40;
constexpr int GROUP_BITS = 6;
constexpr int PATTERN_BITS = PATTERN_ROWS * 8;
constexpr int PATTERN_GROUPS = (PATTERN_BITS + GROUP_BITS - 1) / GROUP_BITS;  // 14

void Abandon(Emulator& emu) {
  EndLoading(emu);
  emu.state = DecoderState::Ground;
}

// Header form: spaces, the set, then HEADER_END; seqCount bytes read so far.
void HeaderByte(Emulator& emu, std::uint8_t b) {
  if (emu.seqCount < HEADER_SPACES) {
    if (b != HEADER_SPACE) return Abandon(emu);
    ++emu.seqCount;
  } else if (emu.seqCount == HEADER_SPACES) {
    if (b != HEADER_TEXT_SET && b != HEADER_MOSAIC_SET) return Abandon(emu);
    emu.seqSecond = b;
    ++emu.seqCount;
  } else {
    if (b != HEADER_END) return Abandon(emu);
    const bool mosaic = emu.seqSecond == HEADER_MOSAIC_SET;
    EndLoading(emu);
    emu.loading = true;
    emu.loadingMosaic = mosaic;
    emu.state = DecoderState::Downloading;
  }
}

// Code form: the first code to define, then PATTERN_END. Outside a download
// it names nothing.
void FirstCodeByte(Emulator& emu, std::uint8_t b) {
  if (b != PATTERN_END || !emu.loading) return Abandon(emu);
  emu.loadCode = emu.seqFirst;
  emu.loadGroups = 0;
  emu.state = DecoderState::Downloading;
}

void ClearPattern(Emulator& emu) {
  emu.grid->glyphs.Of(emu.loadingMosaic, emu.loadCode) = GlyphPattern{};
}

void PatternGroup(Emulator& emu, std::uint8_t b) {
  if (emu.loadCode == 0 || emu.loadGroups >= PATTERN_GROUPS) return;
  if (emu.loadGroups == 0) ClearPattern(emu);
  GlyphPattern& pattern = emu.grid->glyphs.Of(emu.loadingMosaic, emu.loadCode);
  const int group = b - GROUP_BASE;
  for (int j = 0; j < GROUP_BITS; ++j) {
    const int bit = emu.loadGroups * GROUP_BITS + j;
    if (bit < PATTERN_BITS && ((group >> (GROUP_BITS - 1 - j)) & 1))
      pattern[bit / 8] = static_cast<std::uint8_t>(pattern[bit / 8] | (0x80 >> (bit % 8)));
  }
  ++emu.loadGroups;
}

void PatternEnd(Emulator& emu) {
  if (emu.loadCode == 0) return;
  if (emu.loadGroups == 0) ClearPattern(emu);  // every group left out: all clear
  emu.loadCode = emu.loadCode < DOWNLOAD_LAST_CODE ? emu.loadCode + 1 : 0;
  emu.loadGroups = 0;
}

}  // namespace

void EndLoading(Emulator& emu) {
  emu.loading = false;
  emu.loadCode = 0;
  emu.loadGroups = 0;
}

void DownloadOpenByte(Emulator& emu, std::uint8_t b) {
  if (emu.seqCount == 0) {
    if (b != HEADER_SPACE && !IsDownloadableCode(b)) return Abandon(emu);
    emu.seqFirst = b;
    emu.seqCount = 1;
    return;
  }
  if (emu.seqFirst == HEADER_SPACE)
    HeaderByte(emu, b);
  else
    FirstCodeByte(emu, b);
}

void DownloadingByte(Emulator& emu, std::uint8_t b) {
  if (b >= GROUP_BASE) {
    PatternGroup(emu, b);
  } else if (b == PATTERN_END) {
    PatternEnd(emu);
  } else if (b == CODE_US) {
    // US 0x23 goes on with the download; US and a row ends it.
    emu.seqCount = 0;
    emu.state = DecoderState::Addressing;
  } else if (b < CODE_FIRST_PRINTABLE) {
    // Any other control byte ends the download and acts as usual.
    Abandon(emu);
    EmulateByte(emu, b);
  }
  // Other bytes of 0x20..0x3F mean nothing inside a pattern.
}

}  // namespace zepc
