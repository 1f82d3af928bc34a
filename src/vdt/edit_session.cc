/*
 * Turns decoded keys into changes of the page, of the view or of the status line. HandleKey looks
 * at view_ first: questions, help, settings and preview use the key themselves, and only the page
 * view passes it to PageKey, where a pending colour question comes before moves, typing and Ctrl
 * letters. Edits go through edit_, which also keeps the cursor, the pen and the undo steps. What
 * Say leaves in message_ is shown by StatusLine until a later key replaces it. The session ends
 * for the caller only when HandleKey returns QUIT.
 */
#include "vdt/edit_session.h"

#include "platform/cp437.h"
#include "platform/utf8_text.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

// By colour rank, the grey-level order the cells store.
const char* const COLOUR_NAMES[8] = {"black", "blue", "red",    "magenta",
                                     "green", "cyan", "yellow", "white"};

// In the order of the digits the author types, which is not the rank order of COLOUR_NAMES: red is
// 1 here and rank 2 there.
const char* const COLOUR_CHOICES = "0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white";

// The Ctrl keys that flip one attribute of the pen.
struct PenKey {
  char letter;
  Attr bit;
};
// ControlKey searches this table before its own switch, so a letter added here hides a case with
// the same letter there.
constexpr PenKey PEN_KEYS[] = {
    {'T', ATTR_DOUBLE_HEIGHT}, {'W', ATTR_DOUBLE_WIDTH},
    {'E', ATTR_STEADY},  // flashing is the steady bit cleared
    {'K', ATTR_CONCEAL},       {'R', ATTR_INVERSE},
    {'U', ATTR_UNDERLINE},
};

// The keys that move the cursor; false for any other.
bool MoveKey(PageEdit& e, KeyCode code) {
  switch (code) {
    case KeyCode::UP:
      e.MoveBy(0, -1);
      return true;
    case KeyCode::DOWN:
      e.MoveBy(0, 1);
      return true;
    case KeyCode::LEFT:
      e.MoveBy(-1, 0);
      return true;
    case KeyCode::RIGHT:
      e.MoveBy(1, 0);
      return true;
    case KeyCode::HOME:
      // Only the column changes; the pixel row is kept, so in mosaic mode the cursor does not jump
      // to another block row of the cell.
      e.MovePixelTo(0, e.PixelY());
      return true;
    case KeyCode::END:
      // In text mode the target is the left pixel of the last cell: with 40 columns of two blocks,
      // 2 * 39 = 78. In mosaic mode it is the last pixel itself.
      e.MovePixelTo(e.MosaicMode() ? MOSAIC_PIXEL_COLS - 1 : BLOCKS_ACROSS * (PAGE_COLS - 1),
                    e.PixelY());
      return true;
    case KeyCode::PAGE_UP:
      e.MoveTo(e.Col(), 0);
      return true;
    case KeyCode::PAGE_DOWN:
      e.MoveTo(e.Col(), PAGE_ROWS - 1);
      return true;
    case KeyCode::ENTER:
      e.MoveTo(0, e.Row() + 1);
      return true;
    default:
      return false;
  }
}

}  // namespace

const std::vector<std::string>& EditSession::HelpLines() {
  // These are 25 lines, as many as the screen has rows for the help; a further line would not be
  // drawn.
  static const std::vector<std::string> LINES = {
      "vdt edit keys (any key goes back)",
      "Arrows     move (a pixel in mosaic mode)",
      "Home End   first, last column",
      "PgUp PgDn  first, last row",
      "Ctrl-F n   foreground colour n (0-7)",
      "Ctrl-B n   background colour n (0-7)",
      "  0 black 1 red 2 green 3 yellow",
      "  4 blue 5 magenta 6 cyan 7 white",
      "Ctrl-T     double height",
      "Ctrl-W     double width (both: size)",
      "Ctrl-E     flashing   Ctrl-K conceal",
      "Ctrl-R     inverse",
      "Ctrl-U     underline (mosaic: separated)",
      "Ctrl-G     text or mosaic",
      "Space      mosaic: set or clear a pixel",
      "Ctrl-A     mark a corner of a rectangle",
      "F5 F6      fill, clear the rectangle",
      "Ctrl-C Ctrl-X Ctrl-V  copy, cut, paste",
      "Bksp Del   erase    Enter  next row",
      "Ctrl-Z Ctrl-Y  undo, redo",
      "Ctrl-O     page settings",
      "Ctrl-P     the page as zepc draws it",
      "Ctrl-S     save     Ctrl-Q quit",
      "F1, ? in mosaic mode: this help",
      "Mouse      move; mosaic: set a pixel",
  };
  return LINES;
}

EditSession::EditSession(const EditedFile& file, const PageImage& page)
    : file_(file),
      edit_(std::make_unique<PageEdit>(page)),
      preview_(std::make_unique<PagePreview>()),
      backdrop_(std::make_unique<ScreenGrid>()) {
  ClearGrid(backdrop_.get());
}

void EditSession::OfferRecovery(const PageImage& recovered) {
  // Kept as a copy of its own until the answer comes with a later key.
  recovered_page_ = std::make_unique<PageImage>(recovered);
  view_ = EditView::ASK_RECOVER;
}

SessionStep EditSession::HandleKey(const Key& key) {
  // Dropped before any view sees it: a mouse release decodes as UNKNOWN, and would otherwise close
  // the help or the preview.
  if (key.code == KeyCode::UNKNOWN) return SessionStep::GO_ON;
  // Worked out once for both questions. Escape counts as no, and a key that is neither leaves the
  // question standing.
  const bool yes = key.code == KeyCode::CHAR && (key.ch == 'y' || key.ch == 'Y');
  const bool no = (key.code == KeyCode::CHAR && (key.ch == 'n' || key.ch == 'N')) ||
                  key.code == KeyCode::ESCAPE;
  switch (view_) {
    case EditView::ASK_QUIT:
      if (yes) return SessionStep::QUIT;
      if (no) {
        view_ = EditView::PAGE;
        Say("");
      }
      return SessionStep::GO_ON;
    case EditView::ASK_RECOVER:
      if (yes) {
        // The page as opened stays the saved one: the recovered work is
        // unsaved until the author saves it, and one undo takes it back.
        edit_->ReplacePage(*recovered_page_);
        // Lets the next successful save remove the recover file, whose work is then in the page
        // file. After a no this stays unset, and saving leaves the recover file alone.
        recovered_ = true;
        Say("recovered the unsaved work: Ctrl-S saves it, Ctrl-Z takes it back");
      } else if (no) {
        Say("the recover file is left as it is");
      } else {
        return SessionStep::GO_ON;
      }
      view_ = EditView::PAGE;
      return SessionStep::GO_ON;
    case EditView::HELP:
      view_ = EditView::PAGE;
      return SessionStep::GO_ON;
    case EditView::PREVIEW:
      view_ = EditView::PAGE;
      Say("");
      return SessionStep::GO_ON;
    case EditView::SETTINGS:
      // The panel keeps the settings to itself while it is open; the page gets them in one step
      // when it closes.
      if (panel_.HandleKey(key) == PanelStep::CLOSE) {
        edit_->SetSettings(panel_.Settings());
        view_ = EditView::PAGE;
      }
      return SessionStep::GO_ON;
    case EditView::PAGE:
      break;
  }
  return PageKey(key);
}

void EditSession::AnswerColour(const Key& key) {
  const Colour asked = asking_;
  // Cleared before the key is examined, so any key ends the question. One that is not a digit from
  // 0 to 7 only cancels it: Ctrl-S pressed here does not save.
  asking_ = Colour::NONE;
  Say("");
  if (key.code != KeyCode::CHAR || key.ch < '0' || key.ch > '7') return;
  // The Minitel's colour numbers, stored as ranks.
  const int rank = RANK_OF_COLOUR_CODE[key.ch - '0'];
  if (asked == Colour::FOREGROUND)
    edit_->SetForeground(rank);
  else
    edit_->SetBackground(rank);
}

SessionStep EditSession::PageKey(const Key& key) {
  // Must come first, or the digit that answers Ctrl-F or Ctrl-B would be typed into the page.
  if (asking_ != Colour::NONE) {
    AnswerColour(key);
    return SessionStep::GO_ON;
  }
  // Cleared before the key acts, so that a message from this key stays until the next one.
  Say("");
  // The leave to overwrite holds only for a Ctrl-S that follows directly; after a move or a typed
  // character the disk is checked again.
  if (!(key.code == KeyCode::CONTROL && key.ch == 'S')) overwriteAsked_ = false;
  PageEdit& e = *edit_;
  if (MoveKey(e, key.code)) return SessionStep::GO_ON;
  SessionStep step = SessionStep::GO_ON;
  switch (key.code) {
    case KeyCode::CHAR:
      TypeChar(key.ch);
      break;
    case KeyCode::CONTROL:
      // The step goes in by reference because Ctrl-Q alone may change it; other letters leave it
      // at GO_ON.
      ControlKey(static_cast<char>(key.ch), step);
      break;
    case KeyCode::BACKSPACE:
      e.Backspace();
      break;
    case KeyCode::DELETE:
      e.Delete();
      break;
    case KeyCode::ESCAPE:
      e.DropAnchor();
      break;
    case KeyCode::FUNCTION:
      if (key.number == 1) view_ = EditView::HELP;
      if (key.number == 5) e.FillSelection();
      if (key.number == 6) e.ClearSelection();
      break;
    case KeyCode::MOUSE:
      Mouse(key);
      break;
    default:
      break;
  }
  return step;
}

void EditSession::ControlKey(char letter, SessionStep& step) {
  PageEdit& e = *edit_;
  for (const PenKey& pen : PEN_KEYS)
    if (pen.letter == letter) {
      // TogglePen refuses a size for mosaic characters, and the message says why nothing changed.
      if (!e.TogglePen(pen.bit)) Say("mosaic characters have no size");
      return;
    }
  switch (letter) {
    case 'S':
      return Save();
    case 'Q':
      step = Quit();
      return;
    case 'Z':
      if (!e.Undo()) Say("nothing to undo");
      return;
    case 'Y':
      if (!e.Redo()) Say("nothing to redo");
      return;
    case 'F':
      // Only notes which colour is meant; the next key reaches AnswerColour through PageKey.
      asking_ = Colour::FOREGROUND;
      return Say(std::string("foreground: ") + COLOUR_CHOICES);
    case 'B':
      asking_ = Colour::BACKGROUND;
      return Say(std::string("background: ") + COLOUR_CHOICES);
    case 'G':
      e.ToggleMode();
      return;
    case 'A':
      if (e.HasAnchor())
        e.DropAnchor();
      else
        e.SetAnchor();
      return;
    case 'C':
      return e.CopySelection();
    case 'X':
      // Copied first, since clearing would leave only empty cells to copy.
      e.CopySelection();
      return e.ClearSelection();
    case 'V':
      if (!e.PasteAtCursor()) Say("nothing copied yet");
      return;
    case 'O':
      // The panel is filled from the current page at each opening, so it also follows an undo made
      // since it was last open.
      panel_.Open(e.Page());
      view_ = EditView::SETTINGS;
      return;
    case 'P':
      // Set before the preview is made: when the page does not compile, the view still changes,
      // the error is shown, and any key goes back.
      view_ = EditView::PREVIEW;
      if (!PreviewPage(file_.path, e.Page(), *preview_))
        return Say("the page does not compile: " + preview_->error);
      return Say("as zepc draws it: " + std::to_string(preview_->marks.count) +
                 " cells differ from the page (marked); any key goes back");
    default:
      return;
  }
}

void EditSession::TypeChar(char32_t c) {
  PageEdit& e = *edit_;
  if (e.MosaicMode()) {
    // In mosaic mode no character is typed, which leaves ? free to open the help; in text mode it
    // is an ordinary character and F1 does that.
    if (c == ' ')
      e.TogglePixel();
    else if (c == '?')
      view_ = EditView::HELP;
    else
      Say("mosaic mode: Space sets a pixel, Ctrl-G goes back to text");
    return;
  }
  std::string utf8;
  AppendUtf8(utf8, c);
  const std::string cp437 = Utf8ToCp437(utf8);
  // Accepts a character only if it becomes exactly one byte. The marker for a missing character is
  // refused unless ? itself was typed, and CHAR_COVERED is refused because a cell holding it
  // counts as covered, not as text.
  if (cp437.size() != 1 || (cp437[0] == CP437_MISSING && c != U'?') ||
      static_cast<std::uint8_t>(cp437[0]) == CHAR_COVERED) {
    Say("a page cannot hold that character");
    return;
  }
  e.Type(static_cast<std::uint8_t>(cp437[0]));
}

void EditSession::Mouse(const Key& key) {
  PageEdit& e = *edit_;
  // Terminal row 0 is the status row; the page's rows follow.
  const int row = key.row - 1;
  // A click on the status row gives row -1 and is ignored, as are clicks below the page or to the
  // right of it.
  if (key.col < 0 || key.col >= PAGE_COLS || row < 0 || row >= PAGE_ROWS) return;
  if (!e.MosaicMode()) return e.MoveTo(key.col, row);
  // The pixel clicked when the terminal tells it; otherwise the one the
  // cursor points at inside its own cell.
  const int x = key.blockX >= 0 ? key.blockX : e.PixelX() % BLOCKS_ACROSS;
  const int y = key.blockY >= 0 ? key.blockY : e.PixelY() % BLOCKS_DOWN;
  // A click in column 10, terminal row 5, with block 1,2 has page row 4 and gives pixel 2 * 10 + 1
  // = 21 across and 3 * 4 + 2 = 14 down.
  e.MovePixelTo(BLOCKS_ACROSS * key.col + x, BLOCKS_DOWN * row + y);
  // The cursor has to be on the pixel before this, as the toggle works at the cursor. A click on a
  // set pixel clears it.
  e.TogglePixel();
}

void EditSession::Save() {
  // Another program's changes are written over only at a second Ctrl-S.
  const bool again = overwriteAsked_;
  // Used up at once: if the write fails below, the next Ctrl-S compares with the disk again.
  overwriteAsked_ = false;
  if (!again && ChangedOnDisk(file_)) {
    overwriteAsked_ = true;
    return Say(file_.path + " changed on disk since it was opened: Ctrl-S again writes over it");
  }
  std::string error;
  // On failure the page still counts as modified and the recover file stays, so the work is not
  // lost by quitting without a question.
  if (!SavePageFile(file_, edit_->Page(), error)) return Say(error);
  edit_->MarkSaved();
  // Only after the page file is written, so that at every moment at least one of the two files
  // holds the recovered work.
  if (recovered_) RemoveRecoverFile(file_.path);
  recovered_ = false;
  Say("saved " + file_.path);
}

SessionStep EditSession::Quit() {
  // Without changes there is nothing to ask. Otherwise the view turns to ASK_QUIT, and HandleKey
  // returns QUIT only after a yes.
  if (!edit_->Modified()) return SessionStep::QUIT;
  view_ = EditView::ASK_QUIT;
  Say("quit without saving? y/n");
  return SessionStep::GO_ON;
}

std::string EditSession::PenText() const {
  const Attr pen = edit_->Pen();
  std::string text = edit_->MosaicMode() ? "mosaic " : "text ";
  text += std::string(COLOUR_NAMES[FgRank(pen)]) + "/" + COLOUR_NAMES[BgRank(pen)];
  const struct {
    Attr bit;
    const char* name;
  } FLAGS[] = {{ATTR_DOUBLE_HEIGHT, " tall"},
               {ATTR_DOUBLE_WIDTH, " wide"},
               {ATTR_CONCEAL, " conceal"},
               {ATTR_INVERSE, " inverse"},
               {ATTR_UNDERLINE, edit_->MosaicMode() ? " separated" : " underline"}};
  for (const auto& f : FLAGS)
    if (pen & f.bit) text += f.name;
  // Flashing is the absence of a bit, so it cannot be a row of the table above, which names bits
  // that are set.
  if ((pen & ATTR_STEADY) == 0) text += " flash";
  return text;
}

std::string EditSession::StatusLine() const {
  const PageEdit& e = *edit_;
  // A question or a message comes first, where a narrow terminal still shows
  // it; it goes at the next key.
  std::string line;
  // The recover question is built from the view and not from message_, so it stays in the line as
  // long as it is unanswered.
  if (view_ == EditView::ASK_RECOVER)
    line = RecoverPath(file_.path) + " holds unsaved work: recover it? y/n | ";
  else if (!message_.empty())
    line = message_ + " | ";
  // Unsaved changes are marked at the start, where a narrow terminal shows it.
  if (e.Modified()) line += "* ";
  line += "row " + std::to_string(e.Row() + 1) + " col " + std::to_string(e.Col() + 1);
  if (e.MosaicMode()) {
    const Cell& cell = e.Page().CellAt(e.Col(), e.Row());
    // The attribute is tested first because only a mosaic cell's character is a pattern of blocks;
    // a letter read that way would show pixels that are not there.
    const bool set = IsMosaic(cell.attr) && cell.ch != CHAR_COVERED &&
                     (BlocksOfMosaic(cell.ch) &
                      BlockBit(e.PixelX() % BLOCKS_ACROSS, e.PixelY() % BLOCKS_DOWN)) != 0;
    line += " px " + std::to_string(e.PixelX() + 1) + "," + std::to_string(e.PixelY() + 1) +
            (set ? " set" : " clear");
  }
  line += " | " + PenText() + " | ";
  if (!cost.compiled)
    line += "no stream: " + cost.error;
  else
    line += CostText(cost.bytes);
  if (cost.optimised)
    line += ", opt " + CostText(cost.optimisedBytes);
  else if (cost.optimising)
    line += ", opt ...";
  if (cost.drawnOtherwise > 0)
    line += " | " + std::to_string(cost.drawnOtherwise) + " drawn otherwise (Ctrl-P)";
  if (e.HasAnchor()) line += " | rect";
  return line;
}

}  // namespace zepc
