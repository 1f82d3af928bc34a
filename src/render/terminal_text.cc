/*
 * Turns a screen grid into lines of terminal text, and works out from the environment how much the
 * terminal can show. TerminalText walks the grid row by row: TermCellOf reduces a cell to a code,
 * colours and flags, escape codes are written at a row's start or where these differ from the cell
 * before, and AppendCellChar picks one of four character functions by mosaic and UTF-8. The only
 * state carried from cell to cell is a local copy of the last one shown. A row ends by undoing
 * what it switched on, so no row depends on the one above.
 */
#include "render/terminal_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/cp437.h"
#include "platform/utf8_text.h"
#include "render/cell_look.h"
#include "render/palette.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr char32_t TERM_FULL_BLOCK = 0x2588;
constexpr char32_t TERM_LEFT_HALF = 0x258C;
constexpr char32_t TERM_RIGHT_HALF = 0x2590;
constexpr char32_t TERM_SEXTANT_FIRST = 0x1FB00;
constexpr char32_t TERM_REPLACEMENT = 0xFFFD;

// The sextant numbers of the patterns that have no sextant of their own.
constexpr int SEXTANT_LEFT_COLUMN = 0x15;
constexpr int SEXTANT_RIGHT_COLUMN = 0x2A;
constexpr int SEXTANT_FULL = 0x3F;

// The blocks of a mosaic code, top left bit 0 to bottom right bit 5.
int SextantBits(std::uint8_t ch) {
  const int bits = (ch & 0x7F) | 0x20;
  // Bit 5 is not a block, so bit 6 moves down into its place; bit 7 is dropped. 0x6A gives 0x0A
  // from its low five bits and 0x20 from bit 6, together 0x2A, the right column.
  return (bits & 0x1F) | ((bits & 0x40) >> 1);
}

// The layer is 38 for the foreground and 48 for the background. NONE matches neither branch and
// appends nothing, so callers need not test for colour first.
void AppendColour(std::string& out, int layer, Rgb c, TermColours colours) {
  if (colours == TermColours::TRUE_COLOUR)
    out += "\x1b[" + std::to_string(layer) + ";2;" + std::to_string(c.r) + ";" +
           std::to_string(c.g) + ";" + std::to_string(c.b) + "m";
  else if (colours == TermColours::PALETTE_256)
    out +=
        "\x1b[" + std::to_string(layer) + ";5;" + std::to_string(Palette256Of(c.r, c.g, c.b)) + "m";
}

// What one cell shows in the terminal.
struct TermCell {
  // A mosaic code when mosaic is set, otherwise a text code; the same byte gives different
  // characters in the two cases.
  std::uint8_t ch;
  bool mosaic;
  Rgb fg;
  Rgb bg;
  bool underline;
  bool inverse;  // a text cell in inverse: its colours swapped in fg and bg
};

TermCell TermCellOf(const Cell& cell, const GlyphMemory& glyphs, bool showConcealed, bool grey) {
  const CellLook look = LookOfCell(cell, showConcealed, &glyphs);
  // Starts as a space in the cell's colours, so that a hidden cell can be returned as it stands:
  // its background shows, its underline does not.
  TermCell t{CHAR_SPACE,
             false,
             ColourOfRank(look.fg, grey),
             ColourOfRank(look.bg, grey),
             look.underline && !look.hidden,
             !look.mosaic && (cell.attr & ATTR_INVERSE) != 0};
  if (look.hidden) return t;
  t.ch = look.ch;
  t.mosaic = look.mosaic;
  if (look.downloaded != nullptr) {
    // A downloaded glyph as the mosaic closest to it.
    t.ch = MosaicLikeness(*look.downloaded);
    // Needed even for a text cell, because t.ch now holds a mosaic code. The inverse flag was
    // settled above from look.mosaic, so a downloaded text glyph can still be reversed.
    t.mosaic = true;
  }
  return t;
}

void AppendCellChar(std::string& out, const TermCell& t, bool utf8) {
  if (utf8)
    AppendUtf8(out, t.mosaic ? TerminalCharOfMosaic(t.ch) : TerminalCharOfText(t.ch));
  else
    out.push_back(t.mosaic ? AsciiCharOfMosaic(t.ch) : AsciiCharOfText(t.ch));
}

// A cube level (0..5) of the 256-colour palette for one channel.
int CubeLevel(int v) {
  constexpr int LEVELS[6] = {0, 95, 135, 175, 215, 255};
  int best = 0;
  // The strict comparison leaves a tie with the lower level: 115 is 20 away from both 95 and 135
  // and gives level 1.
  for (int i = 1; i < 6; ++i)
    if (std::abs(LEVELS[i] - v) < std::abs(LEVELS[best] - v)) best = i;
  return best;
}

bool HasUtf8(std::string_view locale) {
  std::string lower;
  // Without hyphens and in lower case, "fr_FR.UTF-8" becomes "fr_fr.utf8" and matches. The cast to
  // unsigned char matters because std::tolower is undefined for negative values other than EOF.
  for (const char c : locale)
    if (c != '-') lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower.find("utf8") != std::string::npos;
}

bool IsSet(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace

TerminalStyle TerminalStyleFromEnvironment(const char* (*getEnv)(const char*)) {
  TerminalStyle style;
  const char* term = getEnv("TERM");
  const char* colorTerm = getEnv("COLORTERM");
  const bool trueColour = IsSet(colorTerm) && (std::string_view(colorTerm) == "truecolor" ||
                                               std::string_view(colorTerm) == "24bit");
  style.colours = trueColour ? TermColours::TRUE_COLOUR : TermColours::PALETTE_256;
  // Must follow the COLORTERM choice, which it overrides.
  if (IsSet(getEnv("NO_COLOR"))) style.colours = TermColours::NONE;
  if (IsSet(term) && std::string_view(term) == "dumb") {
    style.escapes = false;
    style.colours = TermColours::NONE;
  }
  style.utf8 = false;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = getEnv(name);
    // An empty variable counts as unset and passes the choice on. The first one with a value ends
    // the loop even when it does not name UTF-8: LC_ALL=C with LANG=en_US.UTF-8 gives ASCII.
    if (!IsSet(value)) continue;
    style.utf8 = HasUtf8(value);
    break;
  }
  return style;
}

char32_t TerminalCharOfText(std::uint8_t ch) {
  switch (ch) {
    case 0x15:
      return U'\u00A7';
    case 0x18:
    case 0x5E:
      return U'\u2191';
    case 0x19:
      return U'\u2193';
    case 0x1A:
      return U'\u2192';
    case 0x1B:
      return U'\u2190';
    case 0x5F:
      return U'\u2581';
    case 0x60:
      return U'\u2500';
    case 0x7B:
      return U'\u258F';
    case 0x7C:
      return U'\u2502';
    case 0x7D:
      return U'\u2595';
    case 0x7E:
      return U'\u2594';
    case 0x7F:
      return TERM_FULL_BLOCK;
    // Code page 437 has other characters at 0x91, 0x92 and 0xED, so these must be caught before
    // the default.
    case 0x91:
      return U'\u0153';
    case 0x92:
      return U'\u0152';
    case 0xED:
      return U'\u00BE';
    default:
      return ch < 0x20 ? TERM_REPLACEMENT : Cp437ToUnicode(ch);
  }
}

char AsciiCharOfText(std::uint8_t ch) {
  // Code page 437 from 0x80 to 0x9F, without accents; '?' where none fits.
  constexpr std::string_view LATIN = "CueaaaaceeeiiiAAEoOooouuyOUc#YPf";
  switch (ch) {
    case 0x18:
    case 0x5E:
      return '^';
    case 0x19:
      return 'v';
    case 0x1A:
      return '>';
    case 0x1B:
      return '<';
    case 0x60:
    case 0x7E:
    case 0xC4:
      return '-';
    case 0x7B:
    case 0x7C:
    case 0x7D:
    case 0xB3:
      return '|';
    case 0x7F:
      return '#';
    case 0xE1:
      return 's';
    case 0xF1:
      return '+';
    case 0xF6:
      return '/';
    case 0xF8:
      return 'o';
    default:
      if (ch >= 0x20 && ch < 0x7F) return static_cast<char>(ch);
      // The table's 32 entries end at 0x9F, and the size check keeps higher codes from reading
      // past them. 0x82 reads entry 2, 'e'.
      if (ch >= 0x80 && ch - 0x80 < static_cast<int>(LATIN.size())) return LATIN[ch - 0x80];
      return '?';
  }
}

char32_t TerminalCharOfMosaic(std::uint8_t ch) {
  // Sextants are numbered top left 1, top right 2, ... bottom right 6.
  const int s = SextantBits(ch);
  if (s == 0) return U' ';
  if (s == SEXTANT_FULL) return TERM_FULL_BLOCK;
  if (s == SEXTANT_LEFT_COLUMN) return TERM_LEFT_HALF;
  if (s == SEXTANT_RIGHT_COLUMN) return TERM_RIGHT_HALF;
  // The block starts at pattern 1 and skips both half columns, so the offset drops by one more
  // after each: 0x14 gives 0x13, 0x16 gives 0x14, 0x29 gives 0x27 and 0x2B gives 0x28.
  return TERM_SEXTANT_FIRST + s - 1 - (s > SEXTANT_LEFT_COLUMN) - (s > SEXTANT_RIGHT_COLUMN);
}

char AsciiCharOfMosaic(std::uint8_t ch) {
  constexpr std::string_view BY_COUNT = " .:+*%#";
  int count = 0;
  for (int s = SextantBits(ch); s != 0; s >>= 1)
    count += s & 1;
  // Six bits give a count of 0 to 6, which the seven characters just cover.
  return BY_COUNT[count];
}

int Palette256Of(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int cube = 16 + 36 * CubeLevel(r) + 6 * CubeLevel(g) + CubeLevel(b);
  // Black and white are exact in the cube, as 16 and 231, so only the greys between them go on.
  if (r != g || g != b || r == 0 || r == 255) return cube;
  // A grey: the nearer of the cube's grey and the 24 steps of 232..255.
  const int step = std::clamp((r - 8 + 5) / 10, 0, 23);
  constexpr int LEVELS[6] = {0, 95, 135, 175, 215, 255};
  const int cubeGrey = LEVELS[CubeLevel(r)];
  // A tie goes to the grey step. 102 is 4 from level 98 and 7 from the cube's 95, giving 241; 250
  // is 12 from the last step's 238 but 5 from 255, giving 231.
  return std::abs(8 + 10 * step - r) <= std::abs(cubeGrey - r) ? 232 + step : cube;
}

std::string TerminalText(const ScreenGrid& grid, const DisplayState& display,
                         const RenderOptions& options, const TerminalStyle& style) {
  const bool showConcealed = options.reveal || !display.masked;
  // A style may ask for colours and still forbid escape codes; escapes wins.
  const TermColours colours = style.escapes ? style.colours : TermColours::NONE;
  // Escape codes but no colour: inverse cells in the terminal's reverse video.
  const bool escapesOnly = style.escapes && colours == TermColours::NONE;
  std::string out;
  for (int row = 0; row < GRID_ROWS; ++row) {
    // Underline and inverse start as false, which matches the terminal after the previous row's
    // ending codes.
    TermCell shown{};
    for (int col = 0; col < GRID_COLS; ++col) {
      const TermCell t = TermCellOf(grid.At(col, row), grid.glyphs, showConcealed, options.grey);
      // The first column writes its colours whatever they are, since the zeroed shown cell holds
      // no colour that was really sent.
      if (col == 0 || t.fg != shown.fg) AppendColour(out, 38, t.fg, colours);
      if (col == 0 || t.bg != shown.bg) AppendColour(out, 48, t.bg, colours);
      if (style.escapes && t.underline != shown.underline)
        out += t.underline ? "\x1b[4m" : "\x1b[24m";
      if (escapesOnly && t.inverse != shown.inverse) out += t.inverse ? "\x1b[7m" : "\x1b[27m";
      AppendCellChar(out, t, style.utf8);
      shown = t;
    }
    // This one code also ends an underline. Without colours, only the attributes still on after
    // the last column are switched off.
    if (colours != TermColours::NONE) out += "\x1b[0m";
    if (escapesOnly && shown.underline) out += "\x1b[24m";
    if (escapesOnly && shown.inverse) out += "\x1b[27m";
    out += "\n";
  }
  return out;
}

std::string TerminalText(const ScreenGrid& grid, const RenderOptions& options) {
  return TerminalText(grid, DisplayState{}, options, TerminalStyle{});
}

}  // namespace zepc
