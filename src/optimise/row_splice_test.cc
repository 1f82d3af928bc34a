/*
 * Runs the row joiner over a table of small pages, replaying each original to get the screen that
 * its candidate bodies are measured against. The result must match the expected bytes exactly,
 * then is replayed itself to show that those bytes still draw the original's picture.
 */
#include "optimise/row_splice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zepc {
namespace {

// In the first case both bodies take 15 bytes: the 6 up to "ab" from one and the 5 from the next
// positioning on from the other make 11.
TEST(RowSplice, JoinsTheShortestRightPieceOfEachBand) {
  const struct {
    const char* name;
    // Literals break after an escape such as \x41 because a following a, b, c or d would be read
    // as more hex digits.
    std::string original;
    std::vector<std::string> bodies;
    std::string joined;  // empty: no join beats the bodies
  } cases[] = {
      {"each body wastes codes on another row",
       "\x0c\x1f\x41\x41"
       "ab\x1f\x42\x41"
       "cd",
       {"\x0c\x1f\x41\x41"
        "ab\x1f\x42\x41\x1bG\x1bG"
        "cd",
        "\x0c\x1f\x41\x41\x1bG\x1bG"
        "ab\x1f\x42\x41"
        "cd"},
       "\x0c\x1f\x41\x41"
       "ab\x1f\x42\x41"
       "cd"},
      {"each body is wrong on another row",
       "\x0c\x1f\x41\x41"
       "ab\x1f\x42\x41"
       "cd",
       {"\x0c\x1f\x41\x41"
        "ab\x1f\x42\x41"
        "cx",
        "\x0c\x1f\x41\x41"
        "xb\x1f\x42\x41"
        "cd"},
       "\x0c\x1f\x41\x41"
       "ab\x1f\x42\x41"
       "cd"},
      {"drawn from the bottom",
       "\x0c\x1f\x42\x41"
       "cd\x1f\x41\x41"
       "ab",
       {"\x0c\x1f\x42\x41"
        "cd\x1f\x41\x41\x1bG\x1bG"
        "ab",
        "\x0c\x1f\x42\x41\x1bG\x1bG"
        "cd\x1f\x41\x41"
        "ab"},
       "\x0c\x1f\x42\x41"
       "cd\x1f\x41\x41"
       "ab"},
      {"a piece that goes on by a relative move gets a positioning",
       "\x0c\x1f\x41\x41"
       "ab\x1f\x42\x41\x1b\x41"
       "cd",
       {"\x0c\x1f\x41\x41\x1bG\x1bG"
        "ab\x1f\x42\x41\x1b\x41"
        "cd",
        "\x0c\x1f\x41\x41"
        "ab\x1b\x41\x1b\x42\x1b\x41\x0d\x0a"
        "cd"},
       "\x0c\x1f\x41\x41"
       "ab\x1f\x42\x41\x1b\x41"
       "cd"},
      {"no join beats a body right everywhere",
       "\x0c\x1f\x41\x41"
       "ab\x1f\x42\x41"
       "cd",
       {"\x0c\x1f\x41\x41"
        "ab\x1f\x42\x41"
        "cd",
        "\x0c\x1f\x41\x41\x1bG"
        "ab\x1f\x42\x41"
        "cd"},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Replayed original = Replay(c.original);
    std::string joined;
    const bool found = SpliceRows(c.bodies, original, joined);
    // In the last case the best join only equals the shorter body's 11 bytes, so false is
    // expected.
    EXPECT_EQ(found, !c.joined.empty());
    if (!found) continue;
    EXPECT_EQ(joined, c.joined);
    // Passing true compares the picture without the end state, which SpliceRows does not check.
    EXPECT_TRUE(SameOutcome(original, Replay(joined), true));
  }
}

}  // namespace
}  // namespace zepc
