// The terminal's memory of downloaded characters: the text set G'0 and the
// mosaic set G'1, each a pattern of 8 x 10 pixels for the codes 0x21..0x7E.
// A pattern never loaded is all clear, as is the memory of a terminal just
// started.
#pragma once

#include <array>
#include <cstdint>

namespace zepc {

constexpr std::uint8_t DOWNLOAD_FIRST_CODE = 0x21;
constexpr std::uint8_t DOWNLOAD_LAST_CODE = 0x7E;
constexpr int DOWNLOAD_CODES = DOWNLOAD_LAST_CODE - DOWNLOAD_FIRST_CODE + 1;
constexpr int PATTERN_ROWS = 10;  // each row 8 pixels, the most significant bit on the left

using GlyphPattern = std::array<std::uint8_t, PATTERN_ROWS>;

constexpr bool IsDownloadableCode(std::uint8_t ch) {
  return ch >= DOWNLOAD_FIRST_CODE && ch <= DOWNLOAD_LAST_CODE;
}

struct GlyphMemory {
  GlyphPattern text[DOWNLOAD_CODES];    // G'0
  GlyphPattern mosaic[DOWNLOAD_CODES];  // G'1

  // The pattern of a downloadable code (IsDownloadableCode) in one set.
  GlyphPattern& Of(bool mosaicSet, std::uint8_t ch) {
    return (mosaicSet ? mosaic : text)[ch - DOWNLOAD_FIRST_CODE];
  }
  const GlyphPattern& Of(bool mosaicSet, std::uint8_t ch) const {
    return (mosaicSet ? mosaic : text)[ch - DOWNLOAD_FIRST_CODE];
  }

  friend bool operator==(const GlyphMemory&, const GlyphMemory&) = default;
};
static_assert(sizeof(GlyphMemory) == 2 * DOWNLOAD_CODES * PATTERN_ROWS);

}  // namespace zepc
