#include "edit/page_edit.h"

#include <gtest/gtest.h>

#include "pagefile/page_format.h"
#include "pagefile/page_reader.h"

namespace zepc {
namespace {

class PageEditTest : public ::testing::Test {
 protected:
  PageEditTest() : edit_(Blank()) {}
  static PageImage Blank() {
    PageImage page;
    ClearPageImage(page);
    return page;
  }
  Cell At(int col, int row) const { return edit_.Page().CellAt(col, row); }
  void ExpectCell(int col, int row, std::uint8_t ch, Attr a) const {
    EXPECT_EQ(At(col, row).ch, ch) << col << "," << row;
    EXPECT_EQ(Attr{At(col, row).attr}, a) << col << "," << row;
  }
  void ExpectEmpty(int col, int row) const { ExpectCell(col, row, CHAR_EMPTY, 0); }

  PageEdit edit_;
};

TEST_F(PageEditTest, TypingWritesThePenAndMovesRightThenToTheNextRow) {
  edit_.SetForeground(2);
  edit_.SetBackground(1);
  edit_.MoveTo(38, 4);
  edit_.Type('A');
  edit_.Type(0x82);  // é in code page 437
  ExpectCell(38, 4, 'A', 0x020A);
  ExpectCell(39, 4, 0x82, 0x020A);
  EXPECT_EQ(edit_.Col(), 0);
  EXPECT_EQ(edit_.Row(), 5);
  edit_.MoveTo(39, 23);
  edit_.Type('z');  // the last cell: the cursor stays
  EXPECT_EQ(edit_.Col(), 39);
  EXPECT_EQ(edit_.Row(), 23);
}

TEST_F(PageEditTest, DoubleSizeWritesItsCoveredHalvesAndErasingTakesThemAway) {
  ASSERT_TRUE(edit_.TogglePen(ATTR_DOUBLE_HEIGHT));
  ASSERT_TRUE(edit_.TogglePen(ATTR_DOUBLE_WIDTH));
  const Attr a = ATTR_DEFAULT | ATTR_SIZE;
  edit_.MoveTo(5, 3);
  edit_.Type('B');
  EXPECT_EQ(edit_.Col(), 7);  // moved by the character's width
  ExpectCell(5, 3, 'B', a);
  ExpectCell(6, 3, CHAR_COVERED, a);
  ExpectCell(5, 2, CHAR_COVERED, a);
  ExpectCell(6, 2, CHAR_COVERED, a);
  edit_.MoveTo(0, 0);
  edit_.Type('C');  // the first row has no row above for an upper half
  ExpectCell(0, 0, 'C', a);
  ExpectCell(1, 0, CHAR_COVERED, a);

  edit_.MoveTo(6, 3);
  edit_.Backspace();  // back onto 'B', which goes with its halves
  EXPECT_EQ(edit_.Col(), 5);
  for (const auto& [col, row] : {std::pair{5, 3}, {6, 3}, {5, 2}, {6, 2}})
    ExpectEmpty(col, row);
}

TEST_F(PageEditTest, PixelsMakeMosaicCellsWithThePenColours) {
  edit_.ToggleMode();
  EXPECT_TRUE(edit_.MosaicMode());
  EXPECT_FALSE(edit_.TogglePen(ATTR_DOUBLE_WIDTH));
  edit_.SetForeground(6);
  edit_.MovePixelTo(3, 5);  // cell (1, 1), right column, bottom row
  edit_.TogglePixel();
  ExpectCell(1, 1, 0x60, ATTR_MOSAIC | ATTR_STEADY | 6);
  edit_.MoveBy(-1, 0);  // one pixel left: the same cell's bottom left
  EXPECT_EQ(edit_.Col(), 1);
  edit_.TogglePixel();
  ExpectCell(1, 1, 0x70, ATTR_MOSAIC | ATTR_STEADY | 6);
  edit_.TogglePixel();
  ExpectCell(1, 1, 0x60, ATTR_MOSAIC | ATTR_STEADY | 6);

  // A pixel put on a text cell starts from no blocks.
  edit_.ToggleMode();
  edit_.MoveTo(4, 4);
  edit_.Type('x');
  edit_.ToggleMode();
  edit_.MovePixelTo(8, 12);
  edit_.TogglePixel();
  ExpectCell(4, 4, 0x21, ATTR_MOSAIC | ATTR_STEADY | 6);
}

TEST_F(PageEditTest, ModeChangeEndsSizeInverseAndUnderline) {
  edit_.TogglePen(ATTR_DOUBLE_HEIGHT);
  edit_.TogglePen(ATTR_INVERSE);
  edit_.TogglePen(ATTR_UNDERLINE);
  edit_.TogglePen(ATTR_CONCEAL);
  edit_.ToggleMode();
  EXPECT_EQ(edit_.Pen(), ATTR_DEFAULT | ATTR_MOSAIC | ATTR_CONCEAL);
}

TEST_F(PageEditTest, RectanglesFillClearCopyAndPaste) {
  // Text: spaces with the pen's background, then emptied.
  edit_.SetBackground(4);
  edit_.MoveTo(2, 2);
  edit_.SetAnchor();
  edit_.MoveTo(4, 3);
  edit_.FillSelection();
  EXPECT_FALSE(edit_.HasAnchor());
  for (int row = 2; row <= 3; ++row)
    for (int col = 2; col <= 4; ++col)
      ExpectCell(col, row, CHAR_SPACE, ATTR_DEFAULT | (4 << 3));
  ExpectEmpty(5, 3);

  // Copy the block and paste it at the right edge: cut to the page.
  edit_.MoveTo(2, 2);
  edit_.SetAnchor();
  edit_.MoveTo(4, 3);
  edit_.CopySelection();
  edit_.MoveTo(38, 23);
  ASSERT_TRUE(edit_.PasteAtCursor());
  ExpectCell(38, 23, CHAR_SPACE, ATTR_DEFAULT | (4 << 3));
  ExpectCell(39, 23, CHAR_SPACE, ATTR_DEFAULT | (4 << 3));

  // Mosaic: pixels between the anchor and the cursor.
  edit_.ToggleMode();
  edit_.MovePixelTo(0, 0);
  edit_.SetAnchor();
  edit_.MovePixelTo(2, 1);
  edit_.FillSelection();
  ExpectCell(0, 0, MosaicOfBlocks(0x0F), ATTR_BLANK | (4 << 3));
  ExpectCell(1, 0, MosaicOfBlocks(0x05), ATTR_BLANK | (4 << 3));
  edit_.MovePixelTo(1, 0);
  edit_.SetAnchor();
  edit_.MovePixelTo(2, 0);
  edit_.ClearSelection();
  ExpectCell(0, 0, MosaicOfBlocks(0x0D), ATTR_BLANK | (4 << 3));
  ExpectCell(1, 0, MosaicOfBlocks(0x04), ATTR_BLANK | (4 << 3));
}

TEST_F(PageEditTest, UndoRedoAndModified) {
  EXPECT_FALSE(edit_.Modified());
  EXPECT_FALSE(edit_.Undo());
  edit_.MoveTo(10, 10);
  edit_.Type('a');
  edit_.Type('b');
  EXPECT_TRUE(edit_.Modified());
  ASSERT_TRUE(edit_.Undo());
  ExpectEmpty(11, 10);
  EXPECT_EQ(edit_.Col(), 11);  // where 'b' was typed
  ASSERT_TRUE(edit_.Undo());
  EXPECT_FALSE(edit_.Modified());  // back to the page as opened
  ASSERT_TRUE(edit_.Redo());
  ExpectCell(10, 10, 'a', ATTR_DEFAULT);
  edit_.MarkSaved();
  EXPECT_FALSE(edit_.Modified());

  PageImage settings = edit_.Page();
  settings.header.pageDisplayOrder = 3;
  settings.prefixLiteral.length = 1;
  settings.prefixLiteral.chars[0] = '#';
  edit_.SetSettings(settings);
  EXPECT_TRUE(edit_.Modified());
  ASSERT_TRUE(edit_.Undo());
  EXPECT_EQ(edit_.Page().header.pageDisplayOrder, 0);
  EXPECT_EQ(edit_.Page().prefixLiteral.length, 0);
  EXPECT_FALSE(edit_.Modified());
}

}  // namespace
}  // namespace zepc
