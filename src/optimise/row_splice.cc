#include "optimise/row_splice.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_set>

#include "emulator/emulator.h"
#include "look/cell_pixels.h"
#include "optimise/code_pruning.h"
#include "optimise/end_fixup.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

// Boundaries between bands: boundary r has rows 0 to r-1 above it.
constexpr int BOUNDARIES = GRID_ROWS + 1;
// At each boundary, the pieces of every candidate are joined to the best few
// states reached there.
constexpr std::size_t JOINS_TRIED = 8;
constexpr int NO_ROW = -1;
constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();
constexpr std::size_t UNREACHED = std::numeric_limits<std::size_t>::max() / 2;

// The orders in which the rows of a body may be drawn: from the top, or the
// status row first and then from the bottom. Bands are counted in ranks, the
// place of a row in the order.
enum class Order { TOP_DOWN, BOTTOM_UP };
constexpr Order ORDERS[] = {Order::TOP_DOWN, Order::BOTTOM_UP};

int RankOf(int row, Order order) {
  return order == Order::TOP_DOWN || row == 0 ? row : GRID_ROWS - row;
}

// What the next bytes of a stream depend on, besides the screen.
struct DrawState {
  std::uint8_t col = 0;
  std::uint8_t row = 0;
  Attr attr = 0;
  Attr pendingZone = 0;
  std::uint8_t lastChar = 0;
  bool insertMode = false;
  bool pageMode = true;
  bool savedValid = false;

  friend bool operator==(const DrawState&, const DrawState&) = default;
};

DrawState StateOf(const Emulator& emu) {
  return {emu.col,      emu.row,        emu.attr,     emu.pendingZone,
          emu.lastChar, emu.insertMode, emu.pageMode, emu.savedValid};
}

// Where a candidate may be cut: before its sequence `unit`, every earlier
// sequence having changed rows above the boundary only and every later one
// rows below it only.
struct Cut {
  std::size_t unit = NONE;
  DrawState state;
  // The piece from here reaches a direct positioning before it draws, so it
  // does not depend on the state it starts in; lastCharUsed: a REP follows
  // that positioning before any character, repeating a character of before.
  bool positioned = false;
  bool lastCharUsed = false;
};

struct Candidate {
  const std::string* body = nullptr;
  std::vector<std::size_t> starts;  // of its sequences, its length last
  std::array<bool, GRID_ROWS> rowRight{};
  std::array<std::array<Cut, BOUNDARIES>, 2> cuts;  // for each order
};

bool ChangesManyRows(std::string_view unit, const Emulator& emu) {
  const auto b = static_cast<std::uint8_t>(unit[0] & CODE_DATA_BITS);
  if (b == CODE_FF || b == CODE_ESC) return true;  // CSI erases and scrolls, masks
  return !emu.pageMode && (b == CODE_LF || b == CODE_VT);
}

bool IsDirectPosition(std::string_view unit) {
  return unit.size() == 3 && (unit[0] & CODE_DATA_BITS) == CODE_US &&
         (unit[1] & CODE_DATA_BITS) > US_ROW_BASE;
}

bool IsRep(std::string_view unit) {
  return !unit.empty() && (unit[0] & CODE_DATA_BITS) == CODE_REP;
}

bool IsCharacter(std::string_view unit) {
  const auto b = static_cast<std::uint8_t>(unit[0] & CODE_DATA_BITS);
  return b >= CODE_FIRST_PRINTABLE || b == CODE_SS2;  // a character, or SS2 and its character
}

bool SameRowLook(const ScreenGrid& a, const ScreenGrid& b, int row) {
  for (int col = 0; col < GRID_COLS; ++col) {
    const Cell& x = a.At(col, row);
    const Cell& y = b.At(col, row);
    if (x.ch == y.ch && x.attr == y.attr) continue;
    if (!IsSingleCell(x) || !IsSingleCell(y) || !SameCellLook(x, y)) return false;
  }
  return true;
}

// The cuts of a candidate that draws rows in this order, from the rows each
// of its sequences changes (low to high, NO_ROW for none).
void FindCuts(const std::string& body, Candidate& c, Order order, const std::vector<int>& low,
              const std::vector<int>& high, const std::vector<DrawState>& states) {
  const std::size_t units = low.size();
  // first[k], last[k]: the ranks a sequence changes.
  std::vector<int> first(units, NO_ROW);
  std::vector<int> last(units, NO_ROW);
  for (std::size_t k = 0; k < units; ++k) {
    if (low[k] == NO_ROW) continue;
    const int a = RankOf(low[k], order);
    const int b = RankOf(high[k], order);
    // Rows between the two are taken as changed too.
    first[k] = std::min(a, b);
    last[k] = std::max(a, b);
    if (order == Order::BOTTOM_UP && low[k] == 0 && high[k] > 0) last[k] = GRID_ROWS - 1;
  }
  // highest[k]: the highest rank changed before sequence k; lowest[k]: the
  // lowest changed from k on.
  std::vector<int> highest(units + 1, NO_ROW);
  std::vector<int> lowest(units + 1, GRID_ROWS);
  for (std::size_t k = 0; k < units; ++k)
    highest[k + 1] = std::max(highest[k], last[k]);
  for (std::size_t k = units; k-- > 0;)
    lowest[k] = first[k] == NO_ROW ? lowest[k + 1] : std::min(lowest[k + 1], first[k]);

  // At each boundary, the earliest cut: the moves and codes before the first
  // change below it go with the piece below. The last boundary is the end.
  std::size_t k = 0;
  for (int boundary = 0; boundary < BOUNDARIES; ++boundary) {
    while (k < units && lowest[k] < boundary)
      ++k;
    if (boundary == BOUNDARIES - 1) k = units;
    if (highest[k] >= boundary) continue;
    Cut& cut = c.cuts[static_cast<int>(order)][boundary];
    cut.unit = k;
    cut.state = states[k];
    // Up to the first sequence that changes the screen.
    for (std::size_t j = k; j < units && low[j] == NO_ROW; ++j) {
      const std::string_view unit(body.data() + c.starts[j], c.starts[j + 1] - c.starts[j]);
      if (IsDirectPosition(unit)) {
        cut.positioned = true;
        cut.lastCharUsed = false;
      } else if (cut.positioned && IsRep(unit)) {
        cut.lastCharUsed = true;
        break;
      } else if (IsCharacter(unit)) {
        break;
      }
    }
  }
}

// Plays the body sequence by sequence to find its cuts, and replays it whole
// to see which rows it leaves right.
bool StudyCandidate(const std::string& body, const Replayed& original, Candidate& c) {
  c.body = &body;
  c.starts = SequenceStarts(body);
  const std::size_t units = c.starts.size() - 1;

  const Replayed played = Replay(body);
  for (int r = 0; r < GRID_ROWS; ++r)
    c.rowRight[r] =
        played.written[r] == original.written[r] && SameRowLook(*played.grid, *original.grid, r);

  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  auto before = std::make_unique<ScreenGrid>(*grid);
  Emulator emu = EmulatorOn(*grid, PROGRAM_EMULATOR_OPTIONS);
  std::vector<DrawState> states(units + 1);
  std::vector<int> low(units, NO_ROW);  // the rows each sequence changes
  std::vector<int> high(units, NO_ROW);
  bool drawnBelowStatus = false;
  for (std::size_t k = 0; k < units; ++k) {
    states[k] = StateOf(emu);
    const std::string_view unit(body.data() + c.starts[k], c.starts[k + 1] - c.starts[k]);
    const int rowBefore = emu.row;
    const bool many = ChangesManyRows(unit, emu);
    EmulateBytes(emu, unit);
    // A character of double height reaches the row above.
    const int from = many ? 0 : std::max(0, std::min<int>(rowBefore, emu.row) - 1);
    const int to = many ? GRID_ROWS - 1 : std::max<int>(rowBefore, emu.row);
    // A clearing before anything else is drawn below the status row leaves
    // every row as it starts in every candidate: it changes none.
    const bool firstClearing = (unit[0] & CODE_DATA_BITS) == CODE_FF && !drawnBelowStatus;
    for (int r = from; r <= to; ++r) {
      if (std::memcmp(grid->cells[r], before->cells[r], sizeof grid->cells[r]) == 0) continue;
      std::memcpy(before->cells[r], grid->cells[r], sizeof grid->cells[r]);
      if (firstClearing) continue;
      drawnBelowStatus = drawnBelowStatus || r > 0;
      if (low[k] == NO_ROW) low[k] = r;
      high[k] = r;
    }
  }
  states[units] = StateOf(emu);

  for (const Order order : ORDERS)
    FindCuts(body, c, order, low, high, states);
  return true;
}

// The codes that let the piece of `to` start after a piece that left the
// terminal in state from; false when none are known.
bool JoinCodes(const DrawState& from, const Cut& to, std::string& codes) {
  codes.clear();
  if (from == to.state) return true;
  const DrawState& s = to.state;
  if (from.insertMode != s.insertMode || from.pageMode != s.pageMode) return false;
  if (to.positioned && (!to.lastCharUsed || from.lastChar == s.lastChar)) return true;
  if (s.row == 0 || from.lastChar != s.lastChar) return false;
  codes = PositionCodes(s.col, s.row) + AttributeCodes(ATTR_DEFAULT, s.attr, s.pendingZone);
  return true;
}

struct Step {
  std::size_t bytes = UNREACHED;
  int fromBoundary = NO_ROW;      // the piece of this candidate from there
  std::size_t joinedFrom = NONE;  // or the candidate joined to at this boundary
  std::string join;
};

// The shortest join of pieces of the candidates drawing the rows in this
// order, into out; its bytes, UNREACHED when there is none.
std::size_t JoinInOrder(const std::vector<Candidate>& cands, Order order, std::string& out) {
  const int o = static_cast<int>(order);
  const std::size_t n = cands.size();
  std::vector<std::array<Step, BOUNDARIES>> steps(n);
  for (std::size_t i = 0; i < n; ++i)
    steps[i][0].bytes = 0;
  std::vector<int> lastCut(n, 0);
  for (int b = 1; b < BOUNDARIES; ++b) {
    // A candidate's own piece from its previous cut.
    for (std::size_t i = 0; i < n; ++i) {
      const Candidate& c = cands[i];
      if (c.cuts[o][b].unit == NONE) continue;
      const int from = lastCut[i];
      lastCut[i] = b;
      const Step& prev = steps[i][from];
      if (prev.bytes >= UNREACHED) continue;
      bool right = true;
      for (int rank = from; rank < b; ++rank)
        right = right && c.rowRight[RankOf(rank, order)];
      if (!right) continue;
      const std::size_t piece = c.starts[c.cuts[o][b].unit] - c.starts[c.cuts[o][from].unit];
      steps[i][b] = {prev.bytes + piece, from, NONE, {}};
    }
    if (b == BOUNDARIES - 1) break;
    // Then joins from the best few states reached here.
    std::vector<std::size_t> reached;
    for (std::size_t i = 0; i < n; ++i)
      if (steps[i][b].bytes < UNREACHED) reached.push_back(i);
    std::sort(reached.begin(), reached.end(),
              [&](std::size_t x, std::size_t y) { return steps[x][b].bytes < steps[y][b].bytes; });
    if (reached.size() > JOINS_TRIED) reached.resize(JOINS_TRIED);
    std::vector<Step> joined(n);
    std::string codes;
    for (const std::size_t a : reached)
      for (std::size_t i = 0; i < n; ++i) {
        if (i == a || cands[i].cuts[o][b].unit == NONE) continue;
        if (!JoinCodes(cands[a].cuts[o][b].state, cands[i].cuts[o][b], codes)) continue;
        const std::size_t bytes = steps[a][b].bytes + codes.size();
        if (bytes < steps[i][b].bytes && bytes < joined[i].bytes)
          joined[i] = {bytes, NO_ROW, a, codes};
      }
    for (std::size_t i = 0; i < n; ++i)
      if (joined[i].bytes < steps[i][b].bytes) steps[i][b] = std::move(joined[i]);
  }

  const int last = BOUNDARIES - 1;
  std::size_t best = NONE;
  for (std::size_t i = 0; i < n; ++i)
    if (steps[i][last].bytes < UNREACHED &&
        (best == NONE || steps[i][last].bytes < steps[best][last].bytes))
      best = i;
  if (best == NONE) return UNREACHED;

  // Back from the end: pieces and joins in reverse order.
  std::vector<std::string> parts;
  std::size_t i = best;
  int b = last;
  while (b > 0) {
    const Step& s = steps[i][b];
    if (s.joinedFrom != NONE) {
      parts.push_back(s.join);
      i = s.joinedFrom;
      continue;
    }
    const Candidate& c = cands[i];
    const std::size_t from = c.starts[c.cuts[o][s.fromBoundary].unit];
    parts.push_back(c.body->substr(from, c.starts[c.cuts[o][b].unit] - from));
    b = s.fromBoundary;
  }
  out.clear();
  for (std::size_t k = parts.size(); k-- > 0;)
    out += parts[k];
  return out.size();
}

}  // namespace

bool SpliceRows(const std::vector<std::string>& bodies, const Replayed& original,
                std::string& out) {
  std::vector<Candidate> cands;
  std::unordered_set<std::string_view> seen;
  std::size_t wholeBest = UNREACHED;
  for (const std::string& body : bodies) {
    if (body.empty() || !seen.insert(body).second) continue;
    Candidate c;
    if (!StudyCandidate(body, original, c)) continue;
    if (std::all_of(c.rowRight.begin(), c.rowRight.end(), [](bool b) { return b; }))
      wholeBest = std::min(wholeBest, body.size());
    cands.push_back(std::move(c));
  }
  if (cands.size() < 2) return false;
  std::size_t best = wholeBest;
  std::string joined;
  for (const Order order : ORDERS)
    if (JoinInOrder(cands, order, joined) < best) {
      best = joined.size();
      out = joined;
    }
  return best < wholeBest;
}

}  // namespace zepc
