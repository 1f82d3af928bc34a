/*
 * Compiles small pages and checks the stream in two ways: byte for byte, or by playing it on an
 * emulated terminal and looking at the resulting screen. The byte checks pin down order and
 * economy of codes, the screen checks show that scrolling leaves rows where the page has them.
 * Pages start from a default one and are changed cell by cell, with page rows counted from 0 while
 * screen rows are counted from 1. The roll-mode switches and the closing codes are also tested
 * alone, without a whole compilation.
 */
#include "compile/compile_page.h"

#include <gtest/gtest.h>

#include <string>

#include "emulator/emulator.h"
#include "platform/console.h"
#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using namespace std::string_literals;
using testing::DefaultPage;
using testing::PutText;
using testing::SetStoredText;

constexpr Attr TEXT = ATTR_DEFAULT;
constexpr Attr MOSAIC = ATTR_DEFAULT | ATTR_MOSAIC;

const std::string FF = "\x0c";
// The roll orders are written out as bytes here, so a changed sequence constant in the compiler
// makes these tests fail.
const std::string START = "\x1b\x3a\x69\x43";
const std::string STOP = "\x1b\x3a\x6a\x43";
const std::string TRANSPARENCY = "\x1b\x3a\x66\x04";

std::string Bytes(const CodeBuffer& codes) {
  return CodeBytes(codes);
}

// A failed compilation is recorded as a test failure, but the bytes gathered so far are still
// returned and compared.
std::string Compile(const PageImage& page, const ProgramOptions& options) {
  CodeBuffer codes;
  EXPECT_TRUE(CompilePage(page, options, codes).Ok());
  return Bytes(codes);
}

ProgramOptions WithOrder(DisplayOrder order, std::uint8_t mi = 0, std::uint8_t mzz = 0) {
  ProgramOptions options;
  options.displayOrder = order;
  options.MI = mi;
  options.MZZ = mzz;
  return options;
}

// The screen a terminal shows after the stream, from a cleared screen.
struct Terminal {
  ScreenGrid grid;
  Emulator emulator{};

  // The grid is cleared before the emulator is set on it, so whatever At finds was put there by
  // the stream.
  explicit Terminal(const std::string& bytes) {
    ClearGrid(&grid);
    emulator = EmulatorOn(grid, EMULATOR_RESET_OPTIONS);
    EmulateBytes(emulator, bytes);
  }
  std::uint8_t At(int col, int row) const { return grid.At(col, row).ch; }
};

// Eight letters at the corners and beside two of them; the letters q to x
// stand out from every code the encoder and the roll orders send.
TEST(CompilePage, DisplayOrdersHandTheCellsOverInTheirOrder) {
  // With the alternating flag the direction flips after empty rows too. Starting forwards, row 2
  // runs backwards and so does row 24, which gives "qrs", "ut", "xwv". By columns, 0 runs down,
  // and 1 and 39 run up: "qtv", "wr", "xus".
  PageImage page = DefaultPage();
  PutText(page, 0, 0, "qr", TEXT);
  PutText(page, 39, 0, "s", TEXT);
  PutText(page, 0, 1, "t", TEXT);
  PutText(page, 39, 1, "u", TEXT);
  PutText(page, 0, 23, "vw", TEXT);
  PutText(page, 39, 23, "x", TEXT);
  struct Case {
    DisplayOrder order;
    std::uint8_t mi, mzz;
    std::string letters;
  };
  const Case cases[] = {
      {ORDER_TOP_DOWN, 0, 0, "qrstuvwx"},   {ORDER_TOP_DOWN, 1, 0, "srqutxwv"},
      {ORDER_TOP_DOWN, 0, 1, "qrsutxwv"},   {ORDER_TOP_DOWN, 1, 1, "srqtuvwx"},
      {ORDER_BOTTOM_UP, 0, 0, "vwxtuqrs"},  {ORDER_BOTTOM_UP, 0, 1, "vwxtusrq"},
      {ORDER_ROLL_UP, 0, 0, "qrstuvwx"},    {ORDER_ROLL_UP, 0, 1, "qrsutxwv"},
      {ORDER_ROLL_DOWN, 0, 0, "vwxtuqrs"},  {ORDER_ROLL_DOWN, 1, 0, "xwvutsrq"},
      {ORDER_LEFT_RIGHT, 0, 0, "qtvrwsux"}, {ORDER_LEFT_RIGHT, 0, 1, "qtvwrxus"},
      {ORDER_RIGHT_LEFT, 0, 0, "suxrwqtv"}, {ORDER_RIGHT_LEFT, 1, 0, "xuswrvtq"},
      {ORDER_RIGHT_LEFT, 1, 1, "xuswrqtv"},
  };
  for (const Case& c : cases) {
    std::string letters;
    // Positioning, repeat and roll codes fall outside q to x and are dropped, leaving the order in
    // which the cells were sent.
    for (char b : Compile(page, WithOrder(c.order, c.mi, c.mzz)))
      if (b >= 'q' && b <= 'x') letters += b;
    // The braces turn the byte flags into int, so they print as numbers and not as characters.
    EXPECT_EQ(letters, c.letters) << "order " << static_cast<int>(c.order) << " MI " << int{c.mi}
                                  << " MZZ " << int{c.mzz};
  }
}

// Rows 1, 2 and 24 of a rolling page: each row is written on screen row 24
// and fed up; the last one is drawn after the stop order, in page mode.
TEST(CompilePage, RollUpFeedsRowsBetweenItsOrders) {
  PageImage page = DefaultPage();
  PutText(page, 0, 0, "A", TEXT);
  PutText(page, 0, 1, "B", TEXT);
  PutText(page, 0, 23, "C", TEXT);
  // 1F 58 41 positions to row 24 (40 hex + 24), column 0. Each letter leaves the cursor in column
  // 1, hence the backspace before the next. Rows 2 to 24 need 23 feeds: one after A, one after B
  // and 21 for the rest. The position is a literal of its own because a following A would be read
  // as another hex digit of the escape.
  const std::string rows = "\x1f\x58\x41"s + "A\n" + "\bB\n" + std::string(21, '\n');
  EXPECT_EQ(Compile(page, WithOrder(ORDER_ROLL_UP)), FF + START + rows + STOP + "\bC");

  ProgramOptions modem = WithOrder(ORDER_ROLL_UP);
  modem.MM = 1;
  // The transparency bytes are the same before the start and the stop order.
  EXPECT_EQ(Compile(page, modem), FF + TRANSPARENCY + START + rows + TRANSPARENCY + STOP + "\bC");

  // Without the screen cleared the first row is fed as well.
  page.header.clearScreen = 0;
  // The feed comes before the positioning because it is sent ahead of the row's first cell. There
  // is no form feed now, and the feeds number 24.
  EXPECT_EQ(Compile(page, WithOrder(ORDER_ROLL_UP)),
            START + "\n\x1f\x58\x41" + "A\n" + "\bB\n" + std::string(21, '\n') + STOP + "\bC");

  // A is written on row 24 and followed by 23 feeds, which bring it to row 1.
  const Terminal terminal(Compile(page, WithOrder(ORDER_ROLL_UP)));
  EXPECT_EQ(terminal.At(0, 1), 'A');
  EXPECT_EQ(terminal.At(0, 2), 'B');
  EXPECT_EQ(terminal.At(0, 24), 'C');
  // C must be written after the terminal has left roll mode, and the terminal must stay out of it.
  EXPECT_TRUE(terminal.emulator.pageMode);
}

// What the terminal shows after the rolling orders where a row ends with
// the cursor wrapped onto the next row.
TEST(CompilePage, RollOrdersKeepRowsApartAcrossWraps) {
  struct Case {
    const char* title;
    DisplayOrder order;
    void (*draw)(PageImage&);
    void (*check)(const Terminal&);
  };
  const Case cases[] = {
      {"a wrapped row is not fed again", ORDER_ROLL_UP,
       [](PageImage& page) {
         // Writing column 39 wraps the cursor and scrolls the screen, which already serves as the
         // feed for row 2. A line feed on top of it would scroll once too often and push Z off the
         // top.
         PutText(page, 39, 0, "Z", TEXT);
         PutText(page, 0, 1, "B", TEXT);
       },
       [](const Terminal& t) {
         EXPECT_EQ(t.At(39, 1), 'Z');
         EXPECT_EQ(t.At(0, 2), 'B');
       }},
      {"full last rows do not push the first off", ORDER_ROLL_UP,
       [](PageImage& page) {
         PutText(page, 0, 0, "A", TEXT);
         // Eighty characters fill page rows 23 and 24. Row 23 ends in a wrap, so its run has to be
         // flushed before the stop order; row 24 follows after it, where its column 39 no longer
         // scrolls.
         PutText(page, 0, 22, std::string(80, '\x5f'), MOSAIC);
       },
       [](const Terminal& t) {
         EXPECT_EQ(t.At(0, 1), 'A');
         // An empty row 22 shows that the full rows were not scrolled one row too high.
         EXPECT_EQ(t.At(0, 22), CHAR_EMPTY);
         for (int c = 0; c < 40; ++c) {
           EXPECT_EQ(t.At(c, 23), 0x5f) << c;
           EXPECT_EQ(t.At(c, 24), 0x5f) << c;
         }
       }},
      {"a wrapped row gets two line-ups", ORDER_ROLL_DOWN,
       [](PageImage& page) {
         PutText(page, 0, 22, "Y", TEXT);
         // Page row 24 is drawn first, on screen row 1, and Z wraps the cursor to row 2. The first
         // line-up only returns to row 1; the second scrolls. With one alone, Y would land on the
         // same row as Z.
         PutText(page, 39, 23, "Z", TEXT);
       },
       [](const Terminal& t) {
         EXPECT_EQ(t.At(0, 23), 'Y');
         EXPECT_EQ(t.At(39, 24), 'Z');
       }},
      {"spaces cleared with CAN wrap nothing", ORDER_ROLL_DOWN,
       [](PageImage& page) {
         PutText(page, 20, 22, "X", TEXT);
         PutText(page, 0, 23, "ABC", TEXT);
         // The spaces reach column 39, so the encoder counts a wrap while the run is pending.
         // Clearing it with CAN leaves the cursor on row 1, and the flush takes the wrap back. A
         // second line-up would then scroll one row too many and lose ABC off the bottom.
         PutText(page, 30, 23, std::string(10, ' '), TEXT);
       },
       [](const Terminal& t) {
         EXPECT_EQ(t.At(20, 23), 'X');
         EXPECT_EQ(t.At(0, 24), 'A');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    PageImage page = DefaultPage();
    c.draw(page);
    c.check(Terminal(Compile(page, WithOrder(c.order))));
  }
}

TEST(CompilePage, RollModeOrdersSwitchTheEncoder) {
  Encoder encoder{};
  // Set beforehand so that the switch to 0 can be seen.
  encoder.options.DC = 1;
  ProgramOptions options;
  CodeBuffer codes;
  BeginRollMode(encoder, options, codes);
  EXPECT_EQ(encoder.options.roll, 1);
  EXPECT_EQ(encoder.options.DC, 0);
  EndRollMode(encoder, options, codes);
  EXPECT_EQ(encoder.options.roll, 0);
  EXPECT_EQ(encoder.options.DC, 0);  // nothing restores it
  // With MM left at its default no transparency order goes before either one.
  EXPECT_EQ(Bytes(codes), START + STOP);
}

// With emulation the encoder starts from the terminal the prologue leaves:
// its cursor, its drawing state and what it shows. Without it, from a cleared
// screen with the cursor unknown.
TEST(CompilePage, EmulationStartsTheEncoderWhereThePrologueLeavesTheTerminal) {
  struct Case {
    const char* title;
    const char* prefix;
    Attr attr;
    const char* text;  // on page row 1 from column 0, '.' an empty cell
    OmMode omMode;
    std::string withEmulation, without;
  };
  const Case cases[] = {
      {"an empty prologue leaves the cursor at home", "", TEXT, "...A", OM_MODE_OFF, "\t\t\tA",
       "\x1f\x41\x44"
       "A"},
      {"the prologue's cursor", "#31#65#70", TEXT, ".....A", OM_MODE_OFF,
       "\x1f\x41\x46"
       "A",
       "\x1f\x41\x46\x1f\x41\x46"
       "A"},
      {"the prologue's drawing state", "#27'A'", ATTR_STEADY | 2, "A", OM_MODE_OFF,
       "\x1b"
       "AA",
       "\x1b"
       "A\x1e\x1b"
       "AA"},
      {"the prologue's screen", "'AB'", TEXT, "ABC", OM_MODE_OM, "ABC", "ABABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    PageImage page = DefaultPage();
    // A form feed would wipe out the cursor, attributes and text that the prefix is meant to leave
    // behind.
    page.header.clearScreen = 0;
    SetStoredText(page.prefixLiteral, c.prefix);
    for (int col = 0; c.text[col] != 0; ++col)
      if (c.text[col] != '.') PutText(page, col, 0, std::string(1, c.text[col]), c.attr);
    ProgramOptions options;
    options.encoder.omMode = c.omMode;
    EXPECT_EQ(Compile(page, options), c.withEmulation);
    // The same page again, now without replaying the prologue; the encoder begins with an empty
    // grid.
    options.E = 0;
    EXPECT_EQ(Compile(page, options), c.without);
  }
}

// A CSI parameter above the cap in a chained file counts as the cap: the
// encoder starts from row 24, column 39, one step right of the page's only
// character.
TEST(CompilePage, ChainedFileWithACursorParameterAboveTheCapStartsTheEncoderAtTheEdge) {
  testing::TempDir dir;
  const std::string chained = "\x1b[256;259H";
  dir.WriteFile("EDGE.VDT", chained);
  PageImage page = DefaultPage();
  page.header.clearScreen = 0;
  page.header.chainFiles = 1;
  SetStoredText(page.chainList, "EDGE.VDT");
  PutText(page, 38, 23, "A", TEXT);
  ProgramOptions options;
  options.CH = dir.Path();
  // The file's bytes go out unchanged, with 256 and 259 still in them; the cap affects only where
  // the encoder believes the cursor is. From column 39 one backspace reaches column 38.
  EXPECT_EQ(Compile(page, options), chained + "\x08" + "A");
}

TEST(CompilePage, StreamIsProloguePageThenClosingCodes) {
  PageImage page = DefaultPage();
  page.header.startCursor = 2;
  page.header.clearStatusRow = 1;
  page.header.restoreAtEnd = 1;
  page.header.endRow = 4;
  page.header.endColumn = 9;
  page.header.endCursor = 1;
  SetStoredText(page.prefixLiteral, "'P'");
  SetStoredText(page.suffixLiteral, "#7");
  PutText(page, 0, 0, "AAAA", TEXT);
  // A is followed by a repeat code for the three others, flushed before the closing codes. Then 1F
  // 45 4A is the end position: row 4 gives 41 hex + 4 = 45, column 9 gives 41 + 9 = 4A. The cursor
  // code and the suffix byte 07 come last.
  EXPECT_EQ(Compile(page, ProgramOptions{}),
            "P\x14\x1f\x40\x41\x18\n\x0c"
            "A\x12\x43\x1f\x45\x4a\x11\x07");
}

TEST(CompilePage, FailingPrologueStopsTheCompilation) {
  PageImage page = DefaultPage();
  page.header.chainFiles = 1;
  SetStoredText(page.chainList, "NOFILE");
  PutText(page, 0, 0, "A", TEXT);
  ProgramOptions options;
  options.CH = "/nonexistent";
  CodeBuffer codes;
  // Made before the compilation so that it catches what would be printed during it; the failure is
  // reported through the status alone.
  ConsoleCapture console;
  const CompileStatus status = CompilePage(page, options, codes);
  EXPECT_EQ(status.chainError, DOS_FILE_NOT_FOUND);
  EXPECT_EQ(status.chainName, "NOFILE");
  EXPECT_EQ(console.Text(), "");
  // The driver returns before drawing, so the page's A is not appended either.
  EXPECT_EQ(codes.CodeCount(), 0u);
}

// Without the restore flag the attributes are ignored, while cursor and suffix still apply. Any
// end cursor other than 0 and 1 gives 14, as the case with 7 shows. For mosaics the size and
// inverse bits send nothing, and 0E precedes the other attribute codes. An unterminated suffix
// adds nothing after the cursor code.
TEST(EmitPageEpilogue, RestoresWhatThePositioningResets) {
  struct Case {
    std::uint8_t restore;
    Attr endAttr;
    std::uint8_t endCursor;
    const char* suffix;
    std::string bytes;
  };
  const std::string home = "\x1f\x41\x41";
  const Case cases[] = {
      {0, 0x0207, 0, "", ""},
      {0, 0x2A3F, 1, "", "\x11"},
      {1, ATTR_DEFAULT, 0, "", home},
      // Text: foreground, flashing, size and inverse; never background,
      // underline or conceal.
      {1, 0x0CFE | ATTR_INVERSE, 2, "",
       home + "\x1b\x43\x1b\x48\x1b\x4f\x1b\x5d"
              "\x14"},
      {1, 0x0247, 7, "", home + "\x1b\x4d\x14"},
      // Mosaic: SO, foreground, flashing, background and separated.
      {1, ATTR_MOSAIC | ATTR_STEADY | 1 | (2 << 3), 0, "", home + "\x0e\x1b\x44\x1b\x51"},
      {1, ATTR_MOSAIC | ATTR_UNDERLINE | 7 | ATTR_SIZE | ATTR_INVERSE, 0, "",
       home + "\x0e\x1b\x48\x1b\x5a"},
      {0, 0, 0, "#27'[2J'", "\x1b[2J"},
      {0, 0, 1, "'unterminated", "\x11"},
  };
  for (const Case& c : cases) {
    PageImage page = DefaultPage();
    page.header.restoreAtEnd = c.restore;
    page.header.endAttr = c.endAttr;
    page.header.endCursor = c.endCursor;
    SetStoredText(page.suffixLiteral, c.suffix);
    CodeBuffer codes;
    EmitPageEpilogue(page, codes);
    // The attribute is printed in hex, the form in which several cases give it.
    EXPECT_EQ(Bytes(codes), c.bytes) << std::hex << c.endAttr << " " << c.suffix;
  }
  // The position is the page's, counted from 0.
  PageImage page = DefaultPage();
  page.header.restoreAtEnd = 1;
  page.header.endRow = 23;
  page.header.endColumn = 39;
  CodeBuffer codes;
  EmitPageEpilogue(page, codes);
  // Row 23 gives 40 hex + 1 + 23 = 58, and column 39 gives 41 hex + 39 = 68: the bottom right
  // corner.
  EXPECT_EQ(Bytes(codes), "\x1f\x58\x68");
}

}  // namespace
}  // namespace zepc
