#include "optimise/orphan_halves.h"

#include <array>
#include <memory>
#include <set>
#include <vector>

#include "look/screen_look.h"
#include "optimise/code_pruning.h"
#include "optimise/end_fixup.h"
#include "options/options.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

struct Place {
  int col;
  int row;
};

// A sequence that made an orphan: the terminal just before it, and the
// cursor just after.
struct Maker {
  std::size_t unit;
  Emulator before;
  int colAfter;
  int rowAfter;
};

bool IsRepetition(std::string_view unit) {
  return unit.size() == 2 && (unit[0] & CODE_DATA_BITS) == CODE_REP;
}

// The maker's sequence as it may be sent alone: a character, or SS2 and its
// character, as they are; a repetition as the character it repeats and the
// rest of it. False for any other.
bool SentAlone(std::string_view unit, const Emulator& before, std::string& sent) {
  const auto b = static_cast<std::uint8_t>(unit[0] & CODE_DATA_BITS);
  if ((unit.size() == 1 && b >= CODE_FIRST_PRINTABLE) || b == CODE_SS2) {
    sent = unit;
    return true;
  }
  if (!IsRepetition(unit) || before.lastChar < CODE_FIRST_PRINTABLE) return false;
  const int copies = (unit[1] & CODE_DATA_BITS) - REP_BASE;
  if (copies < 1) return false;
  sent = static_cast<char>(before.lastChar);
  if (copies > 1) sent += {static_cast<char>(CODE_REP), static_cast<char>(REP_BASE + copies - 1)};
  return true;
}

bool IsOrphan(const ScreenGrid& grid, int col, int row) {
  return grid.At(col, row).ch == CHAR_COVERED && !IsOwnedCoveredHalf(grid, col, row);
}

// The final cells of a row from first to end, each from a positioning or its
// left neighbour; covered halves are left to the characters that cover them
// (or, orphans, to their makers). False when a cell is not a character of its
// own (a control, an accented letter).
bool RedrawCells(const ScreenGrid& screen, int row, int first, int end, std::string& codes) {
  Attr now = ATTR_DEFAULT;
  bool placed = false;
  for (int col = first; col < end; ++col) {
    const Cell& cell = screen.At(col, row);
    if (cell.ch == CHAR_COVERED) {
      placed = false;
      continue;
    }
    if (cell.ch < CODE_FIRST_PRINTABLE || cell.ch >= 0x80) return false;
    if (!placed) {
      codes += PositionCodes(col, row);
      now = ATTR_DEFAULT;
      placed = true;
    }
    const Attr want = static_cast<Attr>(cell.attr & ~ATTR_DELIMITER);
    codes += AttributeCodes(now, want, 0);
    codes += static_cast<char>(cell.ch);
    now = want;
    placed = (want & ATTR_DOUBLE_WIDTH) == 0;
  }
  return true;
}

}  // namespace

bool OrphanMakers(std::string_view input, const Replayed& original, std::string& codes,
                  ScreenGrid& rest) {
  std::vector<Place> orphans;
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c)
      if (IsOrphan(*original.grid, c, r)) orphans.push_back({c, r});
  if (orphans.empty()) return false;

  // The last sequence that wrote the owner of each orphan, played as the
  // terminal did.
  const std::string stream(input);
  const std::vector<std::size_t> starts = SequenceStarts(stream);
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu = EmulatorOn(*grid, PROGRAM_EMULATOR_OPTIONS);
  // For each orphan, the three cells its owner may be in, as last seen.
  std::vector<std::array<Cell, 3>> owners(orphans.size());
  for (auto& o : owners)
    o.fill(Cell{CHAR_EMPTY, ATTR_BLANK});
  std::vector<std::size_t> madeBy(orphans.size(), starts.size());
  std::vector<Maker> makers;
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    const Emulator before = emu;
    EmulateBytes(emu, std::string_view(stream).substr(starts[k], starts[k + 1] - starts[k]));
    bool made = false;
    for (std::size_t o = 0; o < orphans.size(); ++o) {
      const Place& p = orphans[o];
      bool ownerWritten = false;
      for (int i = 0; i < 3; ++i) {
        const int c = p.col - (i == 1 ? 0 : 1);
        const int r = p.row + (i == 2 ? 0 : 1);
        if (c < 0 || r >= GRID_ROWS) continue;
        const Cell& now = grid->At(c, r);
        Cell& last = owners[o][static_cast<std::size_t>(i)];
        // A zone change carried from the left is no new owner.
        const bool rewritten = now.ch != last.ch || ((now.attr ^ last.attr) & ~ATTR_ZONE) != 0;
        last = now;
        if (!rewritten) continue;
        // Below the half it covers with double height, left of it with
        // double width.
        const Attr size = i == 0 ? ATTR_SIZE : i == 1 ? ATTR_DOUBLE_HEIGHT : ATTR_DOUBLE_WIDTH;
        ownerWritten = ownerWritten || (now.ch != CHAR_COVERED && (now.attr & size) == size);
      }
      if (!ownerWritten || !IsOwnedCoveredHalf(*grid, p.col, p.row)) continue;
      madeBy[o] = makers.size();
      made = true;
    }
    if (made) makers.push_back({k, before, emu.col, emu.row});
  }

  std::set<std::size_t> used;
  for (const std::size_t m : madeBy) {
    if (m >= makers.size()) return false;
    used.insert(m);
  }
  // The makers, then the cells they cover and the cells they were sent in,
  // as the screen ends.
  std::string made;
  std::string redrawn;
  for (const std::size_t m : used) {
    const Maker& maker = makers[m];
    const int row = maker.before.row;
    if (row == 0 || maker.rowAfter != row) return false;
    std::string sent;
    if (!SentAlone(std::string_view(stream).substr(starts[maker.unit],
                                                   starts[maker.unit + 1] - starts[maker.unit]),
                   maker.before, sent))
      return false;
    made += PositionCodes(maker.before.col, row);
    made += AttributeCodes(ATTR_DEFAULT, maker.before.attr, maker.before.pendingZone);
    made += sent;
    const int end = maker.colAfter > maker.before.col ? maker.colAfter : GRID_COLS;
    for (const int r : {row - 1, row})
      if (r > 0 && !RedrawCells(*original.grid, r, maker.before.col, end, redrawn)) return false;
  }
  codes = made + redrawn;
  rest = *original.grid;
  for (const Place& p : orphans)
    rest.At(p.col, p.row) = Cell{CHAR_EMPTY, ATTR_BLANK};
  return true;
}

}  // namespace zepc
