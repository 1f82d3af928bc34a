#include "screen/cell_ranges.h"

#include "screen/screen_grid.h"

namespace zepc {
namespace {

// "7-9" or "12" appended, counted as the terminal addresses columns. Built
// by appending to one string: joining temporaries here once made GCC's
// link-time optimiser warn of an impossible copy size.
void AppendColumnRange(std::string& text, int first, int last) {
  text.append(std::to_string(TerminalColumn(first)));
  if (last == first) return;
  text.push_back('-');
  text.append(std::to_string(TerminalColumn(last)));
}

}  // namespace

std::vector<std::string> DescribeCellRows(const std::function<bool(int row, int col)>& picked) {
  std::vector<std::string> rows;
  for (int row = 0; row < GRID_ROWS; ++row) {
    std::string ranges;
    int cells = 0;
    for (int col = 0; col < GRID_COLS; ++col) {
      if (!picked(row, col)) continue;
      int last = col;
      while (last + 1 < GRID_COLS && picked(row, last + 1))
        ++last;
      if (!ranges.empty()) ranges.append(", ");
      AppendColumnRange(ranges, col, last);
      cells += last - col + 1;
      col = last;
    }
    if (cells == 0) continue;
    std::string line = "row ";
    line.append(std::to_string(row));
    line.append(cells == 1 ? ": column " : ": columns ");
    line.append(ranges);
    rows.push_back(std::move(line));
  }
  return rows;
}

}  // namespace zepc
