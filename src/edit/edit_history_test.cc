/*
 * Walks recorded steps back and forward and checks that the page matches byte for byte at each
 * stop. The pages form a chain and the history is given neighbouring pairs, so undo and redo must
 * reproduce that chain in both directions. The tests hold the current page themselves and pass it
 * in, since the history keeps changes, not a page.
 */
#include "edit/edit_history.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pagefile/page_reader.h"

namespace zepc {
namespace {

bool SamePage(const PageImage& a, const PageImage& b) {
  return std::memcmp(&a, &b, sizeof(PageImage)) == 0;
}

TEST(EditHistory, UndoesAndRedoesCellsAndSettingsInOrder) {
  PageImage pages[4];
  ClearPageImage(pages[0]);
  pages[1] = pages[0];
  pages[1].cells[0] = Cell{'A', ATTR_DEFAULT};
  pages[2] = pages[1];
  // This step changes settings and no cell, so the settings half of a step is exercised by itself.
  pages[2].header.pageDisplayOrder = 2;
  pages[2].chainList.length = 3;
  pages[3] = pages[2];
  pages[3].cells[959] = Cell{'Z', 0x0217};
  EditHistory history;
  for (int i = 0; i < 3; ++i)
    history.Record(pages[i], pages[i + 1], EditPlace{i, i});

  PageImage page = pages[3];
  EditPlace place;
  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(history.Undo(page, place));
    EXPECT_TRUE(SamePage(page, pages[i])) << i;
    EXPECT_EQ(place.col, i);
  }
  EXPECT_FALSE(history.Undo(page, place));
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(history.Redo(page, place));
    EXPECT_TRUE(SamePage(page, pages[i])) << i;
  }
  EXPECT_FALSE(history.Redo(page, place));
}

TEST(EditHistory, NoStepForNoChangeAndANewEditForgetsWhatWasUndone) {
  PageImage a;
  ClearPageImage(a);
  PageImage b = a;
  b.cells[10] = Cell{'x', ATTR_DEFAULT};
  EditHistory history;
  history.Record(a, a, {});
  EXPECT_FALSE(history.CanUndo());

  history.Record(a, b, {});
  PageImage page = b;
  EditPlace place;
  ASSERT_TRUE(history.Undo(page, place));
  PageImage c = a;
  c.cells[20] = Cell{'y', ATTR_DEFAULT};
  // Recorded while the step from a to b stands undone, so that step must no longer be there to
  // redo.
  history.Record(a, c, {});
  EXPECT_FALSE(history.CanRedo());
  page = c;
  ASSERT_TRUE(history.Undo(page, place));
  EXPECT_TRUE(SamePage(page, a));
}

}  // namespace
}  // namespace zepc
