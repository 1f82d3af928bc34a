// The viewer's own bitmap font: one 8 x 10 pixel glyph for each character a
// text cell can hold (the G0 set, the G2 symbols and the composed accented
// letters), looked up by its code page 437 code.
#pragma once

#include <array>
#include <cstdint>

namespace zepc {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 10;

// One byte a pixel row, top row first; bit 7 is the leftmost pixel.
using GlyphRows = std::array<std::uint8_t, GLYPH_HEIGHT>;

// Capitals stand on rows 1 to 7, small letters on rows 3 to 7, descenders
// reach row 9, and row 9 is where an underline is drawn. The line-drawing
// characters touch the cell's edges so that they join into frames: 0x7B a bar
// down the left column, 0x7D down the right one, 0x7E along the top row, 0x5F
// along the bottom row, 0x60 (kept as 0xC4) across row 4, 0x7C (kept as
// 0xB3) down column 3; 0x5E is an upward arrow, its head one row of
// alternate pixels over a stem that reaches the bottom row; "/" spans all ten
// rows, and the full stop is a single pixel.
constexpr int GLYPH_UNDERLINE_ROW = GLYPH_HEIGHT - 1;

// True when the font has a glyph of its own for this code.
bool HasTextGlyph(std::uint8_t ch);

// The glyph of a text character; a hollow box for a code the font lacks.
const GlyphRows& TextGlyph(std::uint8_t ch);

}  // namespace zepc
