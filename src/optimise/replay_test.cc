/*
 * Checks the replay from three sides: which cells a stream is said to write, how two finished
 * plays are judged, and how players part way through a stream compare and copy. The tables hold
 * pairs of short streams built to differ in one respect, so that a failing case points at the
 * comparison that missed it.
 */
#include "optimise/replay.h"

#include <gtest/gtest.h>

#include <string>

namespace zepc {
namespace {

TEST(Replay, NotesTheCellsAStreamWrites) {
  const Replayed cleared = Replay("\x0c");
  EXPECT_TRUE(cleared.written[1][0]);
  EXPECT_TRUE(cleared.written[24][39]);
  EXPECT_FALSE(cleared.written[0][0]);  // the screen's clearing leaves the status row
  // The position is row 0x43 - 0x40 = 3 and column 0x45 - 0x41 = 4, counted from 0, so the two
  // letters fill columns 4 and 5. Mind the index order: written takes the row first, At takes the
  // column first.
  const Replayed overlay = Replay(
      "\x1f\x43\x45"
      "ab");
  EXPECT_TRUE(overlay.written[3][4]);
  EXPECT_TRUE(overlay.written[3][5]);
  EXPECT_FALSE(overlay.written[3][6]);
  EXPECT_EQ(overlay.grid->At(6, 3).ch, CHAR_EMPTY);  // unwritten cells come out empty
  EXPECT_FALSE(overlay.written[1][0]);
}

// Pairs marked false, true show the same picture but leave the terminal different for what
// follows, in its cursor, attributes or glyphs. They would pass unnoticed if the end state were
// not compared.
TEST(Replay, JudgesPictureWrittenCellsAndEndState) {
  const struct {
    const char* name;
    std::string original;
    std::string candidate;
    bool same;         // picture and end state
    bool samePicture;  // with pictureOnly
  } cases[] = {
      {"the same text by another route",
       "\x0c"
       "ab",
       "\x0c"
       "a\x09\x08"
       "b",
       true, true},
      {"a redundant colour code",
       "\x0c\x1bG"
       "ab",
       "\x0c"
       "ab",
       true, true},
      {"another letter",
       "\x0c"
       "ab",
       "\x0c"
       "ac",
       false, false},
      {"an overlay is not a cleared screen",
       "\x1f\x41\x41"
       "ab",
       "\x0c"
       "ab",
       false, false},
      {"blanks on the status row against none",
       "\x1f\x40\x41  \x0a\x0c"
       "a",
       "\x0c"
       "a",
       false, false},
      {"another letter on the status row",
       "\x1f\x40\x41"
       "a\x0a",
       "\x1f\x40\x41"
       "b\x0a",
       false, false},
      {"the cursor left elsewhere",
       "\x0c"
       "ab",
       "\x0c"
       "ab\x08",
       false, true},
      {"other attributes left",
       "\x0c"
       "ab\x1b\x41",
       "\x0c"
       "ab",
       false, true},
      {"the cursor shown",
       "\x0c"
       "ab\x11",
       "\x0c"
       "ab",
       false, true},
      {"a glyph loaded that no cell shows",
       "\x1f#   BI\x1f#!0\x7f"
       "0\x1f\x41\x41\x0c"
       "ab",
       "\x0c"
       "ab",
       false, true},
      {"a downloaded set left in use",
       "\x0c"
       "ab\x1b( B",
       "\x0c"
       "ab",
       false, true},
      {"a downloaded glyph against the standard one",
       "\x1f#   BI\x1f#!0\x7f"
       "0\x1f\x41\x41\x0c\x1b( B!\x1b(@",
       "\x1f#   BI\x1f#!0\x7f"
       "0\x1f\x41\x41\x0c!",
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string where;
    // The reason given in where is printed when the verdict is not the expected one; it is empty
    // if the two were judged the same.
    EXPECT_EQ(SameOutcome(Replay(c.original), Replay(c.candidate), false, &where), c.same) << where;
    EXPECT_EQ(SameOutcome(Replay(c.original), Replay(c.candidate), true), c.samePicture);
  }
}

// The deletion shortcut goes on from a trial as soon as it is in the state
// the stream is in: a state that differs in any field must not count as it.
TEST(Replay, SameStateSeesEveryField) {
  const struct {
    const char* name;
    std::string a;
    std::string b;
  } cases[] = {
      {"a background pending", "\x0c\x41\x1b\x50\x09", "\x0c\x41\x09"},
      {"the cursor turned off", "\x0c\x14\x41", "\x0c\x41"},
      {"the character REP repeats", "\x0c\x58\x0c", "\x0c\x0c"},
      {"insert mode", "\x0c\x41\x1b[4h", "\x0c\x41\x1b[4l"},
      {"the screen masked", "\x0c\x41\x1b# X", "\x0c\x41"},
      {"the cursor elsewhere", "\x0c\x41\x09", "\x0c\x41"},
      {"another cell", "\x0c\x41", "\x0c\x42"},
      {"another cell at the screen's end", "\x1f\x58\x68\x41\x1f\x41\x41\x43",
       "\x1f\x58\x68\x42\x1f\x41\x41\x43"},
      {"the zone pending in the status row's saved context", "\x0c\x1bT \x1f\x40\x41",
       "\x0c\x1bT \x1bT\x1f\x40\x41"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Player a;
    a.Feed(c.a);
    Player b;
    b.Feed(c.b);
    EXPECT_FALSE(a.SameState(b));
    // A copy has its own grid at another address, so this fails if the comparison ever takes in
    // the pointer.
    EXPECT_TRUE(a.SameState(Player(a)));
  }
}

TEST(Replay, CopiedPlayerGoesOnFromTheSamePoint) {
  Player first;
  first.Feed(
      "\x0c"
      "ab");
  // The copy is taken with the cursor at column 2 of row 1, and both players then write that cell.
  // If they shared a grid, the d fed last would replace the c.
  Player second(first);
  second.Feed("c");
  first.Feed("d");
  EXPECT_EQ(second.Result().grid->At(2, 1).ch, 'c');
  EXPECT_EQ(first.Result().grid->At(2, 1).ch, 'd');
  // The end state is compared here too, so the copy must carry over the emulator and the marks as
  // well as the screen.
  EXPECT_TRUE(SameOutcome(Replay("\x0c"
                                 "abc"),
                          second.Result(), false));
}

}  // namespace
}  // namespace zepc
