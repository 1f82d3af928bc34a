// The page compilation driver: the prologue, the replay of it through the
// emulator, the page's cells handed to the encoder in the chosen display
// order, and the closing codes.
#pragma once

#include "codebuf/code_buffer.h"
#include "compile/compile_status.h"
#include "encoder/encoder.h"
#include "options/options.h"
#include "pagefile/page_image.h"
#include "screen/screen_grid.h"

namespace zepc {

// Appends the whole videotex stream of the page to codes: the prologue, the
// page's cells in options.displayOrder (refined by MI and MZZ) and the closing
// codes. Fails only when the prologue does (a chained file could not be
// copied); nothing more is appended then.
[[nodiscard]] CompileStatus CompilePage(const PageImage& page, const ProgramOptions& options,
                                        CodeBuffer& codes);

// CompilePage with the encoder's model of the screen in a grid the caller
// owns. Afterwards the grid shows what the encoder believes the terminal
// shows once the page's cells are drawn (the closing codes are not modelled).
[[nodiscard]] CompileStatus CompilePageOnGrid(const PageImage& page, const ProgramOptions& options,
                                              CodeBuffer& codes, ScreenGrid& grid);

// Hands page cell (col, pageRow) to the encoder, drawn on screen row
// screenRow, and appends its codes. Page rows are numbered 1 to 24, as the
// screen rows that show them outside the roll orders.
void EncodePageCell(Encoder& encoder, const PageImage& page, CodeBuffer& codes, int col,
                    int pageRow, int screenRow);

// The roll-mode start and stop orders, each preceded by its transparency
// order with MM. Starting turns the encoder's roll byte on and its DC byte off
// (DC stays off to the end of the page); stopping turns the roll byte off.
void BeginRollMode(Encoder& encoder, const ProgramOptions& options, CodeBuffer& codes);
void EndRollMode(Encoder& encoder, const ProgramOptions& options, CodeBuffer& codes);

// The closing codes: with restoreAtEnd the direct positioning to (endRow,
// endColumn) and the attributes of endAttr that a positioning does not leave
// (text: foreground, flashing, size, inverse; mosaic: SO, foreground,
// flashing, background, separated), then CON or COF for endCursor, then the
// suffix literal when it is well formed.
void EmitPageEpilogue(const PageImage& page, CodeBuffer& codes);

}  // namespace zepc
