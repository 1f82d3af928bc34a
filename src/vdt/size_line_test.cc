#include "vdt/size_line.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

// 120 bytes a second; a half hundredth (0.6 byte) rounds up, as zepc's own
// statistics line rounds it.
TEST(SizeLine, SecondsAtTwelveHundredBaud) {
  const struct {
    std::uint64_t bytes;
    const char* line;
  } cases[] = {
      {0, "0 bytes, 0.00 s at 1200 baud"},           {1, "1 bytes, 0.01 s at 1200 baud"},
      {120, "120 bytes, 1.00 s at 1200 baud"},       {458, "458 bytes, 3.82 s at 1200 baud"},
      {456, "456 bytes, 3.80 s at 1200 baud"},       {6, "6 bytes, 0.05 s at 1200 baud"},
      {12012, "12012 bytes, 100.10 s at 1200 baud"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SizeLine(c.bytes), c.line) << c.bytes;
  EXPECT_EQ(SizeChangeLine(1234, 907), "1234 -> 907 bytes, 10.28 -> 7.56 s at 1200 baud");
}

}  // namespace
}  // namespace zepc
