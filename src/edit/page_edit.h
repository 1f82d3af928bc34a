// The page being edited: its cells and settings, the cursor, the attributes
// the next character gets (the pen), a rectangle marked from an anchor to the
// cursor, the cells copied from one, and the history of every edit. It knows
// nothing of terminals or keys: the editor program drives it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "edit/edit_history.h"
#include "edit/mosaic_blocks.h"
#include "pagefile/page_image.h"
#include "screen/cell.h"

namespace zepc {

// Both corners inside, first <= last.
struct EditRect {
  int firstCol, firstRow, lastCol, lastRow;
};

// Cells copied from a rectangle, row by row.
struct CellBlock {
  int cols = 0;
  int rows = 0;
  std::vector<Cell> cells;
};

// The two pages hold the same cells, header and strings: what a page file
// keeps of them (the bytes beyond a string's length are not compared).
bool SamePageContent(const PageImage& a, const PageImage& b);

class PageEdit {
 public:
  // The cursor at the top left, the pen steady white text on black.
  explicit PageEdit(const PageImage& page);

  const PageImage& Page() const { return page_; }

  // The cursor is a mosaic pixel (0..79, 0..71); its cell is the one that
  // holds that pixel. In text mode it moves a cell at a time and keeps its
  // place inside the cell.
  int Col() const { return pixelX_ / BLOCKS_ACROSS; }
  int Row() const { return pixelY_ / BLOCKS_DOWN; }  // page row 0..23
  int PixelX() const { return pixelX_; }
  int PixelY() const { return pixelY_; }
  // Moves to the cell, kept inside the page.
  void MoveTo(int col, int row);
  void MovePixelTo(int x, int y);
  // By cells in text mode, by pixels in mosaic mode; stops at the edges.
  void MoveBy(int dx, int dy);

  Attr Pen() const { return pen_; }
  bool MosaicMode() const { return IsMosaic(pen_); }
  void SetForeground(int rank);
  void SetBackground(int rank);
  // Flips one of ATTR_INVERSE, ATTR_STEADY, ATTR_UNDERLINE, ATTR_CONCEAL,
  // ATTR_DOUBLE_HEIGHT, ATTR_DOUBLE_WIDTH. Sizes are text only: false (and
  // no change) for a size in mosaic mode.
  bool TogglePen(Attr bit);
  // Text to mosaic and back; like SO and SI on the terminal, the change ends
  // underline (separated), inverse and size.
  void ToggleMode();

  // The edits; each is one step of undo.
  // Writes the character with the pen at the cursor (and the covered halves
  // its size calls for), then moves right by its width, to the next row at
  // the end of one.
  void Type(std::uint8_t ch);
  // Moves one cell left and empties that cell.
  void Backspace();
  // Empties the cell under the cursor.
  void Delete();
  // Sets or clears the pixel under the cursor: its cell becomes a mosaic
  // cell with the pen's colours.
  void TogglePixel();

  // The rectangle from the anchor to the cursor: in cells in text mode, in
  // pixels in mosaic mode. Without an anchor it is the cursor alone.
  void SetAnchor() { anchor_ = {pixelX_, pixelY_}; }
  void DropAnchor() { anchor_.reset(); }
  bool HasAnchor() const { return anchor_.has_value(); }
  EditRect Selection() const;
  // The cells the selection touches.
  EditRect SelectedCells() const;
  // Text mode: the selected cells become spaces with the pen's attributes;
  // mosaic mode: the selected pixels are set. The anchor is dropped.
  void FillSelection();
  // Text mode: the selected cells are emptied; mosaic mode: the selected
  // pixels are cleared. The anchor is dropped.
  void ClearSelection();
  // Keeps the selected cells for PasteAtCursor; the anchor is dropped.
  void CopySelection();
  // Writes the copied cells with their top left at the cursor's cell, cut at
  // the page's edges. False when nothing was copied.
  bool PasteAtCursor();

  // The header and the three strings of from become the page's.
  void SetSettings(const PageImage& from);
  // The whole page becomes from (cells and settings), as one edit.
  void ReplacePage(const PageImage& from);

  // Take back the last edit and make it again; the cursor goes back to where
  // that edit was made. False when there is nothing to take back or redo.
  bool Undo();
  bool Redo();

  // The page differs from the one opened or last saved.
  bool Modified() const;
  void MarkSaved() { saved_ = page_; }

 private:
  template <typename Change>
  void Edit(Change change);
  Cell& CellAt(int col, int row) { return page_.cells[PAGE_COLS * row + col]; }
  void EraseGlyph(int col, int row);
  void SetPixel(int x, int y, bool on);
  void SetPixels(const EditRect& pixels, bool on);

  PageImage page_;
  PageImage saved_;
  EditHistory history_;
  int pixelX_ = 0;
  int pixelY_ = 0;
  Attr pen_ = ATTR_DEFAULT;
  struct Anchor {
    int x, y;
  };
  std::optional<Anchor> anchor_;
  CellBlock copied_;
};

}  // namespace zepc
