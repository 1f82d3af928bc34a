#include "certify/end_state.h"

#include <gtest/gtest.h>

#include <string>

#include "certify/start_screens.h"

namespace zepc {
namespace {

EndOfPlay Played(const std::string& stream) {
  return PlayFrom(ClearedStart(), stream).end;
}

TEST(EndState, OrdersTheEmulatorDoesNotKeep) {
  EXPECT_EQ(Played("ab").orders.cursor, Toggle::UNTOUCHED);
  EXPECT_EQ(Played("\x11"
                   "a")
                .orders.cursor,
            Toggle::ON);
  EXPECT_EQ(Played("\x11\x14").orders.cursor, Toggle::OFF);
  EXPECT_EQ(Played("\x12\x54").orders.cursor, Toggle::UNTOUCHED);  // a REP count, not COF
  EXPECT_EQ(Played("\x1b# X").orders.mask, Toggle::ON);
  EXPECT_EQ(Played("\x1b# X\x1b# _").orders.mask, Toggle::OFF);
  const char* const designations[] = {"\x1b( B", "\x1b) C", "\x1b* B", "\x1b+ B"};
  for (std::size_t set = 0; set < 4; ++set) {
    SCOPED_TRACE(designations[set]);
    const EndOfPlay p = Played(designations[set]);
    for (std::size_t g = 0; g < 4; ++g)
      EXPECT_EQ(p.orders.designation[g] != 0, g == set);
    EXPECT_NE(p.orders.designation[set], Played("\x1b( @").orders.designation[0]);
  }
}

TEST(EndState, DifferencesNameTheirField) {
  const auto differences = EndDifferences(Played("\x0c"
                                                 "a\x1b[4h"),
                                          Played("\x0c"
                                                 "a"));
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0], "insert mode: 1 against 0");
  EXPECT_TRUE(EndDifferences(Played("\x0c"
                                    "ab"),
                             Played("\x0c"
                                    "a\x1f\x41\x42"
                                    "b"))
                  .empty());
  // The status row's saved context counts only while the cursor is there.
  EXPECT_FALSE(EndDifferences(Played("\x1f\x45\x45\x1f\x40\x41"), Played("\x1f\x40\x41")).empty());
}

}  // namespace
}  // namespace zepc
