#include "optimise/code_shortening.h"

#include <gtest/gtest.h>

#include <string>

namespace zepc {
namespace {

std::string Shortened(const std::string& stream) {
  return ShortenCodes(stream, Replay(stream), false);
}

TEST(CodeShortening, ReplacesLongerCodesByShorterOnesThatLeaveTheSame) {
  struct Case {
    const char* title;
    std::string stream;
    std::string shortened;
  } cases[] = {
      {"a positioning two cells back: two backspaces",
       "\x0c"
       "ABCD\x1f\x41\x43x",
       "\x0c"
       "ABCD\x08\x08x"},
      {"separated mosaic ended by SO again", "\x0c\x0e\x1bZ!!\x1bY!!", "\x0c\x0e\x1bZ!!\x0e!!"},
      {"inverse ended by SI again, no underline in force", "\x0c\x1b]ab\x1b\\cd",
       "\x0c\x1b]ab\x0f"
       "cd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shortened(c.stream), c.shortened) << c.title;
    EXPECT_TRUE(SameOutcome(Replay(c.stream), Replay(Shortened(c.stream)), false)) << c.title;
  }
}

TEST(CodeShortening, KeepsWhatNothingShorterLeavesTheSame) {
  const std::string cases[] = {
      // A positioning far from the cursor.
      "\x0c"
      "A\x1f\x4a\x55"
      "B",
      // Inverse ended while underline is in force: terminals differ on
      // whether SI sent again in text mode keeps the underline.
      "\x0c\x1bZ \x1b]ab\x1b\\cd",
  };
  for (const std::string& stream : cases)
    EXPECT_EQ(Shortened(stream), stream);
  // A positioning to the first cell while conceal is on stays: terminals
  // differ on whether home ends conceal. (The first positioning, before the
  // conceal, becomes a line feed.)
  EXPECT_EQ(Shortened("\x0c\x1f\x42\x41\x1bX ab\x1f\x41\x41"
                      "cd"),
            "\x0c\x0a\x1bX ab\x1f\x41\x41"
            "cd");
  // Only the picture counts, and the zone gives the text its underline:
  // the picture would be the same, but SI is still not offered.
  const std::string under = "\x0c\x1bZ \x1b]ab\x1b\\cd";
  EXPECT_EQ(ShortenCodes(under, Replay(under), true), under);
}

}  // namespace
}  // namespace zepc
