// What vdt edit writes to the terminal: the 25 rows of the Minitel screen
// in the colours and characters of vdt show, the status line under them, the
// help, the settings panel and the preview's marks over them, and the cursor
// on the cell being edited.
#pragma once

#include <string>

#include "render/terminal_text.h"
#include "vdt/edit_session.h"

namespace zepc {

// The smallest terminal the editor draws in: the 40 columns of the page,
// its 25 rows (status row included) and the status line.
constexpr int EDIT_MIN_COLS = 40;
constexpr int EDIT_MIN_ROWS = 26;

// The frame for a terminal of cols x rows: escape codes that redraw all of
// it from the top left. A terminal smaller than EDIT_MIN_COLS x
// EDIT_MIN_ROWS gets a line that says so instead.
std::string EditorFrame(const EditSession& session, const TerminalStyle& style, int cols, int rows);

}  // namespace zepc
