#include "optimise/beam_encoder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string_view>
#include <vector>

#include "emulator/glyph_rules.h"
#include "emulator/screen_ops.h"
#include "optimise/beam_codes.h"
#include "optimise/beam_look.h"
#include "optimise/beam_standin.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr int REP_MAX = 63;
constexpr std::uint8_t REP_COUNT_BASE = 0x40;
constexpr int LAST_COL = GRID_COLS - 1;
constexpr int SCORE_PER_BYTE = 8;
constexpr int MOVE_DEBT = 3 * SCORE_PER_BYTE;
constexpr Attr ATTR_ALL_STATE = ATTR_MOSAIC | ATTR_FG | ATTR_BG | ATTR_SIZE | ATTR_INVERSE |
                                ATTR_STEADY | ATTR_UNDERLINE | ATTR_CONCEAL;

// The bytes sent to reach a state, shared between the states that grew from it.
struct Trail {
  std::shared_ptr<const Trail> parent;
  std::string bytes;
};

// One terminal state of the search: the emulator and its own grid, what was
// sent to reach it, and the REP that its bytes end with, which a later cell
// may lengthen.
struct Node {
  Emulator emu{};
  ScreenGrid grid;
  int cost = 0;
  std::shared_ptr<const Trail> trail;
  // lastChar was sent as one byte: a REP repeats that byte, read in the mode
  // then in force (so after SO or SI too, where it shows the same glyph).
  bool repSafe = false;
  int repCount = 0;                     // count of the REP at the end; 0: none
  std::shared_ptr<const Node> repBase;  // the state just before that REP
  int tie = 1;                          // 0 for a skip, which wins a tie
  int score = 0;                        // cost and an estimate of the move still owed

  Node() { emu.grid = &grid; }
  Node(const Node& o) { *this = o; }
  Node& operator=(const Node& o) {
    if (this == &o) return *this;
    emu = o.emu;
    grid = o.grid;
    emu.grid = &grid;
    cost = o.cost;
    trail = o.trail;
    repSafe = o.repSafe;
    repCount = o.repCount;
    repBase = o.repBase;
    tie = o.tie;
    score = o.score;
    return *this;
  }
};

void Feed(Node& n, std::string_view bytes) {
  if (bytes.empty()) return;
  for (const char b : bytes)
    EmulateByte(n.emu, static_cast<std::uint8_t>(b));
  n.cost += static_cast<int>(bytes.size());
  n.trail = std::make_shared<const Trail>(Trail{n.trail, std::string(bytes)});
}

// A cleared screen and a terminal just reset, with the program's emulator
// options, then the bytes received before; with marks, every cell is marked
// as not written yet.
void StartState(Node& n, bool marks, std::string_view before) {
  ClearGrid(&n.grid);
  if (marks)
    for (auto& row : n.grid.cells)
      for (Cell& cell : row)
        cell.ch = CHAR_UNWRITTEN;
  ResetEmulator(n.emu);
  n.emu.options = PROGRAM_EMULATOR_OPTIONS;
  for (const char b : before)
    EmulateByte(n.emu, static_cast<std::uint8_t>(b));
}

bool Separated(Attr a) {
  return IsMosaic(a) && (a & ATTR_UNDERLINE);
}

// Terminals differ on whether a home or a direct positioning ends conceal:
// while it is on or pending, only moves that keep the drawing state are used.
bool MayReset(const Emulator& emu) {
  return !((emu.attr | emu.pendingZone) & ATTR_CONCEAL);
}

std::string Rep(int count) {
  return {static_cast<char>(CODE_REP), static_cast<char>(REP_COUNT_BASE + count)};
}

std::string Collect(const Node& n) {
  std::vector<const Trail*> parts;
  for (const Trail* t = n.trail.get(); t != nullptr; t = t->parent.get())
    parts.push_back(t);
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it)
    out += (*it)->bytes;
  return out;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

class Search {
 public:
  Search(const ScreenGrid& target, const BeamOptions& options)
      : target_(target), options_(options) {
    for (int r = 0; r < GRID_ROWS; ++r) {
      for (int c = 0; c < GRID_COLS; ++c) {
        keys_[r][c] = BeamLookKey(target, c, r);
        orphans_[r][c] = BeamIsOrphan(target, c, r);
        const Cell* next = c < LAST_COL ? &target.At(c + 1, r) : nullptr;
        if (target.At(c, r).ch != CHAR_COVERED) {
          standIns_[r][c] = StandInsFor(target.At(c, r), next);
        } else if (BeamLookIsBlank(keys_[r][c]) && !orphans_[r][c]) {
          // A blank piece of an enlarged blank may be drawn as a blank of its own.
          const Attr colour = static_cast<Attr>(BeamBlankColour(keys_[r][c]));
          const Cell blank{CHAR_SPACE,
                           static_cast<Attr>((ATTR_DEFAULT & ~ATTR_BG) | (colour << 3))};
          standIns_[r][c] = StandInsFor(blank, next);
        }
      }
    }
  }

  bool Run(BeamResult& result);

 private:
  int FirstRow() const;
  bool Looks(const Node& n, int c, int r) const;
  bool RowRight(const Node& n, int row, int upToCol) const;
  bool ZoneFits(const Node& n, int c, int r) const;
  bool MayClearFrom(int c, int r) const;
  void Keep(Node&& s, int c, int r);
  void Expand(const Node& n, int c, int r);
  void Select(int c, int r);
  int Debt(const Node& n, int c, int r) const;
  std::vector<Node> SavedContexts(const Node& n) const;
  void Finish(const Node& from, Node& best, bool& bestPending) const;
  void FinishFrom(const Node& n, Node& best, bool& bestPending) const;
  int EndCost(const Node& n) const;
  void RewriteBeforeEnd(const Node& n, Node& best, bool& bestPending) const;

  const ScreenGrid& target_;
  const BeamOptions& options_;
  std::uint64_t keys_[GRID_ROWS][GRID_COLS];
  bool orphans_[GRID_ROWS][GRID_COLS];
  std::vector<StandIn> standIns_[GRID_ROWS][GRID_COLS];
  std::vector<Node> beam_;
  std::vector<Node> next_;
  bool weighLastChar_ = true;
};

int Search::FirstRow() const {
  if (!options_.written) return options_.statusRow ? 0 : 1;
  for (const bool w : (*options_.written)[0])
    if (w) return 0;
  return 1;
}

// The cell looks as the target's and is written when the target's is.
bool Search::Looks(const Node& n, int c, int r) const {
  if (BeamLookKey(n.grid, c, r) != keys_[r][c]) return false;
  // An orphan stays only as it is, untouched.
  if (orphans_[r][c] || BeamIsOrphan(n.grid, c, r)) {
    const Cell& x = n.grid.At(c, r);
    const Cell& y = target_.At(c, r);
    if (!orphans_[r][c] || !BeamIsOrphan(n.grid, c, r) || x.ch != y.ch || x.attr != y.attr)
      return false;
  }
  return !options_.written || (n.grid.At(c, r).ch != CHAR_UNWRITTEN) == (*options_.written)[r][c];
}

// Row `row` looks as the target's, but for covered halves right of upToCol,
// whose characters are still to come.
bool Search::RowRight(const Node& n, int row, int upToCol) const {
  for (int c = 0; c < GRID_COLS; ++c) {
    if (c > upToCol && target_.At(c, row).ch == CHAR_COVERED) continue;
    if (!Looks(n, c, row)) return false;
  }
  return true;
}

// A text character takes its zone from the cell on its left, so that cell
// must carry the zone the target's next character has. Terminals differ on
// whether a separated mosaic underlines the text to its right: one is left of
// text only where the target has one there too.
bool Search::ZoneFits(const Node& n, int c, int r) const {
  if (c == LAST_COL) return true;
  const Cell& right = target_.At(c + 1, r);
  if (IsMosaic(right.attr) || right.ch == CHAR_COVERED) return true;
  const Attr a = n.grid.At(c, r).attr;
  if (Separated(a) && !Separated(target_.At(c, r).attr)) return false;
  return right.ch == CHAR_SPACE || !((a ^ right.attr) & ATTR_ZONE);
}

// CAN writes every cell from the cursor to the row end: none of them may be
// one the stream must leave alone.
bool Search::MayClearFrom(int c, int r) const {
  if (!options_.written) return true;
  for (int i = c; i < GRID_COLS; ++i)
    if (!(*options_.written)[r][i]) return false;
  return true;
}

void Search::Keep(Node&& s, int c, int r) {
  if (s.emu.state != DecoderState::Ground) return;
  if (!Looks(s, c, r)) return;
  if (!ZoneFits(s, c, r)) return;
  const Attr a = s.grid.At(c, r).attr;
  // A double-height character also draws on the row above, which is done.
  const int last = (a & ATTR_DOUBLE_WIDTH) ? c + 1 : c;
  if ((a & ATTR_DOUBLE_HEIGHT) && r >= 2 && !options_.rowsAboveMayBreak &&
      !RowRight(s, r - 1, last))
    return;
  next_.push_back(std::move(s));
}

void Search::Expand(const Node& n, int c, int r) {
  const bool covered = target_.At(c, r).ch == CHAR_COVERED;
  const bool atCell = n.emu.col == c && n.emu.row == r;
  const bool right = Looks(n, c, r) && ZoneFits(n, c, r);
  if (right || covered) {
    next_.push_back(n);
    next_.back().tie = 0;
  }
  // A covered half is drawn by its character (or, blank, by any blank), a
  // cell left alone by nothing.
  if ((covered && standIns_[r][c].empty()) || (options_.written && !(*options_.written)[r][c]))
    return;
  if (n.repCount > 0 && n.repCount < REP_MAX && atCell) {
    Node s = *n.repBase;
    s.repBase = n.repBase;
    s.repCount = n.repCount + 1;
    Feed(s, Rep(s.repCount));
    Keep(std::move(s), c, r);
  }
  if (right && !atCell) return;

  std::array<std::string, 2> moves;
  int moveCount = 0;
  if (!atCell) {
    BeamMove keep;
    if (KeepingMove(n.emu.col, n.emu.row, c, r, options_.csi, keep))
      moves[moveCount++] = keep.bytes;
    if (MayReset(n.emu))
      moves[moveCount++] = ResettingMove(n.emu.col, n.emu.row, c, r, options_.csi).bytes;
  } else {
    moves[moveCount++] = "";
    if (!right && MayReset(n.emu))
      moves[moveCount++] = ResettingMove(c, r, c, r, options_.csi).bytes;
  }
  for (int m = 0; m < moveCount; ++m) {
    Node b = n;
    b.tie = 1;
    b.repCount = 0;
    b.repBase.reset();
    Feed(b, moves[m]);
    if (b.emu.col != c || b.emu.row != r || b.emu.state != DecoderState::Ground) continue;
    const std::uint8_t last = b.emu.lastChar;
    for (const StandIn& si : standIns_[r][c]) {
      const std::string_view glyph = GlyphBytes(si.ch, si.mosaic);
      if (glyph.empty()) continue;
      std::string codes;
      AppendAttrCodes(b.emu.attr, b.emu.pendingZone, si.need, codes);
      {
        Node s = b;
        Feed(s, codes + std::string(glyph));
        s.repSafe = glyph.size() == 1;
        Keep(std::move(s), c, r);
      }
      if (b.repSafe && last != 0 && GlyphsFor(b.emu, si.mosaic ? ATTR_MOSAIC : 0)[last] == si.ch) {
        Node pre = b;
        Feed(pre, codes);
        auto base = std::make_shared<const Node>(pre);
        pre.repBase = base;
        pre.repCount = 1;
        Feed(pre, Rep(1));
        Keep(std::move(pre), c, r);
      }
      if (si.space && MayClearFrom(c, r)) {
        Node s = b;
        Feed(s, codes + static_cast<char>(CODE_CAN));
        s.repSafe = false;
        Keep(std::move(s), c, r);
      } else if (c < LAST_COL && MayClearFrom(c, r)) {
        // CAN in the cell's own drawing state, then the cell: the rest of the
        // row is laid in its background, which text drawn later in the row
        // takes as its zone.
        Node s = b;
        Feed(s, codes + static_cast<char>(CODE_CAN) + std::string(glyph));
        s.repSafe = glyph.size() == 1;
        Keep(std::move(s), c, r);
      }
    }
  }
}

// A state whose cursor is not where the next cell starts will pay for a move
// when it writes again: about a direct positioning's three bytes, in eighths
// of a byte. Without it the beam fills with states that skipped cheaply and
// pay more later.
int Search::Debt(const Node& n, int c, int r) const {
  int nc = c + 1;
  int nr = r;
  if (nc == GRID_COLS) {
    nc = 0;
    ++nr;
  }
  if (nr >= GRID_ROWS || (n.emu.col == nc && n.emu.row == nr)) return 0;
  return MOVE_DEBT;
}

std::uint64_t StateHash(const Node& n, int c, int r) {
  const Emulator& e = n.emu;
  std::uint64_t h =
      Mix(0, e.col | (e.row << 8) | (std::uint64_t{e.attr} << 16) |
                 (std::uint64_t{e.pendingZone} << 32) | (std::uint64_t{e.lastChar} << 48));
  h = Mix(h, (n.repSafe ? 1 : 0) |
                 (n.repCount > 0 ? reinterpret_cast<std::uintptr_t>(n.repBase.get()) : 0));
  // Cells already passed are final and checked: only the cell under the
  // cursor's column and those still to come tell two states apart.
  for (int row = std::max(r - 1, 0); row <= std::min(r + 1, GRID_ROWS - 1); ++row) {
    for (int col = row == r + 1 ? 0 : c; col < GRID_COLS; ++col) {
      const Cell& cell = n.grid.cells[row][col];
      h = Mix(h, cell.ch | (std::uint64_t{cell.attr} << 8));
    }
  }
  return h;
}

// Keeps the cheapest states, one of each kind.
void Search::Select(int c, int r) {
  for (Node& n : next_)
    n.score = n.cost * SCORE_PER_BYTE + Debt(n, c, r);
  std::vector<int> order(next_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (next_[a].score != next_[b].score) return next_[a].score < next_[b].score;
    return next_[a].tie < next_[b].tie;
  });
  beam_.clear();
  std::vector<std::uint64_t> seen;
  for (const int i : order) {
    if (static_cast<int>(beam_.size()) >= options_.width) break;
    const std::uint64_t h = StateHash(next_[i], c, r);
    if (std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
    seen.push_back(h);
    beam_.push_back(std::move(next_[i]));
  }
  next_.clear();
}

void AppendPendingCodes(Attr attr, Attr missing, std::string& out) {
  const auto esc = [&out](std::uint8_t b) {
    out += static_cast<char>(CODE_ESC);
    out += static_cast<char>(b);
  };
  if (missing & ATTR_BG) esc(BackgroundLetter(BgRank(attr)));
  if (missing & ATTR_UNDERLINE)
    esc((attr & ATTR_UNDERLINE) ? ESC_START_UNDERLINE : ESC_STOP_UNDERLINE);
  if (missing & ATTR_CONCEAL) esc((attr & ATTR_CONCEAL) ? ESC_CONCEAL : ESC_REVEAL);
}

// The cheapest way from n to the end state; best is replaced when cheaper.
// The ways from n to the page context a stream ending on the status row must
// leave saved: to that cell, in those attributes, then US into the status row.
std::vector<Node> Search::SavedContexts(const Node& n) const {
  const BeamEndState& end = options_.end;
  std::vector<Node> out;
  if (!end.saved) {
    out.push_back(n);
    return out;
  }
  std::array<std::string, 2> moves;
  int moveCount = 0;
  BeamMove keep;
  if (n.emu.col == end.savedCol && n.emu.row == end.savedRow)
    moves[moveCount++] = "";
  else if (KeepingMove(n.emu.col, n.emu.row, end.savedCol, end.savedRow, options_.csi, keep))
    moves[moveCount++] = keep.bytes;
  if (MayReset(n.emu))
    moves[moveCount++] =
        ResettingMove(n.emu.col, n.emu.row, end.savedCol, end.savedRow, options_.csi).bytes;
  for (int m = 0; m < moveCount; ++m) {
    Node s = n;
    Feed(s, moves[m]);
    std::string codes;
    AppendAttrCodes(s.emu.attr, s.emu.pendingZone, AttrNeed{ATTR_ALL_STATE, end.savedAttr}, codes);
    Feed(s, codes);
    codes.clear();
    AppendPendingCodes(s.emu.attr, static_cast<Attr>(end.savedPending & ~s.emu.pendingZone), codes);
    Feed(s, codes);
    if (!MayReset(s.emu)) continue;
    const char enter[] = {static_cast<char>(CODE_US), static_cast<char>(US_ROW_BASE),
                          static_cast<char>(US_COL_BASE + end.col)};
    Feed(s, std::string_view(enter, sizeof enter));
    if (s.emu.savedValid && s.emu.savedCol == end.savedCol && s.emu.savedRow == end.savedRow &&
        s.emu.savedAttr == end.savedAttr && s.emu.savedPending == end.savedPending)
      out.push_back(std::move(s));
  }
  return out;
}

void Search::Finish(const Node& from, Node& best, bool& bestPending) const {
  for (const Node& n : SavedContexts(from)) {
    FinishFrom(n, best, bestPending);
    if (!bestPending) RewriteBeforeEnd(n, best, bestPending);
  }
}

// A zone change still pending that the end state has consumed is consumed
// again by writing the last cells before the end position once more, in the
// end state's attributes: from a blank there, sent as a space (a delimiter in
// text), or from the last cell alone, sent as itself (a mosaic consumes the
// background as well). The row must look the same afterwards.
void Search::RewriteBeforeEnd(const Node& n, Node& best, bool& bestPending) const {
  constexpr int REWRITE_MAX = 8;
  const BeamEndState& end = options_.end;
  const int r = end.row;
  if (end.col == 0 || r == 0 || end.saved || (end.attr & ATTR_SIZE)) return;
  const bool mosaic = IsMosaic(end.attr);
  // The bytes that write cells from..end.col-1, the first as first.
  const auto cells = [&](int from, std::uint8_t first, std::string& out) {
    out.clear();
    for (int i = from; i < end.col; ++i) {
      const std::uint8_t ch = i == from ? first : target_.At(i, r).ch;
      const std::string_view glyph =
          target_.At(i, r).ch == CHAR_COVERED ? std::string_view() : GlyphBytes(ch, mosaic);
      if (glyph.empty()) return false;
      out += glyph;
    }
    return true;
  };
  for (int from = end.col - 1; from >= 0 && from >= end.col - REWRITE_MAX; --from) {
    for (const bool space : {true, false}) {
      if (!space && from < end.col - 1) continue;
      std::string glyphs;
      if (!cells(from, space ? CHAR_SPACE : target_.At(from, r).ch, glyphs)) continue;
      std::array<std::string, 2> moves;
      int moveCount = 0;
      BeamMove keep;
      if (n.emu.col == from && n.emu.row == r)
        moves[moveCount++] = "";
      else if (KeepingMove(n.emu.col, n.emu.row, from, r, options_.csi, keep))
        moves[moveCount++] = keep.bytes;
      if (MayReset(n.emu))
        moves[moveCount++] = ResettingMove(n.emu.col, n.emu.row, from, r, options_.csi).bytes;
      for (int m = 0; m < moveCount; ++m) {
        Node s = n;
        Feed(s, moves[m]);
        std::string codes;
        AppendAttrCodes(s.emu.attr, s.emu.pendingZone, AttrNeed{ATTR_ALL_STATE, end.attr}, codes);
        Feed(s, codes + glyphs);
        bool fine = s.emu.state == DecoderState::Ground;
        for (int i = 0; i < GRID_COLS && fine; ++i)
          fine = target_.At(i, r).ch == CHAR_COVERED ? BeamLookKey(s.grid, i, r) == keys_[r][i]
                                                     : Looks(s, i, r);
        if (fine) FinishFrom(s, best, bestPending);
      }
    }
  }
}

// The bytes a finished state cost, and about what sending the character a
// REP repeats again will cost when it is another (a step back and it, most
// often, or a positioning to a cell that shows it).
int Search::EndCost(const Node& n) const {
  constexpr int LAST_CHAR_AGAIN = 4;
  const std::uint8_t want = options_.end.lastChar;
  return n.cost + (weighLastChar_ && want != 0 && n.emu.lastChar != want ? LAST_CHAR_AGAIN : 0);
}

void Search::FinishFrom(const Node& n, Node& best, bool& bestPending) const {
  const BeamEndState& end = options_.end;
  std::array<std::string, 2> moves;
  int moveCount = 0;
  if (n.emu.col == end.col && n.emu.row == end.row) {
    moves[moveCount++] = "";
  } else {
    BeamMove keep;
    if (KeepingMove(n.emu.col, n.emu.row, end.col, end.row, options_.csi, keep))
      moves[moveCount++] = keep.bytes;
  }
  if (MayReset(n.emu))
    moves[moveCount++] = ResettingMove(n.emu.col, n.emu.row, end.col, end.row, options_.csi).bytes;
  for (int m = 0; m < moveCount; ++m) {
    Node s = n;
    Feed(s, moves[m]);
    std::string codes;
    AppendAttrCodes(s.emu.attr, s.emu.pendingZone, AttrNeed{ATTR_ALL_STATE, end.attr}, codes);
    Feed(s, codes);
    codes.clear();
    AppendPendingCodes(s.emu.attr, static_cast<Attr>(end.pendingZone & ~s.emu.pendingZone), codes);
    Feed(s, codes);
    if (end.cursor == CursorShown::CURSOR_ON) Feed(s, std::string(1, static_cast<char>(CODE_CON)));
    if (end.cursor == CursorShown::CURSOR_OFF) Feed(s, std::string(1, static_cast<char>(CODE_COF)));
    if (s.emu.col != end.col || s.emu.row != end.row || s.emu.attr != end.attr) continue;
    const bool pending = s.emu.pendingZone == end.pendingZone;
    const bool better = best.cost < 0 || (pending && !bestPending) ||
                        (pending == bestPending && EndCost(s) < EndCost(best));
    if (!better) continue;
    best = s;
    bestPending = pending;
  }
}

bool Search::Run(BeamResult& result) {
  Node start;
  StartState(start, options_.written.has_value(), options_.before);
  bool clear = options_.clearScreen;
  if (options_.written)
    for (int r = 1; r < GRID_ROWS; ++r)
      for (const bool w : (*options_.written)[r])
        clear = clear && w;
  if (clear) Feed(start, std::string(1, static_cast<char>(CODE_FF)));
  beam_.push_back(start);
  const int firstRow = FirstRow();
  for (int r = firstRow; r < GRID_ROWS; ++r) {
    for (int c = 0; c < GRID_COLS; ++c) {
      for (const Node& n : beam_)
        Expand(n, c, r);
      Select(c, r);
      if (beam_.empty()) return false;
    }
    if (r - 1 >= firstRow && !options_.rowsAboveMayBreak) {
      std::erase_if(beam_, [&](const Node& n) { return !RowRight(n, r - 1, LAST_COL); });
      if (beam_.empty()) return false;
    }
  }
  if (!options_.rowsAboveMayBreak)
    std::erase_if(beam_, [&](const Node& n) { return !RowRight(n, GRID_ROWS - 1, LAST_COL); });
  // The cheapest finish, and the cheapest once the character a REP repeats
  // is weighed too: each may end the shorter stream once the codes that put
  // the end state right are added.
  for (const bool weigh : {true, false}) {
    weighLastChar_ = weigh;
    Node best;
    best.cost = -1;
    bool bestPending = false;
    for (const Node& n : beam_) {
      if (options_.pictureOnly) {
        if (best.cost < 0 || n.cost < best.cost) best = n;
        continue;
      }
      Finish(n, best, bestPending);
    }
    if (best.cost < 0) return false;
    std::string bytes = Collect(best);
    if (weigh) {
      result.bytes = std::move(bytes);
      result.pendingMatched = options_.pictureOnly || bestPending;
    } else if (bytes != result.bytes) {
      result.cheapest = std::move(bytes);
    }
    if (options_.pictureOnly || options_.end.lastChar == 0) break;
  }
  return true;
}

// Plays bytes from a cleared screen (after options.before) and compares what
// the search promised.
bool Replays(const ScreenGrid& target, const BeamOptions& options, const std::string& bytes) {
  auto n = std::make_unique<Node>();
  StartState(*n, options.written.has_value(), options.before);
  for (const char b : bytes)
    EmulateByte(n->emu, static_cast<std::uint8_t>(b));
  bool statusRow = options.statusRow;
  if (options.written) {
    statusRow = false;
    for (const bool w : (*options.written)[0])
      statusRow = statusRow || w;
  }
  for (int r = statusRow ? 0 : 1; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) {
      if (BeamLookKey(n->grid, c, r) != BeamLookKey(target, c, r)) return false;
      const bool orphan = BeamIsOrphan(target, c, r);
      if (orphan != BeamIsOrphan(n->grid, c, r)) return false;
      if (orphan && n->grid.At(c, r).attr != target.At(c, r).attr) return false;
      const bool written = n->grid.At(c, r).ch != CHAR_UNWRITTEN;
      if (options.written && written != (*options.written)[r][c]) return false;
    }
  const Emulator& emu = n->emu;
  if (options.pictureOnly) return true;
  const BeamEndState& end = options.end;
  return emu.col == end.col && emu.row == end.row && emu.attr == end.attr;
}

}  // namespace

BeamEndState EndStateOf(const Emulator& emu, CursorShown cursor) {
  BeamEndState end{emu.col, emu.row, emu.attr, emu.pendingZone, cursor};
  end.lastChar = emu.lastChar;
  if (emu.row == 0 && emu.savedValid) {
    end.saved = true;
    end.savedCol = emu.savedCol;
    end.savedRow = emu.savedRow;
    end.savedAttr = emu.savedAttr;
    end.savedPending = emu.savedPending;
  }
  return end;
}

bool BeamEncode(const ScreenGrid& target, const BeamOptions& options, BeamResult& result) {
  auto search = std::make_unique<Search>(target, options);
  BeamResult found;
  if (!search->Run(found)) return false;
  if (!options.rowsAboveMayBreak) {
    if (!Replays(target, options, found.bytes)) return false;
    if (!found.cheapest.empty() && !Replays(target, options, found.cheapest))
      found.cheapest.clear();
  }
  result = std::move(found);
  return true;
}

}  // namespace zepc
