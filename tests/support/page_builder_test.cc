/*
 * Pins the exact bytes that the page builder and its cell encoders put out, against strings
 * written by hand.
 */
#include "support/page_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace zepc::testing {
namespace {

using namespace std::string_literals;

TEST(PageBuilder, WritesStartAndChunksByteForByte) {
  EXPECT_EQ(PageBuilder().Bytes(), "zep\x1a\x00\x00\x00"s);
  // The length goes low byte first: 300 is 0x012C, stored as 2C 01, and is kept although only
  // three bytes follow. The expected string is split before "abc" because a, b and c would be read
  // as more hex digits of \x01.
  EXPECT_EQ(PageBuilder("\x10\x06\x42\x09", 7, "abc", 300).String(CHUNK_SUFFIX, "xy").Bytes(),
            "\x10\x06\x42\x09\x07\x2c\x01"
            "abc"
            "\x06\x03\x00\x02xy"s);
  EXPECT_EQ(PageBuilder()
                .Screen({SubChunk(SCREEN_EMPTY_RUNS, Literal('A', 0x0207) + EmptyRun(3)),
                         SubChunk(9, "", 2)},
                        LENGTH_OF_BODY, 0)
                .Bytes(),
            "zep\x1a\x00\x00\x00"
            "\x01\x00\x00\x02"
            "\x01\x05\x00"
            "A\x07\x02\x01\x03"
            "\x09\x02\x00"s);
}

TEST(PageBuilder, EncodersSplitRunsAndLeaveOutTrailingEmptyCells) {
  PageImage page = DefaultPage();
  for (int i = 0; i < 300; ++i)
    page.cells[i] = Cell{'x', 0x0207};
  page.cells[600] = Cell{'y', 0x2207};
  // The first x is a literal and the 299 after it are repeats, 255 + 44; the 300 empty cells
  // before y split into 255 + 45.
  EXPECT_EQ(EncodeRepeatRuns(page.cells), Literal('x', 0x0207) + RepeatRun(255) + RepeatRun(44) +
                                              EmptyRun(255) + EmptyRun(45) + Literal('y', 0x2207));
  std::string literals;
  for (int i = 0; i < 300; ++i)
    literals += Literal('x', 0x0207);
  EXPECT_EQ(EncodeEmptyRuns(page.cells),
            literals + EmptyRun(255) + EmptyRun(45) + Literal('y', 0x2207));
  EXPECT_EQ(RawCells(page.cells).size(), 2880u);
}

}  // namespace
}  // namespace zepc::testing
