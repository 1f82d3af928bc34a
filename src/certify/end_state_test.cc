#include "certify/end_state.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  // A CSI sequence left open keeps every parameter it has read; the tenth
  // counts as much as the first (they were once packed into one number that
  // overflowed and could make two of them equal).
  const std::string nine = "2;3;4;5;6;7;8;9;10;";
  for (const auto& [a, b] : {std::pair{"1;" + nine + "7;", "1;" + nine + "8;"},
                             std::pair{"1;" + nine + "7;", "2;" + nine + "7;"}})
    EXPECT_EQ(EndDifferences(Played("\x0c\x1b[" + a), Played("\x0c\x1b[" + b)).size(), 1u) << b;
  EXPECT_TRUE(EndDifferences(Played("\x0c\x1b[1;" + nine), Played("\x0c\x1b[1;" + nine)).empty());
  // The status row's saved context counts only while the cursor is there.
  EXPECT_FALSE(EndDifferences(Played("\x1f\x45\x45\x1f\x40\x41"), Played("\x1f\x40\x41")).empty());
}

// What downloads leave behind counts, each under its own name: the
// patterns, the sets in use and a download not yet ended.
TEST(EndState, DownloadsAreOfTheEndState) {
  const std::string loadG0 = "\x1f#   BI\x1f#!0";
  const struct {
    std::string a, b, difference;
  } cases[] = {
      {loadG0 + "\x41\x1f\x41\x41", loadG0 + "\x42\x1f\x41\x41", "downloaded G'0 pattern 33"},
      {"\x1f#   CI\x1f#~0\x7f\x1f\x41\x41", "\x1f\x41\x41", "downloaded G'1 pattern 126"},
      {"\x0c\x1b( B", "\x0c", "downloaded G'0 in use as G0: 1 against 0"},
      {"\x0c\x1b) C", "\x0c", "downloaded G'1 in use as G1: 1 against 0"},
      {"\x0c" + loadG0,
       "\x0c\x1f#   BI\x1f#\x22"
       "0",
       "next code to download: 33 against 34"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difference);
    const std::vector<std::string> differences = EndDifferences(Played(c.a), Played(c.b));
    EXPECT_NE(std::find(differences.begin(), differences.end(), c.difference), differences.end())
        << testing::PrintToString(differences);
    EXPECT_TRUE(EndDifferences(Played(c.a), Played(c.a)).empty());
  }
}

}  // namespace
}  // namespace zepc
