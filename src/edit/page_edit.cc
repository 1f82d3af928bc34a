/*
 * Applies edits to a page held in memory and keeps each one undoable. Apart from undo and redo,
 * page changes run inside Edit, which compares the page before and after and hands the difference
 * to the history with the cursor's cell. The cursor is stored once, as a mosaic pixel, and its
 * text cell is derived by division, so both modes share one position and one anchor. The pen
 * decides which mode is in force and what attributes are written.
 */
#include "edit/page_edit.h"

#include <algorithm>
#include <cstring>

#include "pagefile/page_format.h"

namespace zepc {
namespace {

// The pen is what a character is written with: never a delimiter, never the
// two bits that mean nothing.
constexpr Attr PEN_BITS = 0x2FFF;

int Clamp(int v, int low, int high) {
  return std::max(low, std::min(high, v));
}

EditRect RectBetween(int x0, int y0, int x1, int y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

bool SameString(const StoredString& a, const StoredString& b) {
  // Equal lengths are checked first, so the one length bounds the comparison in both strings.
  return a.length == b.length && std::memcmp(a.chars, b.chars, a.length) == 0;
}

}  // namespace

bool SamePageContent(const PageImage& a, const PageImage& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 &&
         std::memcmp(&a.header, &b.header, sizeof a.header) == 0 &&
         SameString(a.chainList, b.chainList) && SameString(a.prefixLiteral, b.prefixLiteral) &&
         SameString(a.suffixLiteral, b.suffixLiteral);
}

PageEdit::PageEdit(const PageImage& page) : page_(page), saved_(page) {}

void PageEdit::MoveTo(int col, int row) {
  col = Clamp(col, 0, PAGE_COLS - 1);
  row = Clamp(row, 0, PAGE_ROWS - 1);
  // The remainder is the place inside the cell: from pixel column 5 (cell 2, right half), moving
  // to cell 7 gives 2 * 7 + 1 = 15.
  pixelX_ = BLOCKS_ACROSS * col + pixelX_ % BLOCKS_ACROSS;
  pixelY_ = BLOCKS_DOWN * row + pixelY_ % BLOCKS_DOWN;
}

void PageEdit::MovePixelTo(int x, int y) {
  pixelX_ = Clamp(x, 0, MOSAIC_PIXEL_COLS - 1);
  pixelY_ = Clamp(y, 0, MOSAIC_PIXEL_ROWS - 1);
}

void PageEdit::MoveBy(int dx, int dy) {
  if (MosaicMode())
    MovePixelTo(pixelX_ + dx, pixelY_ + dy);
  else
    MoveTo(Col() + dx, Row() + dy);
}

void PageEdit::SetForeground(int rank) {
  pen_ = static_cast<Attr>((pen_ & ~ATTR_FG) | (rank & ATTR_FG));
}

void PageEdit::SetBackground(int rank) {
  // The background sits three bits above the foreground: rank 1 becomes 0x08, and with foreground
  // 2 the colour bits read 0x0A. The mask keeps a large rank out of the other attributes.
  pen_ = static_cast<Attr>((pen_ & ~ATTR_BG) | ((rank << 3) & ATTR_BG));
}

bool PageEdit::TogglePen(Attr bit) {
  if ((bit & ATTR_SIZE) != 0 && MosaicMode()) return false;
  pen_ = static_cast<Attr>(pen_ ^ bit);
  return true;
}

void PageEdit::ToggleMode() {
  // The shift attributes are cleared in both directions, while colours and conceal carry over.
  pen_ = static_cast<Attr>((pen_ ^ ATTR_MOSAIC) & ~ATTR_SHIFT_CLEARS);
}

template <typename Change>
void PageEdit::Edit(Change change) {
  const PageImage before = page_;
  // Taken before the change runs, so a caller that moves the cursor must do it outside the change:
  // Type moves afterwards, Backspace beforehand, and undo returns to the cell that was edited.
  const EditPlace place{Col(), Row()};
  change();
  history_.Record(before, page_, place);
}

void PageEdit::EraseGlyph(int col, int row) {
  // A copy, because the next line overwrites the cell whose attributes are still needed.
  const Cell cell = CellAt(col, row);
  CellAt(col, row) = EMPTY_PAGE_CELL;
  // A covered half carries the same size bits as its character, so without this test erasing a
  // half would go on to clear neighbours that are not its own.
  if (cell.ch == CHAR_COVERED || (Attr{cell.attr} & ATTR_SIZE) == 0) return;
  // The halves the character covered, where Type put them.
  const Attr a = cell.attr;
  const bool wide = (a & ATTR_DOUBLE_WIDTH) != 0 && col < PAGE_COLS - 1;
  const bool tall = (a & ATTR_DOUBLE_HEIGHT) != 0 && row > 0;
  auto clear = [&](int c, int r) {
    // A later edit may have written something else there; that content must stay.
    if (CellAt(c, r).ch == CHAR_COVERED) CellAt(c, r) = EMPTY_PAGE_CELL;
  };
  if (wide) clear(col + 1, row);
  if (tall) clear(col, row - 1);
  if (wide && tall) clear(col + 1, row - 1);
}

void PageEdit::Type(std::uint8_t ch) {
  const int col = Col();
  const int row = Row();
  const Attr a = static_cast<Attr>(pen_ & PEN_BITS);
  // The last column has no room for a right half and the first row none for an upper one, so there
  // the character keeps its size bits but covers fewer cells. EraseGlyph repeats these conditions
  // and must stay in step with them.
  const bool wide = (a & ATTR_DOUBLE_WIDTH) != 0 && col < PAGE_COLS - 1;
  const bool tall = (a & ATTR_DOUBLE_HEIGHT) != 0 && row > 0;
  Edit([&] {
    // Removes the covered halves of a larger character being replaced, which would otherwise be
    // left behind.
    EraseGlyph(col, row);
    if (wide) CellAt(col + 1, row) = Cell{CHAR_COVERED, a};
    if (tall) CellAt(col, row - 1) = Cell{CHAR_COVERED, a};
    if (wide && tall) CellAt(col + 1, row - 1) = Cell{CHAR_COVERED, a};
    CellAt(col, row) = Cell{ch, a};
  });
  // A wide character at column 38 gives 40, which is past the end and wraps to the next row; on
  // the last row the cursor stays put.
  const int next = col + (wide ? 2 : 1);
  if (next < PAGE_COLS)
    MoveTo(next, row);
  else if (row < PAGE_ROWS - 1)
    MoveTo(0, row + 1);
}

void PageEdit::Backspace() {
  // Returns before Edit, so nothing is recorded at the left edge.
  if (Col() == 0) return;
  MoveTo(Col() - 1, Row());
  Edit([&] { EraseGlyph(Col(), Row()); });
}

void PageEdit::Delete() {
  Edit([&] { EraseGlyph(Col(), Row()); });
}

void PageEdit::SetPixel(int x, int y, bool on) {
  Cell& cell = CellAt(x / BLOCKS_ACROSS, y / BLOCKS_DOWN);
  // A text character's code says nothing about blocks, so such a cell starts with none set.
  std::uint8_t blocks =
      IsMosaic(cell.attr) && cell.ch != CHAR_COVERED ? BlocksOfMosaic(cell.ch) : BLOCKS_NONE;
  const std::uint8_t bit = BlockBit(x % BLOCKS_ACROSS, y % BLOCKS_DOWN);
  blocks = static_cast<std::uint8_t>(on ? blocks | bit : blocks & ~bit);
  // The attributes belong to the whole cell, so changing one pixel recolours its other pixels too.
  // Pixel (3, 5) falls in cell (1, 1) as bit 0x20, and is stored as code 0x60.
  const Attr a = static_cast<Attr>((pen_ & PEN_BITS & ~ATTR_SIZE) | ATTR_MOSAIC);
  cell = Cell{MosaicOfBlocks(blocks), a};
}

void PageEdit::TogglePixel() {
  const Cell& cell = page_.cells[PAGE_COLS * Row() + Col()];
  const bool on =
      IsMosaic(cell.attr) && cell.ch != CHAR_COVERED &&
      (BlocksOfMosaic(cell.ch) & BlockBit(pixelX_ % BLOCKS_ACROSS, pixelY_ % BLOCKS_DOWN)) != 0;
  Edit([&] { SetPixel(pixelX_, pixelY_, !on); });
}

EditRect PageEdit::Selection() const {
  if (MosaicMode()) {
    const Anchor a = anchor_.value_or(Anchor{pixelX_, pixelY_});
    return RectBetween(a.x, a.y, pixelX_, pixelY_);
  }
  return SelectedCells();
}

EditRect PageEdit::SelectedCells() const {
  const Anchor a = anchor_.value_or(Anchor{pixelX_, pixelY_});
  // The anchor is kept in pixels, so it stays valid when the mode changes: pixel columns 3 to 8
  // touch cells 1 to 4.
  return RectBetween(a.x / BLOCKS_ACROSS, a.y / BLOCKS_DOWN, Col(), Row());
}

void PageEdit::SetPixels(const EditRect& pixels, bool on) {
  for (int y = pixels.firstRow; y <= pixels.lastRow; ++y)
    for (int x = pixels.firstCol; x <= pixels.lastCol; ++x)
      SetPixel(x, y, on);
}

void PageEdit::FillSelection() {
  // Read before DropAnchor, which would shrink the selection to the cursor alone.
  const EditRect r = Selection();
  const Attr a = static_cast<Attr>(pen_ & PEN_BITS & ~ATTR_SIZE);
  Edit([&] {
    if (MosaicMode()) return SetPixels(r, true);
    for (int row = r.firstRow; row <= r.lastRow; ++row)
      for (int col = r.firstCol; col <= r.lastCol; ++col)
        CellAt(col, row) = Cell{CHAR_SPACE, a};
  });
  DropAnchor();
}

void PageEdit::ClearSelection() {
  const EditRect r = Selection();
  Edit([&] {
    if (MosaicMode()) return SetPixels(r, false);
    for (int row = r.firstRow; row <= r.lastRow; ++row)
      for (int col = r.firstCol; col <= r.lastCol; ++col)
        CellAt(col, row) = EMPTY_PAGE_CELL;
  });
  DropAnchor();
}

void PageEdit::CopySelection() {
  // Whole cells are taken even in mosaic mode, where the marked pixels may cover just part of
  // them.
  const EditRect r = SelectedCells();
  copied_.cols = r.lastCol - r.firstCol + 1;
  copied_.rows = r.lastRow - r.firstRow + 1;
  copied_.cells.clear();
  for (int row = r.firstRow; row <= r.lastRow; ++row)
    for (int col = r.firstCol; col <= r.lastCol; ++col)
      copied_.cells.push_back(CellAt(col, row));
  DropAnchor();
}

bool PageEdit::PasteAtCursor() {
  if (copied_.cells.empty()) return false;
  // A block of 3 by 2 pasted at cell (38, 23) is cut to 2 columns and 1 row.
  const int cols = std::min(copied_.cols, PAGE_COLS - Col());
  const int rows = std::min(copied_.rows, PAGE_ROWS - Row());
  Edit([&] {
    // The source index steps by the full copied width, not the cut one, or rows after the first
    // would be read from the wrong place.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        CellAt(Col() + c, Row() + r) = copied_.cells[copied_.cols * r + c];
  });
  return true;
}

void PageEdit::SetSettings(const PageImage& from) {
  Edit([&] {
    page_.header = from.header;
    page_.chainList = from.chainList;
    page_.prefixLiteral = from.prefixLiteral;
    page_.suffixLiteral = from.suffixLiteral;
  });
}

void PageEdit::ReplacePage(const PageImage& from) {
  Edit([&] { page_ = from; });
}

bool PageEdit::Undo() {
  EditPlace place;
  // The history changes page_ directly; going through Edit here would record the undo as a new
  // step.
  if (!history_.Undo(page_, place)) return false;
  MoveTo(place.col, place.row);
  return true;
}

bool PageEdit::Redo() {
  EditPlace place;
  if (!history_.Redo(page_, place)) return false;
  // Redoing a typed character leaves the cursor on its cell, not past it as Type does.
  MoveTo(place.col, place.row);
  return true;
}

bool PageEdit::Modified() const {
  // Compares content rather than counting steps, so undoing back to the saved state reads as
  // unmodified.
  return !SamePageContent(page_, saved_);
}

}  // namespace zepc
