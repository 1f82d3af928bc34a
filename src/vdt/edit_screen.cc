/*
 * Builds one string of escape codes that redraws the whole terminal from the state of an
 * EditSession, which it only reads. EditorFrame hides the cursor, draws the help or the screen
 * rows, lays the settings panel over them, then adds the status line and, in the page view alone,
 * a cursor. The order matters, since later text overwrites earlier text in the same place. The
 * drawing helpers append to the same string and position themselves with MoveTo, so none depends
 * on where the one before stopped.
 */
#include "vdt/edit_screen.h"

#include <string_view>
#include <vector>

#include "edit/mosaic_blocks.h"
#include "platform/utf8_text.h"
#include "render/cell_look.h"

namespace zepc {
namespace {

constexpr std::string_view PLAIN = "\x1b[0m";
constexpr std::string_view INVERSE = "\x1b[7m";
constexpr std::string_view TO_LINE_END = "\x1b[K";
constexpr std::string_view TO_SCREEN_END = "\x1b[J";
constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";
// The colour of the pixel cursor: bright red, which no Minitel colour is.
constexpr std::string_view PIXEL_CURSOR = "\x1b[91m";
// The settings panel starts on this terminal row (counted from 0).
constexpr int PANEL_TOP = 2;

// Rows and columns are counted from 0 here and from 1 by the terminal: MoveTo(25, 0) gives ESC
// [26;1H.
std::string MoveTo(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// Each line must end in a newline; text after the last one is not returned.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// A line of plain text cut or padded to width characters.
std::string Fitted(std::string_view text, int width) {
  // Counted in characters, not bytes: "é" is two bytes but one column, and padding by size() would
  // leave the line one short.
  std::string line(Utf8Prefix(text, static_cast<std::size_t>(width)));
  const std::size_t length = Utf8Length(line);
  if (length < static_cast<std::size_t>(width)) line.append(width - length, ' ');
  return line;
}

// Cells drawn again in the terminal's inverse colours: the preview's cells
// drawn otherwise than edited, the rectangle being marked.
void AppendMarks(std::string& out, const ScreenGrid& grid, bool showConcealed,
                 const bool (&marked)[GRID_ROWS][GRID_COLS], const TerminalStyle& style) {
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col) {
      if (!marked[row][col]) continue;
      // A concealed cell that is not being shown is marked as an inverse blank, so the mark does
      // not give away its character.
      const CellLook look = LookOfCell(grid.At(col, row), showConcealed);
      out += MoveTo(row, col);
      out += PLAIN;
      out += INVERSE;
      if (look.hidden)
        out += ' ';
      else if (style.utf8)
        AppendUtf8(out, look.mosaic ? TerminalCharOfMosaic(look.ch) : TerminalCharOfText(look.ch));
      else
        out += look.mosaic ? AsciiCharOfMosaic(look.ch) : AsciiCharOfText(look.ch);
      out += PLAIN;
    }
}

void AppendLines(std::string& out, const std::string& text) {
  // Colours are reset before the rest of the line is erased, because many terminals erase in the
  // current background and would stretch the last cell's colour to the edge.
  const std::vector<std::string> lines = SplitLines(text);
  for (std::size_t row = 0; row < lines.size(); ++row)
    out += MoveTo(static_cast<int>(row), 0) + lines[row] + std::string(PLAIN) +
           std::string(TO_LINE_END);
}

void AppendScreenRows(std::string& out, const EditSession& session, const TerminalStyle& style) {
  RenderOptions options;
  if (session.View() == EditView::PREVIEW) {
    // As the Minitel shows it: masked until the stream unmasks it.
    const PagePreview& preview = session.Preview();
    AppendLines(out, TerminalText(preview.grid, preview.display, options, style));
    AppendMarks(out, preview.grid, !preview.display.masked, preview.marks.differs, style);
    return;
  }
  // The author sees every cell, concealed ones too.
  ScreenGrid grid;
  EditorGrid(session.Edit().Page(), session.Backdrop(), grid);
  options.reveal = true;
  AppendLines(out, TerminalText(grid, DisplayState{}, options, style));
  const PageEdit& e = session.Edit();
  if (!e.HasAnchor()) return;
  // Marks are in grid rows, where row 0 is the status row, and the selection is in page rows:
  // selected rows 0 to 1 mark grid rows 1 to 2.
  bool marked[GRID_ROWS][GRID_COLS] = {};
  const EditRect r = e.SelectedCells();
  for (int row = r.firstRow; row <= r.lastRow; ++row)
    for (int col = r.firstCol; col <= r.lastCol; ++col)
      marked[row + 1][col] = true;
  AppendMarks(out, grid, true, marked, style);
}

void AppendHelp(std::string& out, int cols) {
  const std::vector<std::string>& lines = EditSession::HelpLines();
  // Goes through all the grid rows, also those past the last help line, so that nothing of the
  // page stays visible under the help.
  for (int row = 0; row < GRID_ROWS; ++row) {
    out += MoveTo(row, 0);
    out += PLAIN;
    if (row < static_cast<int>(lines.size())) out += Utf8Prefix(lines[row], cols);
    out += TO_LINE_END;
  }
}

void AppendPanel(std::string& out, const SettingsPanel& panel, int cols) {
  const std::vector<std::string> lines = panel.Lines();
  // The panel is as wide as its longest line plus a space on each side, at most the terminal: a
  // longest line of 20 characters gives 22 columns.
  std::size_t width = 0;
  for (const std::string& line : lines)
    width = std::max(width, Utf8Length(line) + 2);
  width = std::min(width, static_cast<std::size_t>(cols));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += MoveTo(PANEL_TOP + static_cast<int>(i), 0);
    out += PLAIN;
    out += INVERSE;
    out += Fitted(" " + lines[i], static_cast<int>(width));
    out += PLAIN;
  }
}

}  // namespace

std::string EditorFrame(const EditSession& session, const TerminalStyle& style, int cols,
                        int rows) {
  std::string out(HIDE_CURSOR);
  // Either side being too small is enough: 39 x 30 and 80 x 25 both get the message instead of a
  // frame.
  if (cols < EDIT_MIN_COLS || rows < EDIT_MIN_ROWS) {
    out += MoveTo(0, 0) + std::string(PLAIN) + "\x1b[2J";
    // Short lines, for a terminal of any width.
    out += "vdt edit needs a terminal of " + std::to_string(EDIT_MIN_COLS) + " x " +
           std::to_string(EDIT_MIN_ROWS) + "\r\nat least; this one is " + std::to_string(cols) +
           " x " + std::to_string(rows) + ".\r\nMake it larger, or Ctrl-Q quits.";
    return out;
  }
  if (session.View() == EditView::HELP)
    AppendHelp(out, cols);
  else
    AppendScreenRows(out, session, style);
  if (session.View() == EditView::SETTINGS) AppendPanel(out, session.Panel(), cols);
  out += MoveTo(GRID_ROWS, 0);
  out += PLAIN;
  out += INVERSE;
  out += Fitted(session.StatusLine(), cols);
  out += PLAIN;
  out += TO_SCREEN_END;
  // The other views return here with the cursor still hidden by the first code of the frame.
  if (session.View() != EditView::PAGE) return out;
  const PageEdit& e = session.Edit();
  // One row down for the status row: page row 0, column 2 becomes ESC [2;3H.
  out += MoveTo(e.Row() + 1, e.Col());
  if (!e.MosaicMode()) return out + std::string(SHOW_CURSOR);
  // The pixel cursor: that one block alone, in a colour of its own, over
  // its cell; the terminal's cursor would hide it.
  const std::uint8_t block =
      MosaicOfBlocks(BlockBit(e.PixelX() % BLOCKS_ACROSS, e.PixelY() % BLOCKS_DOWN));
  // The remainders pick the block inside the cell: with two blocks across, pixel column 5 is the
  // right block of cell column 2.
  out += PLAIN;
  out += PIXEL_CURSOR;
  if (style.utf8)
    AppendUtf8(out, TerminalCharOfMosaic(block));
  else
    out += '+';
  out += PLAIN;
  return out;
}

}  // namespace zepc
