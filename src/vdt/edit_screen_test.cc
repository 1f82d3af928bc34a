/*
 * Drives a session with keys and looks for exact escape codes in the frame drawn from it. The
 * fixture gives each test a fresh session on an empty page, and the tests then check the page
 * view, the help, the mosaic cursor and the message for a small terminal.
 */
#include "vdt/edit_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "pagefile/page_reader.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

class EditScreenTest : public ::testing::Test {
 protected:
  EditScreenTest() {
    std::string error;
    PageImage page{};
    // Nothing exists at this path in the new directory, so the open succeeds with an empty page.
    EXPECT_TRUE(OpenPageFile(dir_.Path() + "/p.zep", file_, page, error));
    session_ = std::make_unique<EditSession>(file_, page);
  }
  testing::TempDir dir_;
  EditedFile file_;
  std::unique_ptr<EditSession> session_;
};

TEST_F(EditScreenTest, RowsStatusLineAndCursor) {
  session_->HandleKey(Key::Char('H'));
  session_->HandleKey(Key::Char('i'));
  const TerminalStyle style;
  const std::string frame = EditorFrame(*session_, style, 80, 30);
  // Page row 1 is the terminal's second row, after the status row.
  EXPECT_NE(frame.find("\x1b[2;1H\x1b[38;2;255;255;255m\x1b[48;2;0;0;0mHi"), std::string::npos);
  EXPECT_NE(frame.find("\x1b[26;1H\x1b[0m\x1b[7m* row 1 col 3 | text white/black"),
            std::string::npos);
  // The cursor on the cell typed next, shown last.
  EXPECT_TRUE(frame.ends_with("\x1b[2;3H\x1b[?25h"));

  session_->HandleKey(Key::Of(KeyCode::FUNCTION));  // F0 means nothing
  // F1 opens the help, which the next frame shows in place of the page.
  session_->HandleKey(Key{KeyCode::FUNCTION, 0, 1});
  const std::string help = EditorFrame(*session_, style, 80, 30);
  EXPECT_NE(help.find("Ctrl-S     save     Ctrl-Q quit"), std::string::npos);
  EXPECT_EQ(help.find("\x1b[?25h"), std::string::npos);  // no cursor over the help
}

TEST_F(EditScreenTest, MosaicModeDrawsThePixelCursorInsteadOfTheTerminalsCursor) {
  session_->HandleKey(Key::Control('G'));
  session_->HandleKey(Key::Of(KeyCode::RIGHT));  // top right block of the first cell
  // The cursor moved one pixel, not one cell: the frame still ends at column 1, with the right
  // block drawn there.
  const std::string frame = EditorFrame(*session_, TerminalStyle{}, 80, 30);
  EXPECT_TRUE(frame.ends_with("\x1b[2;1H\x1b[0m\x1b[91m\U0001FB01\x1b[0m"));
  EXPECT_EQ(frame.find("\x1b[?25h"), std::string::npos);
}

TEST_F(EditScreenTest, ATerminalTooSmallIsToldSo) {
  // Each pair is one short in one direction only, so both halves of the size check are tried.
  for (const auto& [cols, rows] : {std::pair{39, 30}, {80, 25}}) {
    const std::string frame = EditorFrame(*session_, TerminalStyle{}, cols, rows);
    EXPECT_NE(frame.find("vdt edit needs a terminal of 40 x 26\r\nat least; this one is " +
                         std::to_string(cols) + " x " + std::to_string(rows) + "."),
              std::string::npos);
  }
}

}  // namespace
}  // namespace zepc
