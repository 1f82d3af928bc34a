#include "edit/mosaic_blocks.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

TEST(MosaicBlocks, EveryPatternHasOneCodeThatGivesItBack) {
  for (int blocks = 0; blocks <= BLOCKS_ALL; ++blocks) {
    const std::uint8_t code = MosaicOfBlocks(static_cast<std::uint8_t>(blocks));
    EXPECT_GE(code, 0x20) << blocks;
    EXPECT_LT(code, 0x7F) << blocks;
    EXPECT_EQ(BlocksOfMosaic(code), blocks) << blocks;
  }
}

TEST(MosaicBlocks, KnownCodes) {
  EXPECT_EQ(MosaicOfBlocks(BLOCKS_NONE), 0x20);
  EXPECT_EQ(MosaicOfBlocks(BLOCKS_ALL), 0x5F);  // the full block, not DEL
  EXPECT_EQ(MosaicOfBlocks(BlockBit(0, 0)), 0x21);
  EXPECT_EQ(MosaicOfBlocks(BlockBit(1, 2)), 0x60);  // bottom right is bit 6
  EXPECT_EQ(BlocksOfMosaic(0x7F), BLOCKS_ALL);      // both full-block codes read alike
}

}  // namespace
}  // namespace zepc
