#include "vdt/edit_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagefile/page_reader.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

// A session on a new page in a directory of its own, driven by keys.
class EditSessionTest : public ::testing::Test {
 protected:
  EditSessionTest() {
    std::string error;
    PageImage page{};
    EXPECT_TRUE(OpenPageFile(dir_.Path() + "/p.zep", file_, page, error)) << error;
    session_ = std::make_unique<EditSession>(file_, page);
  }
  SessionStep Press(const Key& key) { return session_->HandleKey(key); }
  void Type(const std::u32string& text) {
    for (const char32_t c : text)
      Press(Key::Char(c));
  }
  const Cell& At(int col, int row) const { return session_->Edit().Page().CellAt(col, row); }

  testing::TempDir dir_;
  EditedFile file_;
  std::unique_ptr<EditSession> session_;
};

TEST_F(EditSessionTest, ColourKeysTypingAndUndo) {
  Press(Key::Control('F'));
  EXPECT_NE(session_->StatusLine().find("foreground: 0 black 1 red"), std::string::npos);
  Press(Key::Char('1'));  // the Minitel's red
  Press(Key::Control('B'));
  Press(Key::Char('4'));  // blue
  EXPECT_NE(session_->StatusLine().find("text red/blue"), std::string::npos);
  Type(U"Été");
  EXPECT_EQ(At(0, 0).ch, 0x90);  // É in code page 437
  EXPECT_EQ(Attr{At(0, 0).attr}, ATTR_STEADY | 2 | (1 << 3));
  EXPECT_EQ(At(1, 0).ch, 't');
  EXPECT_EQ(At(2, 0).ch, 0x82);
  EXPECT_NE(session_->StatusLine().find("row 1 col 4"), std::string::npos);

  Press(Key::Control('Z'));
  Press(Key::Control('Z'));
  EXPECT_EQ(At(1, 0).ch, CHAR_EMPTY);
  EXPECT_EQ(At(0, 0).ch, 0x90);
  Press(Key::Control('Y'));
  EXPECT_EQ(At(1, 0).ch, 't');

  // A character a page cannot hold is refused and said so.
  Press(Key::Char(U'€'));
  EXPECT_NE(session_->Message().find("cannot hold"), std::string::npos);
  // A colour key followed by anything but 0 to 7 changes nothing.
  Press(Key::Control('F'));
  Press(Key::Char('9'));
  EXPECT_NE(session_->StatusLine().find("text red/blue"), std::string::npos);
}

TEST_F(EditSessionTest, AttributeKeysShowInTheStatusLine) {
  for (const char letter : {'T', 'W', 'K', 'R', 'U', 'E'})
    Press(Key::Control(letter));
  EXPECT_NE(
      session_->StatusLine().find("| text white/black tall wide conceal inverse underline flash |"),
      std::string::npos);
  Type(U"A");
  EXPECT_EQ(Attr{At(0, 0).attr}, ATTR_SIZE | ATTR_CONCEAL | ATTR_INVERSE | ATTR_UNDERLINE | 7);
  Press(Key::Control('G'));  // mosaic: size, inverse and underline end
  EXPECT_NE(session_->StatusLine().find("| mosaic white/black conceal flash |"), std::string::npos);
  Press(Key::Control('T'));
  EXPECT_EQ(session_->Message(), "mosaic characters have no size");
  Press(Key::Control('U'));
  EXPECT_NE(session_->StatusLine().find("conceal separated flash"), std::string::npos);
}

TEST_F(EditSessionTest, MovesStopAtThePageEdges) {
  const struct {
    KeyCode code;
    int col, row;  // where the cursor ends, from column 5 of row 3
  } cases[] = {
      {KeyCode::UP, 5, 2},      {KeyCode::DOWN, 5, 4},       {KeyCode::LEFT, 4, 3},
      {KeyCode::RIGHT, 6, 3},   {KeyCode::HOME, 0, 3},       {KeyCode::END, 39, 3},
      {KeyCode::PAGE_UP, 5, 0}, {KeyCode::PAGE_DOWN, 5, 23}, {KeyCode::ENTER, 0, 4},
  };
  for (const auto& c : cases) {
    Press(Key{KeyCode::MOUSE, 0, 0, 5, 4, 0});  // page row 3
    Press(Key::Of(c.code));
    EXPECT_EQ(session_->Edit().Col(), c.col) << static_cast<int>(c.code);
    EXPECT_EQ(session_->Edit().Row(), c.row) << static_cast<int>(c.code);
  }
  Press(Key::Of(KeyCode::PAGE_UP));
  Press(Key::Of(KeyCode::UP));
  Press(Key::Of(KeyCode::HOME));
  Press(Key::Of(KeyCode::LEFT));
  EXPECT_NE(session_->StatusLine().find("row 1 col 1 |"), std::string::npos);
}

TEST_F(EditSessionTest, MosaicModeSpaceSetsPixelsAndTheMouseToo) {
  Press(Key::Control('G'));
  Press(Key::Of(KeyCode::RIGHT));  // pixel 2 of row 1: the first cell's right column
  Press(Key::Char(' '));
  EXPECT_EQ(At(0, 0).ch, 0x22);
  EXPECT_NE(session_->StatusLine().find("row 1 col 1 px 2,1 set | mosaic"), std::string::npos);
  // A click on terminal row 3 (page row 2), column 5: the same place in
  // that cell.
  Press(Key{KeyCode::MOUSE, 0, 0, 5, 3, 0});
  EXPECT_EQ(At(5, 2).ch, 0x22);
  EXPECT_EQ(session_->Edit().Col(), 5);
  // A terminal that tells pixels names the block: here the bottom left one.
  Key click{KeyCode::MOUSE, 0, 0, 5, 3, 0};
  click.blockX = 0;
  click.blockY = 2;
  Press(click);
  EXPECT_EQ(At(5, 2).ch, 0x22 | 0x10);
  EXPECT_EQ(session_->Edit().PixelY(), 2 * 3 + 2);
  Press(Key::Char('?'));
  EXPECT_EQ(session_->View(), EditView::HELP);
  Press(Key::Char('x'));
  EXPECT_EQ(session_->View(), EditView::PAGE);
}

TEST_F(EditSessionTest, QuitAsksOnlyWithUnsavedChanges) {
  EXPECT_EQ(Press(Key::Control('Q')), SessionStep::QUIT);
  Type(U"a");
  EXPECT_EQ(Press(Key::Control('Q')), SessionStep::GO_ON);
  EXPECT_EQ(session_->View(), EditView::ASK_QUIT);
  EXPECT_EQ(Press(Key::Of(KeyCode::ESCAPE)), SessionStep::GO_ON);
  EXPECT_EQ(session_->View(), EditView::PAGE);
  Press(Key::Control('Q'));
  EXPECT_EQ(Press(Key::Char('n')), SessionStep::GO_ON);
  Press(Key::Control('S'));
  EXPECT_EQ(session_->Message(), "saved " + dir_.Path() + "/p.zep");
  EXPECT_EQ(Press(Key::Control('Q')), SessionStep::QUIT);

  Type(U"b");
  Press(Key::Control('Q'));
  EXPECT_EQ(Press(Key::Char('y')), SessionStep::QUIT);
}

TEST_F(EditSessionTest, AFileChangedOnDiskIsWrittenOverOnlyAtASecondSave) {
  Type(U"a");
  const std::string path = dir_.WriteFile("p.zep", "another program's page");
  Press(Key::Control('S'));
  EXPECT_EQ(session_->Message(),
            path + " changed on disk since it was opened: Ctrl-S again writes over it");
  EXPECT_EQ(testing::ReadText(path), "another program's page");
  Press(Key::Of(KeyCode::LEFT));  // another key: the question is dropped
  Press(Key::Control('S'));
  EXPECT_EQ(testing::ReadText(path), "another program's page");
  Press(Key::Control('S'));
  EXPECT_EQ(session_->Message(), "saved " + path);
  EXPECT_NE(testing::ReadText(path), "another program's page");
  Press(Key::Control('S'));  // now the file is the one saved
  EXPECT_EQ(session_->Message(), "saved " + path);
}

TEST_F(EditSessionTest, SettingsPanelChangesThePageAsOneUndoStep) {
  Press(Key::Control('O'));
  ASSERT_EQ(session_->View(), EditView::SETTINGS);
  Press(Key::Of(KeyCode::RIGHT));  // display order: bottom-up
  for (int i = 0; i < 11; ++i)     // down to the end attributes
    Press(Key::Of(KeyCode::DOWN));
  Press(Key::Of(KeyCode::ENTER));
  Press(Key::Of(KeyCode::BACKSPACE));
  Type(U"x");  // not a hexadecimal digit: Enter keeps the line open
  Press(Key::Of(KeyCode::ENTER));
  Press(Key::Of(KeyCode::BACKSPACE));
  Press(Key::Of(KeyCode::BACKSPACE));
  Type(U"14");  // 0214: red, steady
  Press(Key::Of(KeyCode::ENTER));
  for (int i = 0; i < 4; ++i)  // down to the codes before the page
    Press(Key::Of(KeyCode::DOWN));
  Press(Key::Of(KeyCode::ENTER));
  Type(U"#12'x");
  Press(Key::Of(KeyCode::ENTER));
  const std::vector<std::string> lines = session_->Panel().Lines();
  EXPECT_EQ(lines[1], "  display order: bottom-up");
  EXPECT_EQ(lines[16], "> codes before the page: #12'x");
  EXPECT_NE(lines.back().find("not a code literal from position"), std::string::npos);
  Press(Key::Of(KeyCode::ESCAPE));
  EXPECT_EQ(session_->View(), EditView::PAGE);
  const PageImage& page = session_->Edit().Page();
  EXPECT_EQ(page.header.pageDisplayOrder, 1);
  EXPECT_EQ(page.header.endAttr, 0x0214);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(page.prefixLiteral.chars),
                        page.prefixLiteral.length),
            "#12'x");
  Press(Key::Control('Z'));
  EXPECT_EQ(session_->Edit().Page().header.pageDisplayOrder, 0);
  EXPECT_EQ(session_->Edit().Page().prefixLiteral.length, 0);
}

TEST_F(EditSessionTest, PreviewMarksWhatTheEncoderCannotDrawAsEdited) {
  // A background behind text at column 0 needs a delimiter to its left,
  // where there is no room: the stream draws it on black.
  Press(Key::Control('B'));
  Press(Key::Char('4'));
  Type(U"AB");
  Press(Key::Control('P'));
  ASSERT_EQ(session_->View(), EditView::PREVIEW);
  const PagePreview& preview = session_->Preview();
  EXPECT_TRUE(preview.marks.differs[1][0]);
  EXPECT_GT(preview.marks.count, 0);
  EXPECT_NE(session_->Message().find("cells differ from the page"), std::string::npos);
  Press(Key::Char('x'));
  EXPECT_EQ(session_->View(), EditView::PAGE);
  EXPECT_EQ(At(2, 0).ch, CHAR_EMPTY);  // the key that left the preview typed nothing
}

TEST_F(EditSessionTest, RecoveryIsOfferedAndTakenAsOneEdit) {
  PageImage recovered{};
  ClearPageImage(recovered);
  recovered.cells[0] = Cell{'R', ATTR_DEFAULT};
  session_->OfferRecovery(recovered);
  EXPECT_EQ(session_->View(), EditView::ASK_RECOVER);
  EXPECT_NE(session_->StatusLine().find("p.zep.recover holds unsaved work"), std::string::npos);
  Press(Key::Char('k'));  // neither y nor n: still asked
  EXPECT_EQ(session_->View(), EditView::ASK_RECOVER);
  Press(Key::Char('y'));
  EXPECT_EQ(At(0, 0).ch, 'R');
  EXPECT_TRUE(session_->Edit().Modified());
  EXPECT_TRUE(session_->Recovered());
  Press(Key::Control('Z'));
  EXPECT_EQ(At(0, 0).ch, CHAR_EMPTY);
}

}  // namespace
}  // namespace zepc
