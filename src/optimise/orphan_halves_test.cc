#include "optimise/orphan_halves.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "optimise/page_streams.h"

namespace zepc {
namespace {

TEST(OrphanHalves, MadeAgainAfterThePage) {
  // "AB" in double height on row 3, then "x" over the A: the half above it
  // keeps a piece of the A that no cell holds.
  const std::string input =
      "\x0c\x1f\x43\x41\x1bM"
      "AB\x1f\x43\x41"
      "x";
  const Replayed original = Replay(input);
  std::string codes;
  auto rest = std::make_unique<ScreenGrid>();
  ASSERT_TRUE(OrphanMakers(input, original, codes, *rest));
  EXPECT_EQ(rest->At(0, 2).ch, CHAR_EMPTY);
  EXPECT_EQ(rest->At(1, 2).ch, CHAR_COVERED);  // still drawn by the B
  std::string page;
  ASSERT_TRUE(CompileScreen(*rest, ProgramOptions{}, page));
  EXPECT_FALSE(SameOutcome(original, Replay(page), true));
  EXPECT_TRUE(SameOutcome(original, Replay(page + codes), true));

  const std::string whole =
      "\x0c\x1f\x43\x41\x1bM"
      "AB";
  EXPECT_FALSE(OrphanMakers(whole, Replay(whole), codes, *rest));
}

}  // namespace
}  // namespace zepc
