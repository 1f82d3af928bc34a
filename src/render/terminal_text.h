// A screen grid as text for a terminal: 24-bit colour escape codes, the
// characters in UTF-8 and mosaics as Unicode sextants; one screen row a line,
// status row first, readable with `less -R`.
#pragma once

#include <cstdint>
#include <string>

#include "render/render_options.h"
#include "screen/screen_grid.h"

namespace zepc {

// The Unicode character a text character is shown as: code page 437, but the
// full block for 0x7F, the G2 symbols where the emulator keeps them under
// other codes (0x15 §, 0x18 to 0x1B arrows, 0x91 œ, 0x92 Œ, 0xED ¾), and
// U+FFFD for the other control codes.
char32_t TerminalCharOfText(std::uint8_t ch);

// The sextant (U+1FB00 block) of a mosaic code; the full, empty and half
// column patterns are U+2588, a space, U+258C and U+2590.
char32_t TerminalCharOfMosaic(std::uint8_t ch);

// Each row: the colours (ESC [38;2;r;g;bm and 48;2) at its start and wherever
// they change, underline as ESC [4m and ESC [24m, the 40 characters, then
// ESC [0m and a line feed. Double-size characters are shown in their own cell
// only, their covered halves as spaces; separated mosaics as contiguous ones;
// concealed characters as spaces unless revealed. The scale is not used.
std::string TerminalText(const ScreenGrid& grid, const RenderOptions& options);

}  // namespace zepc
