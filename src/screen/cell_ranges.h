// Cells as a user reads them in messages and reports: rows as the terminal
// numbers them (0 the status row, 1 to 24 the page) and columns counted 1 to
// 40, as a stream addresses them (US 0x41 0x41 is row 1, column 1).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zepc {

// The column a user reads for a grid column index (0 to 39).
constexpr int TerminalColumn(int col) {
  return col + 1;
}

// One text for each row that holds picked cells, top to bottom, runs of
// columns joined: "row 3: columns 7-9, 12", "row 5: column 4".
std::vector<std::string> DescribeCellRows(const std::function<bool(int row, int col)>& picked);

}  // namespace zepc
