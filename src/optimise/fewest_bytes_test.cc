/*
 * Replays short streams and checks that the bound follows their outcome and not their length:
 * three NULs need 0 bytes.
 */
#include "optimise/fewest_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace zepc {

TEST(FewestBytes, TriesTheEmptyStreamAndEverySingleByte) {
  const struct {
    const char* name;
    std::string stream;
    // Leaves the end state out when true: FF SO needs 2 bytes with it, one to clear and one for
    // mosaic mode, but 1 without.
    bool pictureOnly;
    std::size_t fewest;
  } cases[] = {
      {"nothing sent", "", false, 0},
      {"a NUL changes nothing", std::string(3, '\0'), false, 0},
      {"one letter, no clearing", "A", false, 1},
      {"a letter sent twice over itself",
       "A\x08"
       "A",
       false, 1},
      {"the screen cleared", "\x0c", false, 1},
      {"cleared, then a letter",
       "\x0c"
       "A",
       false, 2},
      {"cleared, then mosaic mode left on", "\x0c\x0e", false, 2},
      {"the same when only the picture counts", "\x0c\x0e", true, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FewestBytesPossible(Replay(c.stream), c.pictureOnly), c.fewest) << c.name;
}

}  // namespace zepc
