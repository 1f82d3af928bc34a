#include "screen/cell_ranges.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace zepc {
namespace {

TEST(CellRanges, RowsAndColumnsAsTheTerminalCountsThem) {
  using Cells = std::set<std::pair<int, int>>;  // (row, grid column index)
  const struct {
    Cells cells;
    std::vector<std::string> rows;
  } cases[] = {
      {{}, {}},
      // US 0x41 0x41 addresses row 1, column 1: the grid's first column.
      {{{1, 0}}, {"row 1: column 1"}},
      {{{3, 6}, {3, 7}, {3, 8}, {3, 11}}, {"row 3: columns 7-9, 12"}},
      {{{0, 39}, {24, 0}, {24, 38}, {24, 39}}, {"row 0: column 40", "row 24: columns 1, 39-40"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DescribeCellRows([&](int row, int col) {
                return c.cells.count({row, col}) > 0;
              }),
              c.rows);
}

}  // namespace
}  // namespace zepc
