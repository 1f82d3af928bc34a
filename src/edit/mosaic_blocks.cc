#include "edit/mosaic_blocks.h"

#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr std::uint8_t CODE_LOW_BLOCKS = 0x1F;    // blocks 0 to 4 are the code's own bits
constexpr std::uint8_t CODE_BOTTOM_RIGHT = 0x40;  // block 5 is bit 6 of the code
constexpr std::uint8_t CODE_FULL_BLOCK = 0x5F;    // 0x7F is DEL in many a chain of tools

}  // namespace

std::uint8_t BlocksOfMosaic(std::uint8_t code) {
  const std::uint8_t g1 = G1Code(code);
  return static_cast<std::uint8_t>((g1 & CODE_LOW_BLOCKS) | ((g1 & CODE_BOTTOM_RIGHT) >> 1));
}

std::uint8_t MosaicOfBlocks(std::uint8_t blocks) {
  const auto code = static_cast<std::uint8_t>(CODE_FIRST_PRINTABLE | (blocks & CODE_LOW_BLOCKS) |
                                              ((blocks << 1) & CODE_BOTTOM_RIGHT));
  return code == 0x7F ? CODE_FULL_BLOCK : code;
}

}  // namespace zepc
