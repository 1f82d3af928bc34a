#include "render/terminal_text.h"

#include "platform/cp437.h"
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

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendColour(std::string& out, int layer, Rgb c) {
  out += "\x1b[" + std::to_string(layer) + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) +
         ";" + std::to_string(c.b) + "m";
}

// What one cell shows in the terminal.
struct TermCell {
  char32_t ch;
  Rgb fg;
  Rgb bg;
  bool underline;
};

TermCell TermCellOf(const Cell& cell, const RenderOptions& options) {
  const CellLook look = LookOfCell(cell, options.reveal);
  TermCell t{CHAR_SPACE, ColourOfRank(look.fg, options.mono), ColourOfRank(look.bg, options.mono),
             look.underline && !look.hidden};
  if (look.hidden) return t;
  t.ch = look.mosaic ? TerminalCharOfMosaic(look.ch) : TerminalCharOfText(look.ch);
  return t;
}

}  // namespace

char32_t TerminalCharOfText(std::uint8_t ch) {
  switch (ch) {
    case 0x15:
      return U'\u00A7';
    case 0x18:
      return U'\u2191';
    case 0x19:
      return U'\u2193';
    case 0x1A:
      return U'\u2192';
    case 0x1B:
      return U'\u2190';
    case 0x7F:
      return TERM_FULL_BLOCK;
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

char32_t TerminalCharOfMosaic(std::uint8_t ch) {
  const int bits = G1Code(ch);
  // Sextants are numbered top left 1, top right 2, ... bottom right 6.
  const int s = (bits & 0x1F) | ((bits & 0x40) >> 1);
  if (s == 0) return U' ';
  if (s == SEXTANT_FULL) return TERM_FULL_BLOCK;
  if (s == SEXTANT_LEFT_COLUMN) return TERM_LEFT_HALF;
  if (s == SEXTANT_RIGHT_COLUMN) return TERM_RIGHT_HALF;
  return TERM_SEXTANT_FIRST + s - 1 - (s > SEXTANT_LEFT_COLUMN) - (s > SEXTANT_RIGHT_COLUMN);
}

std::string TerminalText(const ScreenGrid& grid, const RenderOptions& options) {
  std::string out;
  for (int row = 0; row < GRID_ROWS; ++row) {
    TermCell shown{};
    for (int col = 0; col < GRID_COLS; ++col) {
      const TermCell t = TermCellOf(grid.At(col, row), options);
      if (col == 0 || t.fg != shown.fg) AppendColour(out, 38, t.fg);
      if (col == 0 || t.bg != shown.bg) AppendColour(out, 48, t.bg);
      if (t.underline != shown.underline) out += t.underline ? "\x1b[4m" : "\x1b[24m";
      AppendUtf8(out, t.ch);
      shown = t;
    }
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace zepc
