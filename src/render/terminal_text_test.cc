/*
 * Checks the terminal text against exact strings, escape codes included, and the character and
 * palette functions against small tables. The grid tests clear a grid, put a few glyphs mostly on
 * row 1 and compare the output, so a change in the order of the codes fails them as much as a
 * wrong character. Expected rows are built from shared blank-row strings, with the column counts
 * adding up to 40 and the rows to 25.
 */
#include "render/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zepc {
namespace {

// Without ATTR_MOSAIC the result is a text cell. fg and bg are colour ranks, not terminal colour
// numbers: the tests below expect rank 1 as blue and rank 2 as red.
constexpr Attr Text(int fg, int bg, Attr more = 0) {
  return static_cast<Attr>(ATTR_STEADY | fg | (bg << 3) | more);
}

const std::string WHITE_ON_BLACK = "\x1b[38;2;255;255;255m\x1b[48;2;0;0;0m";
// Must stay below WHITE_ON_BLACK: strings in one file are initialised in the order of their
// definitions. The colours appear once because they do not change along the row.
const std::string BLANK_ROW = WHITE_ON_BLACK + std::string(40, ' ') + "\x1b[0m\n";

std::string Rows(int n, const std::string& row) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += row;
  return out;
}

TEST(TerminalText, SmallScreenAsText) {
  ScreenGrid grid;
  ClearGrid(&grid);
  // PutGlyph takes the column before the row, so this is the status row and the glyphs below fill
  // row 1 from the left.
  PutGlyph(grid, 0, 0, 'Z', Text(7, 0));
  PutGlyph(grid, 0, 1, 'H', Text(2, 1));
  PutGlyph(grid, 1, 1, 0x82, Text(2, 1, ATTR_UNDERLINE));
  PutGlyph(grid, 2, 1, 'i', Text(2, 1, ATTR_INVERSE));
  // ATTR_BLANK includes the mosaic bit, so 0x5F is a full block here and not the line character it
  // is in text.
  PutGlyph(grid, 3, 1, 0x5F, ATTR_BLANK);
  // In a mosaic cell the underline bit means separated blocks, so the expected row has no
  // underline code here.
  PutGlyph(grid, 4, 1, 0x21, static_cast<Attr>(ATTR_BLANK | ATTR_UNDERLINE));
  PutGlyph(grid, 5, 1, 'S', Text(7, 0, ATTR_CONCEAL));
  PutGlyph(grid, 6, 1, 'W', Text(7, 0, ATTR_DOUBLE_WIDTH));
  const std::string red = "\x1b[38;2;255;0;0m";
  const std::string blue = "\x1b[38;2;0;0;255m";
  const std::string onBlue = "\x1b[48;2;0;0;255m";
  const std::string onRed = "\x1b[48;2;255;0;0m";
  const std::string white = "\x1b[38;2;255;255;255m";
  const std::string onBlack = "\x1b[48;2;0;0;0m";
  // At the third cell the inverse swaps red on blue into blue on red, and the colour codes come
  // before the end of the underline. In " W " the first space is the concealed S and the last is
  // the covered half of the double-width W; 32 blank columns remain after these 8.
  const std::string row1 = red + onBlue + "H" + "\x1b[4m" + "\u00e9" + blue + onRed + "\x1b[24m" +
                           "i" + white + onBlack + "\u2588\U0001FB00" + " W " +
                           std::string(32, ' ') + "\x1b[0m\n";
  const std::string row0 = WHITE_ON_BLACK + "Z" + std::string(39, ' ') + "\x1b[0m\n";
  EXPECT_EQ(TerminalText(grid, {}), row0 + row1 + Rows(23, BLANK_ROW));

  // The same grid again: reveal brings out the S, and grey changes ranks 1 and 2 to levels 102 and
  // 128 but leaves black and white, so row0 and the blank rows are reused.
  RenderOptions options;
  options.grey = true;
  options.reveal = true;
  const std::string grey2 = "\x1b[38;2;128;128;128m";
  const std::string onGrey1 = "\x1b[48;2;102;102;102m";
  const std::string grey1 = "\x1b[38;2;102;102;102m";
  const std::string onGrey2 = "\x1b[48;2;128;128;128m";
  const std::string monoRow1 = grey2 + onGrey1 + "H" + "\x1b[4m" + "\u00e9" + grey1 + onGrey2 +
                               "\x1b[24m" + "i" + white + onBlack + "\u2588\U0001FB00" + "SW " +
                               std::string(32, ' ') + "\x1b[0m\n";
  EXPECT_EQ(TerminalText(grid, options), row0 + monoRow1 + Rows(23, BLANK_ROW));
}

// Without colour the inverse of text still shows, as reverse video: a key box
// such as "Envoi" stands out from the text around it. Mosaics have no
// inverse; without escape codes nothing is reversed.
TEST(TerminalText, InverseIsReverseVideoWithoutColour) {
  ScreenGrid grid;
  ClearGrid(&grid);
  PutGlyph(grid, 0, 1, 'E', Text(7, 0, ATTR_INVERSE));
  PutGlyph(grid, 1, 1, 'n', Text(7, 0, ATTR_INVERSE | ATTR_UNDERLINE));
  PutGlyph(grid, 2, 1, 'v', Text(7, 0));
  // A full mosaic with the inverse bit set, which must not switch reverse video on.
  PutGlyph(grid, 3, 1, 0x7F, static_cast<Attr>(ATTR_MOSAIC | ATTR_STEADY | 7 | ATTR_INVERSE));
  // Inverse in the last column, so that only the code at the row's end can switch it off before
  // the line feed.
  PutGlyph(grid, 39, 1, 'i', Text(7, 0, ATTR_INVERSE));
  const std::string plainRow = std::string(40, ' ') + "\n";
  // Columns 4 to 38, between the mosaic and the last glyph.
  const std::string middle = std::string(35, ' ');
  const struct {
    const char* what;
    TerminalStyle style;
    std::string row1;
  } cases[] = {
      {"no colour",
       {TermColours::NONE, true, true},
       "\x1b[7mE\x1b[4mn\x1b[24m\x1b[27mv\u2588" + middle + "\x1b[7mi\x1b[27m\n"},
      {"no escape codes", {TermColours::NONE, false, false}, "Env#" + middle + "i\n"},
  };
  for (const auto& c : cases) {
    const std::string text = TerminalText(grid, DisplayState{}, {}, c.style);
    EXPECT_EQ(text, plainRow + c.row1 + Rows(23, plainRow)) << c.what;
  }
}

TEST(TerminalText, MosaicsAsSextants) {
  struct Case {
    std::uint8_t ch;
    char32_t shown;
  };
  // 0x5F and 0x7F agree because bit 5 is not a block, and 0xA1 matches 0x21 because bit 7 is
  // ignored. The pairs 0x34 and 0x36, and 0x69 and 0x6B, lie on either side of the half columns,
  // where the sextant numbering closes up.
  const Case cases[] = {
      {0x20, U' '},          {0x5F, U'\u2588'},     {0x7F, U'\u2588'},     {0x35, U'\u258C'},
      {0x6A, U'\u2590'},     {0x21, U'\U0001FB00'}, {0x22, U'\U0001FB01'}, {0x34, U'\U0001FB13'},
      {0x36, U'\U0001FB14'}, {0x69, U'\U0001FB27'}, {0x6B, U'\U0001FB28'}, {0x7E, U'\U0001FB3B'},
      {0xA1, U'\U0001FB00'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<std::uint32_t>(TerminalCharOfMosaic(c.ch)),
              static_cast<std::uint32_t>(c.shown))
        << static_cast<int>(c.ch);
}

TEST(TerminalText, DownloadedGlyphsAsTheClosestSextant) {
  ScreenGrid grid;
  ClearGrid(&grid);
  // The top band's left half and most of the bottom band's right half set,
  // a stray pixel elsewhere.
  grid.glyphs.Of(false, '!') = GlyphPattern{0xF0, 0xF0, 0xF0, 0x08, 0, 0, 0, 0x0F, 0x0F, 0x07};
  PutGlyph(grid, 0, 1, '!', Text(7, 0, ATTR_DOWNLOADED));
  PutGlyph(grid, 1, 1, '"', Text(7, 0, ATTR_DOWNLOADED));  // never loaded: clear
  TerminalStyle plain;
  // Colours stay at their default of 24 bits, so this also checks that no colour code is written
  // once escapes are off.
  plain.escapes = false;
  const std::string text = TerminalText(grid, DisplayState{}, RenderOptions{}, plain);
  const std::size_t row1 = text.find('\n') + 1;
  // Blocks 0 and 5 make pattern 0x21, or 33; less 1, and less 1 more for the left column, that is
  // offset 31, U+1FB1F. The space after it is the clear glyph.
  EXPECT_EQ(text.substr(row1, text.find('\n', row1) - row1), "\U0001FB1F " + std::string(38, ' '));
}

TEST(TerminalText, TextCharacters) {
  struct Case {
    std::uint8_t ch;
    char32_t shown;
  };
  // 0x91, 0x92 and 0xED differ from code page 437, 0xC4 and 0xB3 come straight from it, and 0x07
  // stands for the control codes without a symbol.
  const Case cases[] = {
      {'A', U'A'},       {0x7F, U'\u2588'}, {0x82, U'\u00e9'}, {0x80, U'\u00c7'}, {0x9C, U'\u00a3'},
      {0x15, U'\u00a7'}, {0x18, U'\u2191'}, {0x1B, U'\u2190'}, {0x91, U'\u0153'}, {0x92, U'\u0152'},
      {0xED, U'\u00be'}, {0xC4, U'\u2500'}, {0xB3, U'\u2502'}, {0x07, U'\ufffd'}, {0x7B, U'\u258f'},
      {0x7D, U'\u2595'}, {0x7E, U'\u2594'}, {0x5F, U'\u2581'}, {0x5E, U'\u2191'}, {0x60, U'\u2500'},
      {0x7C, U'\u2502'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<std::uint32_t>(TerminalCharOfText(c.ch)),
              static_cast<std::uint32_t>(c.shown))
        << static_cast<int>(c.ch);
}

TEST(TerminalText, AsciiStandIns) {
  // The last code, 0xAB, has no likeness and must give '?'; 0x9C and 0x7F both give '#'.
  const std::string text = "Az{|}~^_\x82\x80\x93\x9c\x7f\xc4\xb3\xab";
  std::string shown;
  for (const char c : text)
    shown += AsciiCharOfText(static_cast<std::uint8_t>(c));
  EXPECT_EQ(shown, "Az|||-^_eCo##-|?");
  std::string mosaics;
  // The codes have 0, 1, 2, 3, 4, 5, 6 and 6 blocks set. 0x3F counts five, not six, since its bit
  // 5 is no block.
  for (const std::uint8_t m : {0x20, 0x21, 0x23, 0x27, 0x2F, 0x3F, 0x7F, 0x5F})
    mosaics += AsciiCharOfMosaic(m);
  EXPECT_EQ(mosaics, " .:+*%##");
}

TEST(TerminalText, PaletteEntriesOf256Colours) {
  EXPECT_EQ(Palette256Of(0, 0, 0), 16);
  EXPECT_EQ(Palette256Of(255, 255, 255), 231);
  // Red is level 5 in the cube: 16 + 36 * 5 = 196.
  EXPECT_EQ(Palette256Of(255, 0, 0), 196);
  EXPECT_EQ(Palette256Of(0, 0, 255), 21);
  EXPECT_EQ(Palette256Of(255, 255, 0), 226);
  EXPECT_EQ(Palette256Of(128, 128, 128), 244);  // 50 % grey: 232 + 12 is 128
  // Step 9 has level 98, nearer to 102 than the cube's 95: 232 + 9.
  EXPECT_EQ(Palette256Of(102, 102, 102), 241);
}

}  // namespace
}  // namespace zepc
