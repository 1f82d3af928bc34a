/*
 * Plays short byte streams through a freshly reset emulator and checks the end state they leave.
 * Play feeds each byte to the emulator, notes it in the marks and finally reads both into a
 * TerminalEnd. The tests look at single marks first, then at different bytes that reach an equal
 * end, and last at pairs of streams whose ends must compare unequal.
 */
#include "look/terminal_end.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zepc {
namespace {

struct Played {
  StreamMarks marks;
  TerminalEnd end;
};

Played Play(const std::string& stream) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, EMULATOR_RESET_OPTIONS);
  Played p;
  for (const char c : stream) {
    // Read before EmulateByte moves the decoder on: MarkByte needs the state on both sides of the
    // byte to tell a command from a byte inside a sequence.
    const DecoderState before = emu.state;
    EmulateByte(emu, static_cast<std::uint8_t>(c));
    MarkByte(p.marks, before, emu, static_cast<std::uint8_t>(c));
  }
  p.end = TerminalEndOf(emu, p.marks);
  return p;
}

TEST(TerminalEnd, MarksWhatTheEmulatorDoesNotKeep) {
  EXPECT_EQ(Play("ab").end.cursorShown, Switch::UNTOUCHED);
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
  // letter a would become part of the escape.
  EXPECT_EQ(Play("\x11"
                 "a")
                .end.cursorShown,
            Switch::ON);
  EXPECT_EQ(Play("\x11\x14").end.cursorShown, Switch::OFF);
  EXPECT_EQ(Play("\x12\x54").end.cursorShown, Switch::UNTOUCHED);  // REP count, not COF
  EXPECT_EQ(Play("\x1b# X").end.screenMasked, Switch::ON);
  EXPECT_EQ(Play("\x1b# X\x1b# _").end.screenMasked, Switch::OFF);
  EXPECT_FALSE(Play("\x1b(@").marks.downloadsSets);  // the standard set again
  EXPECT_TRUE(Play("\x1b( B").marks.downloadsSets);
  EXPECT_TRUE(Play("\x1b) C").marks.downloadsSets);
  EXPECT_TRUE(Play("\x1b* B").marks.downloadsSets);  // G2
  EXPECT_TRUE(Play("\x1b+ B").marks.downloadsSets);  // G3
  EXPECT_FALSE(Play("\x1b+B").marks.downloadsSets);
  EXPECT_TRUE(Play("\x1f\x23\x20\x20").marks.downloadsSets);
  EXPECT_FALSE(Play("\x1f\x43\x41").marks.downloadsSets);
}

TEST(TerminalEnd, CursorAttributesAndModes) {
  const TerminalEnd a = Play(
                            "\x0c"
                            "ab\x0e\x1b\x41")
                            .end;
  EXPECT_EQ(a.col, 2);
  EXPECT_EQ(a.row, 1);
  EXPECT_TRUE(IsMosaic(a.attr));
  EXPECT_EQ(FgRank(a.attr), 2);
  EXPECT_NE(a, Play("\x0c"
                    "ab\x0e")
                   .end);
  // Another route to the same end: US 0x41 0x43 addresses row 1, column 2, where the two letters
  // had already left the cursor, and SO and ESC A then set mosaic and foreground 2 as before.
  EXPECT_EQ(a, Play("\x0c"
                    "ab\x1f\x41\x43\x0e\x1b\x41")
                   .end);
  EXPECT_FALSE(Play("\x1b\x3a\x69\x43").end.pageMode);
}

// Streams that leave the same picture and another state for what follows:
// each pair differs in one field, which the comparison must not drop.
TEST(TerminalEnd, EveryFieldCounts) {
  const struct {
    const char* name;
    std::string a;
    std::string b;
  } cases[] = {
      {"insert mode left on at the end",
       "\x0c"
       "a\x1b[4h",
       "\x0c"
       "a"},
      {"a trailing ESC T: blue background pending",
       "\x0c"
       "A\x1bT",
       "\x0c"
       "A"},
      {"a black background pending", "\x0c\x41\x1b\x50", "\x0c\x41"},
      {"the cursor turned off", "\x0c\x14\x41", "\x0c\x41"},
      {"REP would repeat another character", "\x0c\x58\x0c", "\x0c\x0c"},
      {"the screen masked",
       "\x0c"
       "a\x1b# X",
       "\x0c"
       "a"},
      {"a sequence left open",
       "\x0c"
       "a\x1b",
       "\x0c"
       "a"},
      {"G2 designated",
       "\x0c"
       "a\x1b*B",
       "\x0c"
       "a"},
      {"G3 designated",
       "\x0c"
       "a\x1b+B",
       "\x0c"
       "a"},
      {"G0 the downloaded set",
       "\x0c"
       "a\x1b( B",
       "\x0c"
       "a\x1b(@"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(Play(c.a).end, Play(c.b).end);
    // A stream played twice must end equal; without this, the inequality above would also pass if
    // the end state varied from one play to the next.
    EXPECT_EQ(Play(c.a).end, Play(c.a).end);
  }
}

}  // namespace
}  // namespace zepc
