#include "compile/compile_page.h"

#include "compile/code_literal.h"
#include "compile/page_prologue.h"
#include "emulator/emulator.h"
#include "encoder/attr_plan.h"
#include "encoder/cell_encoder.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr int FIRST_ROW = 1;
constexpr int LAST_ROW = PAGE_ROWS;
constexpr int LAST_COL = PAGE_COLS - 1;

// One compilation: the encoder drawing on the grid, and the two flags of the
// display orders.
struct PageDriver {
  const PageImage& page;
  const ProgramOptions& options;
  CodeBuffer& codes;
  Encoder encoder{};
  bool reversed = false;     // cells of a row (or column) go from the high end
  bool feedPending = false;  // roll orders: the next row needs a row feed first
};

void AppendCodes(CodeBuffer& codes, const CodeString& s) {
  if (!s.Empty()) codes.AppendString(s);
}

// The terminal's state after the prologue, so that the page is encoded
// against what the chained files and the opening codes leave on the screen.
void ReplayPrologue(PageDriver& d, ScreenGrid& grid) {
  Emulator emulator = EmulatorOn(grid, d.options.emulator);
  EmulateCodes(emulator, d.codes);
  d.encoder.curCol = emulator.col;
  d.encoder.curRow = emulator.row;
  d.encoder.state = emulator.attr;
  d.encoder.positionKnown = true;
}

void EndOfLine(PageDriver& d) {
  if (d.options.MZZ) d.reversed = !d.reversed;
}

// Page row r, drawn on screen row s.
void DrawRow(PageDriver& d, int r, int s) {
  if (d.reversed) {
    for (int c = LAST_COL; c >= 0; --c)
      EncodePageCell(d.encoder, d.page, d.codes, c, r, s);
  } else {
    for (int c = 0; c <= LAST_COL; ++c)
      EncodePageCell(d.encoder, d.page, d.codes, c, r, s);
  }
  EndOfLine(d);
}

void DrawColumn(PageDriver& d, int c) {
  if (d.reversed) {
    for (int r = LAST_ROW; r >= FIRST_ROW; --r)
      EncodePageCell(d.encoder, d.page, d.codes, c, r, r);
  } else {
    for (int r = FIRST_ROW; r <= LAST_ROW; ++r)
      EncodePageCell(d.encoder, d.page, d.codes, c, r, r);
  }
  EndOfLine(d);
}

// The line feed before a row of the roll-up order, which scrolls the screen
// up under the cursor on row 24. A row whose last written character wrapped
// has already taken the cursor onto the next row (and scrolled the screen):
// its feed is that wrap.
void ScrollUpForNextRow(PageDriver& d) {
  if (d.feedPending) {
    if (!d.encoder.wrapped) AppendCodes(d.codes, FlushThenLineFeed(d.encoder));
  } else {
    d.feedPending = true;
  }
  d.encoder.wrapped = false;
}

// The line-up before a row of the roll-down order, which scrolls the screen
// down under the cursor on row 1; after a wrapped row the cursor is one row
// lower and needs a second one, unless flushing the pending run with the first
// one undid the wrap (a run cleared with CAN wraps nothing).
void ScrollDownForNextRow(PageDriver& d) {
  if (d.feedPending) {
    const bool wasWrapped = d.encoder.wrapped;
    AppendCodes(d.codes, FlushThenLineUp(d.encoder));
    if (wasWrapped && d.encoder.wrapped) AppendCodes(d.codes, FlushThenLineUp(d.encoder));
  } else {
    d.feedPending = true;
  }
  d.encoder.wrapped = false;
}

// Every page row is written on screen row 24 and the feeds scroll the screen
// up under it. The last row is drawn once roll mode has ended: in roll mode a
// character in its column 39 would scroll the screen once more and push the
// first row off the top.
void DrawRollingUp(PageDriver& d) {
  BeginRollMode(d.encoder, d.options, d.codes);
  for (int r = FIRST_ROW; r < LAST_ROW; ++r) {
    ScrollUpForNextRow(d);
    DrawRow(d, r, LAST_ROW);
  }
  ScrollUpForNextRow(d);
  // A run whose wrap was that feed must still be sent in roll mode.
  AppendCodes(d.codes, FlushPending(d.encoder));
  EndRollMode(d.encoder, d.options, d.codes);
  DrawRow(d, LAST_ROW, LAST_ROW);
}

// Every page row, from the last, is written on screen row 1 and the line-ups
// scroll the screen down under it.
void DrawRollingDown(PageDriver& d) {
  BeginRollMode(d.encoder, d.options, d.codes);
  for (int r = LAST_ROW; r >= FIRST_ROW; --r) {
    ScrollDownForNextRow(d);
    DrawRow(d, r, FIRST_ROW);
  }
  EndRollMode(d.encoder, d.options, d.codes);
}

void DrawPage(PageDriver& d) {
  switch (d.options.displayOrder) {
    case ORDER_BOTTOM_UP:
      for (int r = LAST_ROW; r >= FIRST_ROW; --r)
        DrawRow(d, r, r);
      break;
    case ORDER_ROLL_UP:
      DrawRollingUp(d);
      break;
    case ORDER_ROLL_DOWN:
      DrawRollingDown(d);
      break;
    case ORDER_LEFT_RIGHT:
      for (int c = 0; c <= LAST_COL; ++c)
        DrawColumn(d, c);
      break;
    case ORDER_RIGHT_LEFT:
      for (int c = LAST_COL; c >= 0; --c)
        DrawColumn(d, c);
      break;
    default:  // ORDER_TOP_DOWN; the options never hold another value
      for (int r = FIRST_ROW; r <= LAST_ROW; ++r)
        DrawRow(d, r, r);
      break;
  }
}

void AppendSequence(CodeBuffer& codes, const Pro2Sequence& sequence) {
  codes.AppendBlock(sequence.data(), sequence.size());
}

// The groups of the closing attributes that a direct positioning does not
// leave as they should be: the foreground unless white, flashing, and the
// text's size and inverse or the mosaic's background and separated bit.
Attr ClosingMask(Attr a) {
  Attr mask = 0;
  if (FgRank(a) != RANK_WHITE) mask |= ATTR_FG;
  if (!(a & ATTR_STEADY)) mask |= ATTR_STEADY;
  if (!IsMosaic(a)) {
    if (SizeOf(a) != 0) mask |= ATTR_SIZE;
    if (a & ATTR_INVERSE) mask |= ATTR_INVERSE;
  } else {
    mask |= ATTR_MOSAIC;
    if (BgRank(a) != RANK_BLACK) mask |= ATTR_BG;
    if (a & ATTR_UNDERLINE) mask |= ATTR_UNDERLINE;
  }
  return mask;
}

}  // namespace

CompileStatus CompilePage(const PageImage& page, const ProgramOptions& options, CodeBuffer& codes) {
  // The model of the screen lives for this call only; at 3000 bytes it needs
  // no allocation that could fail.
  ScreenGrid grid;
  return CompilePageOnGrid(page, options, codes, grid);
}

CompileStatus CompilePageOnGrid(const PageImage& page, const ProgramOptions& options,
                                CodeBuffer& codes, ScreenGrid& grid) {
  if (CompileStatus status = EmitPagePrologue(page, options, codes); !status.Ok()) return status;
  ClearGrid(&grid);
  PageDriver d{.page = page, .options = options, .codes = codes};
  d.encoder.grid = &grid;
  ResetEncoder(d.encoder);
  d.encoder.options = options.encoder;
  d.encoder.options.roll = 0;  // the driver alone sets it, around the roll orders
  if (options.E) ReplayPrologue(d, grid);
  d.reversed = options.MI != 0;
  d.feedPending = page.header.clearScreen == 0;
  DrawPage(d);
  AppendCodes(codes, FlushPending(d.encoder));
  EmitPageEpilogue(page, codes);
  return {};
}

void EncodePageCell(Encoder& encoder, const PageImage& page, CodeBuffer& codes, int col,
                    int pageRow, int screenRow) {
  const Cell cell = page.CellAt(col, pageRow - 1);
  const Cell pageLeft = col > 0 ? page.CellAt(col - 1, pageRow - 1) : Cell{CHAR_EMPTY, 0};
  AppendCodes(codes, EncodeCell(encoder, col, screenRow, cell.ch, cell.attr, pageLeft));
}

void BeginRollMode(Encoder& encoder, const ProgramOptions& options, CodeBuffer& codes) {
  if (options.MM) AppendSequence(codes, ROLL_TRANSPARENCY_SEQUENCE);
  AppendSequence(codes, ROLL_START_SEQUENCE);
  encoder.options.DC = 0;
  encoder.options.roll = 1;
}

void EndRollMode(Encoder& encoder, const ProgramOptions& options, CodeBuffer& codes) {
  if (options.MM) AppendSequence(codes, ROLL_TRANSPARENCY_SEQUENCE);
  AppendSequence(codes, ROLL_STOP_SEQUENCE);
  encoder.options.roll = 0;
}

void EmitPageEpilogue(const PageImage& page, CodeBuffer& codes) {
  const PageHeader& header = page.header;
  if (header.restoreAtEnd) {
    // endRow counts page rows from 0: screen row endRow + 1.
    CodeString out{CODE_US, static_cast<std::uint8_t>(US_ROW_BASE + 1 + header.endRow),
                   static_cast<std::uint8_t>(US_COL_BASE + header.endColumn)};
    const Attr a = header.endAttr;
    const Attr mask = ClosingMask(a);
    // The mosaic's background and separated bit come last, after the
    // foreground and flashing.
    const Attr last = IsMosaic(a) ? static_cast<Attr>(mask & (ATTR_BG | ATTR_UNDERLINE)) : 0;
    EmitAttributes(a, static_cast<Attr>(mask & ~last), out);
    EmitAttributes(a, last, out);
    codes.AppendString(out);
  }
  if (header.endCursor == 1) {
    codes.AppendByte(CODE_CON);
  } else if (header.endCursor != 0) {
    codes.AppendByte(CODE_COF);
  }
  AppendCodeLiteral(page.suffixLiteral, codes);
}

}  // namespace zepc
