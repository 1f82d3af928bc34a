// A screen grid as text for a terminal: colour escape codes, the characters
// in UTF-8 and mosaics as Unicode sextants; one screen row a line, status row
// first, readable with `less -R`. Terminals that cannot show all of it get
// less: 256 colours, no colour, no escape codes, plain ASCII.
#pragma once

#include <cstdint>
#include <string>

#include "emulator/display_watch.h"
#include "render/render_options.h"
#include "screen/screen_grid.h"

namespace zepc {

enum class TermColours : std::uint8_t { TRUE_COLOUR, PALETTE_256, NONE };

// What the terminal can show.
struct TerminalStyle {
  TermColours colours = TermColours::TRUE_COLOUR;
  bool escapes = true;  // false: no escape code at all, not even underline
  bool utf8 = true;     // false: ASCII only, mosaics as one of " .:+*%#"
};

// Reads the environment through getEnv (std::getenv in the program): TERM
// "dumb" gives no escape codes; NO_COLOR set and not empty gives no colour;
// COLORTERM "truecolor" or "24bit" gives 24-bit colour, otherwise 256
// colours; the first of LC_ALL, LC_CTYPE and LANG that is set and not empty
// decides UTF-8 ("UTF-8" or "utf8" in it, in any case); none set means ASCII.
TerminalStyle TerminalStyleFromEnvironment(const char* (*getEnv)(const char*));

// The Unicode character a text character is shown as: code page 437, but the
// full block for 0x7F, the G2 symbols where the emulator keeps them under
// other codes (0x15 §, 0x18 to 0x1B arrows, 0x91 œ, 0x92 Œ, 0xED ¾), the
// closest block and box characters for the line-drawing set (0x7B ▏, 0x7D ▕,
// 0x7E ▔, 0x5F ▁, 0x5E ↑, 0x60 and 0xC4 ─, 0x7C and 0xB3 │), and U+FFFD for
// the other control codes.
char32_t TerminalCharOfText(std::uint8_t ch);

// The ASCII character a text character is shown as without UTF-8: letters
// without their accents, bars as '|', '-' and '_', '?' for what has no
// likeness.
char AsciiCharOfText(std::uint8_t ch);

// The sextant (U+1FB00 block) of a mosaic code; the full, empty and half
// column patterns are U+2588, a space, U+258C and U+2590.
char32_t TerminalCharOfMosaic(std::uint8_t ch);

// The ASCII stand-in of a mosaic code: " .:+*%#" by the number of its six
// blocks that are set.
char AsciiCharOfMosaic(std::uint8_t ch);

// The 256-colour palette entry nearest to a colour.
int Palette256Of(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Each row: the colours (ESC [38;2;r;g;bm and 48;2, or 38;5;n and 48;5;n) at
// its start and wherever they change, underline as ESC [4m and ESC [24m, the
// 40 characters, then ESC [0m and a line feed. Without colours (but with
// escape codes) inverse text cells are in reverse video, ESC [7m to ESC
// [27m, and the row ends with what turns underline and inverse off. Double-size characters are
// shown in their own cell only, their covered halves as spaces; separated
// mosaics as contiguous ones; concealed characters as spaces while the screen
// is masked, unless revealed; flashing ones as steady. The scale is not used.
std::string TerminalText(const ScreenGrid& grid, const DisplayState& display,
                         const RenderOptions& options, const TerminalStyle& style);

// The same in 24-bit colour and UTF-8, on a masked screen.
std::string TerminalText(const ScreenGrid& grid, const RenderOptions& options);

}  // namespace zepc
