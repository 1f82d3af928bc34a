/*
 * Checks the fixups by replay. Proposals are built from the end states of a body and an original,
 * then each is appended to the body and replayed until one leaves the wanted state. The other
 * tests take end states that cannot be reached, and the attribute codes alone.
 */
#include "optimise/end_fixup.h"

#include <gtest/gtest.h>

#include <string>

#include "optimise/replay.h"

namespace zepc {
namespace {

// The first proposal that, after body, leaves the end state of original.
bool Reaches(const std::string& body, const std::string& original, std::string& fix) {
  const TerminalEnd wanted = Replay(original).end;
  // The first proposal that works is the one returned, so the expected fix pins the order of the
  // proposals as well as their codes.
  for (const std::string& f : EndFixups(Replay(body).end, wanted))
    if (Replay(body + f).end == wanted) {
      fix = f;
      return true;
    }
  return false;
}

// The last case needs two positionings. The original went to the status row from row 1, column 3,
// just after ab, but the body ends on row 8. US A C goes to that place first, so the context saved
// by US @ E matches.
TEST(EndFixup, ProposalsReachTheEndState) {
  const struct {
    const char* name;
    std::string body;
    std::string original;
    std::string fix;
  } cases[] = {
      {"already there",
       "\x0c"
       "ab",
       "\x0c"
       "ab",
       ""},
      {"another place",
       "\x0c"
       "ab",
       "\x0c"
       "ab\x1f\x45\x46",
       "\x1f\x45\x46"},
      {"mosaic mode and a colour",
       "\x0c"
       "ab",
       "\x0c"
       "ab\x0e\x1b\x41",
       "\x0e\x1b\x41"},
      {"back to text after mosaic", "\x0c\x0e\x21", "\x0c\x0e\x21\x0f", "\x0f"},
      {"insert mode on",
       "\x0c"
       "ab",
       "\x0c"
       "ab\x1b[4h",
       "\x1b[4h"},
      {"insert mode off",
       "\x0c"
       "ab\x1b[4h",
       "\x0c"
       "ab\x1b[4h\x1b[4l",
       "\x1b[4l"},
      {"a pending background",
       "\x0c"
       "ab",
       "\x0c"
       "ab\x1bT",
       "\x1bT"},
      {"the cursor shown and the screen masked",
       "\x0c"
       "ab",
       "\x0c"
       "ab\x11\x1b# X",
       "\x11\x1b# X"},
      {"roll mode",
       "\x0c"
       "a",
       "\x0c"
       "a\x1b\x3a\x69\x43",
       "\x1b\x3a\x69\x43"},
      {"on the status row, the context saved first",
       "\x0c"
       "ab",
       "\x0c"
       "ab\x1f\x40\x45",
       "\x1f\x40\x45"},
      {"on the status row from another place",
       "\x0c"
       "ab\x1f\x48\x41",
       "\x0c"
       "ab\x1f\x40\x45",
       "\x1f\x41\x43\x1f\x40\x45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string fix;
    // ASSERT ends the whole test when no proposal works, while a wrong fix fails only its own
    // case.
    ASSERT_TRUE(Reaches(c.body, c.original, fix));
    EXPECT_EQ(fix, c.fix);
  }
}

// Sending the opposite code would still leave the switch touched, which is not the same end state
// as untouched, so the list must be empty.
TEST(EndFixup, NothingUndoesASwitchTheOriginalNeverTouched) {
  EXPECT_TRUE(EndFixups(Replay("\x0c"
                               "a\x11")
                            .end,
                        Replay("\x0c"
                               "a")
                            .end)
                  .empty());
  EXPECT_TRUE(EndFixups(Replay("\x0c"
                               "a\x1b# _")
                            .end,
                        Replay("\x0c"
                               "a")
                            .end)
                  .empty());
}

TEST(EndFixup, AttributeCodesFromStateToState) {
  EXPECT_EQ(AttributeCodes(ATTR_DEFAULT, ATTR_DEFAULT, 0), "");
  EXPECT_EQ(AttributeCodes(ATTR_DEFAULT, ATTR_DEFAULT | ATTR_MOSAIC, 0), "\x0e");
  // The attributes are equal here, yet the pending background alone calls for its code.
  EXPECT_EQ(AttributeCodes(ATTR_DEFAULT, ATTR_DEFAULT, ATTR_BG), "\x1bP");
  // Flashing double height in red on text.
  EXPECT_EQ(AttributeCodes(ATTR_DEFAULT, 0x0042, 0), "\x1b\x41\x1bH\x1bM");
}

}  // namespace
}  // namespace zepc
