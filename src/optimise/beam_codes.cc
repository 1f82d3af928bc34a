/*
 * Turns wanted drawing states, grid characters and cursor positions into short byte sequences.
 * Attribute codes come from comparing the state in force with the need, group by group. Glyph
 * bytes come from a table filled by playing candidate sequences through the emulator and keeping
 * the shortest for each character. Cursor moves are priced as several strategies, and only the
 * cheapest is turned into bytes by the planner's EmitMove.
 */
#include "optimise/beam_codes.h"

#include <array>

#include "emulator/emulator.h"
#include "encoder/cursor_plan.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr Attr ATTR_MODE_RESET = ATTR_UNDERLINE | ATTR_INVERSE | ATTR_SIZE;  // SO and SI clear them
// Underline is left out because it also applies to mosaics, so it stays in the mask when these two
// are dropped for a mosaic state.
constexpr Attr ATTR_TEXT_ONLY = ATTR_INVERSE | ATTR_SIZE;

void Esc(std::uint8_t b, std::string& out) {
  out += static_cast<char>(CODE_ESC);
  out += static_cast<char>(b);
}

// With no bits to compare the answer is false, so a group outside the caller's mask yields no
// code.
bool Differ(Attr a, Attr b, Attr bits) {
  return (a & bits) != (b & bits);
}

struct GlyphTable {
  std::array<std::string, 256> text;
  std::array<std::string, 256> mosaic;
};

// Offers one byte sequence: the glyph it leaves in column 0 of row 1, on a
// copy of a cleared grid (copying is far cheaper than clearing, and the table
// tries over nine thousand sequences).
void Try(GlyphTable& table, const ScreenGrid& cleared, bool mosaic, std::string_view bytes) {
  ScreenGrid grid = cleared;
  Emulator emu{};
  emu.grid = &grid;
  ResetEmulator(emu);
  if (mosaic) EmulateByte(emu, CODE_SO);
  for (const char c : bytes)
    EmulateByte(emu, static_cast<std::uint8_t>(c));
  // The sequence must be complete and have advanced exactly one cell. This rejects an accent still
  // waiting for its letter, and a complete SS2 character followed by a second glyph, which leaves
  // the cursor in column 2.
  if (emu.state != DecoderState::Ground || emu.col != 1 || emu.row != 1) return;
  const Cell& cell = grid.At(0, 1);
  if (cell.ch == CHAR_EMPTY || cell.ch == CHAR_COVERED) return;
  std::string& best = (mosaic ? table.mosaic : table.text)[cell.ch];
  // On equal length the sequence tried first stays, so the order of the loops in MakeGlyphTable
  // decides ties.
  if (best.empty() || bytes.size() < best.size()) best = std::string(bytes);
}

GlyphTable MakeGlyphTable() {
  GlyphTable table;
  ScreenGrid cleared;
  ClearGrid(&cleared);
  for (const bool mosaic : {false, true}) {
    // In mosaic mode only the codes of the mosaic columns: what the others
    // show is left to each terminal.
    for (int b = 0x20; b < 0x80; ++b)
      if (!mosaic || b < 0x40 || b >= 0x60)
        Try(table, cleared, mosaic, std::string(1, static_cast<char>(b)));
    // SS2 sequences are tried in text mode only, so a mosaic glyph is one byte or has no entry.
    if (mosaic) continue;
    for (int b = 0x20; b < 0x80; ++b) {
      std::string s{static_cast<char>(CODE_SS2), static_cast<char>(b)};
      Try(table, cleared, false, s);
      for (int letter = 0x20; letter < 0x80; ++letter)
        Try(table, cleared, false, s + static_cast<char>(letter));
    }
  }
  return table;
}

int Cost(const MoveSet& moves, int prefix) {
  return moves.total + prefix;
}

std::string Emit(MoveKind strategy, const MoveSet& moves, int col, int row) {
  CellPlan plan;
  plan.strategy = strategy;
  plan.moves = moves;
  plan.col = static_cast<std::uint8_t>(col);
  plan.row = static_cast<std::uint8_t>(row);
  CodeString codes;
  EmitMove(plan, codes);
  return std::string(codes.View());
}

struct MoveBest {
  int cost = 1 << 30;
  MoveKind strategy = MoveKind::MOVE_RELATIVE;
  MoveSet moves;

  // Ties keep the earlier offer, so the order in which a caller offers its strategies is its order
  // of preference.
  void Offer(int c, MoveKind s, const MoveSet& m) {
    if (c < cost) {
      cost = c;
      strategy = s;
      moves = m;
    }
  }
};

MoveSet CsiRelative(int fromCol, int fromRow, int col, int row) {
  MoveSet moves = RelativeMove(fromCol, fromRow, col, row, false, false);
  CsiShorten(moves);
  return moves;
}

// The length of ESC [ row ; col H, which must agree with what EmitMove writes for the price to be
// right. Row 1 and column 0 are defaults and left out; the column is sent one higher and its count
// includes the semicolon. Column 30 of row 3 costs 3 + 1 + 3 = 7 bytes, and column 8 is the last
// to need a single digit.
int CsiAbsoluteCost(int col, int row) {
  const int rowDigits = row <= 1 ? 0 : (row <= 9 ? 1 : 2);
  const int colDigits = col == 0 ? 0 : (col <= 8 ? 2 : 3);
  return 3 + rowDigits + colDigits;
}

}  // namespace

void AppendAttrCodes(Attr state, Attr pending, const AttrNeed& need, std::string& out) {
  // s follows the state as codes are appended: once SO or SI has cleared underline, inverse and
  // size in it, the comparisons below send again those still wanted.
  Attr s = state;
  const Attr want = need.value;
  if ((need.mask & ATTR_MOSAIC) && Differ(s, want, ATTR_MOSAIC)) {
    out += static_cast<char>(IsMosaic(want) ? CODE_SO : CODE_SI);
    s = static_cast<Attr>((s & ~(ATTR_MODE_RESET | ATTR_MOSAIC)) | (want & ATTR_MOSAIC));
  } else if (!IsMosaic(s) && !((s | pending | want) & ATTR_UNDERLINE)) {
    // SI again in text mode ends inverse and size in one byte where a code
    // each would (terminals agree on it while no underline is in force or
    // pending): when every one of them in force is to end.
    const Attr inForce = s & ATTR_TEXT_ONLY;
    // SI would end both attributes, so it is used only if something is in force, none of it is
    // wanted and all of it is in the mask. Ending inverse and double width then takes one byte
    // instead of four.
    const bool allEnd =
        inForce != 0 && !(inForce & want & need.mask) && (inForce & need.mask) == inForce;
    if (allEnd) {
      out += static_cast<char>(CODE_SI);
      s = static_cast<Attr>(s & ~ATTR_MODE_RESET);
    }
  }
  Attr mask = need.mask;
  if (IsMosaic(s)) mask &= static_cast<Attr>(~ATTR_TEXT_ONLY);
  bool zoneSent = false;
  if (Differ(s, want, mask & ATTR_FG)) Esc(ForegroundLetter(FgRank(want)), out);
  const bool bgDiffers = Differ(s, want, mask & ATTR_BG);
  // Worked out ahead because the background code goes out first: a lean need leaves a matching
  // background unsent only when an underline or conceal code is sure to follow.
  const bool otherZoneSent = Differ(s, want, mask & (ATTR_UNDERLINE | ATTR_CONCEAL));
  const bool forceBg =
      need.forcePending && (mask & ATTR_BG) && !(need.leanPending && otherZoneSent);
  if (bgDiffers || forceBg) {
    Esc(BackgroundLetter(BgRank(want)), out);
    zoneSent = true;
  }
  if (Differ(s, want, mask & ATTR_STEADY)) Esc((want & ATTR_STEADY) ? ESC_STEADY : ESC_FLASH, out);
  if (Differ(s, want, mask & ATTR_SIZE))
    Esc(static_cast<std::uint8_t>(ESC_NORMAL_SIZE + SizeOf(want)), out);
  if (Differ(s, want, mask & ATTR_INVERSE))
    Esc((want & ATTR_INVERSE) ? ESC_INVERSE : ESC_NORMAL_POLARITY, out);
  if (Differ(s, want, mask & ATTR_UNDERLINE)) {
    Esc((want & ATTR_UNDERLINE) ? ESC_START_UNDERLINE : ESC_STOP_UNDERLINE, out);
    zoneSent = true;
  }
  if (Differ(s, want, mask & ATTR_CONCEAL)) {
    Esc((want & ATTR_CONCEAL) ? ESC_CONCEAL : ESC_REVEAL, out);
    zoneSent = true;
  }
  // Reached without a zone code only when the background is outside the mask. One matching code,
  // conceal before underline, then starts the zone; if neither is in the mask, nothing is sent.
  if (need.forcePending && !zoneSent) {
    if (mask & ATTR_CONCEAL)
      Esc((want & ATTR_CONCEAL) ? ESC_CONCEAL : ESC_REVEAL, out);
    else if (mask & ATTR_UNDERLINE)
      Esc((want & ATTR_UNDERLINE) ? ESC_START_UNDERLINE : ESC_STOP_UNDERLINE, out);
  }
}

std::string_view GlyphBytes(std::uint8_t ch, bool mosaic) {
  // Built once, on the first call, and not changed afterwards, so the views returned stay valid
  // after the call.
  static const GlyphTable table = MakeGlyphTable();
  return (mosaic ? table.mosaic : table.text)[ch];
}

bool KeepingMove(int fromCol, int fromRow, int col, int row, bool csi, BeamMove& move) {
  move.resets = false;
  if ((fromRow == 0) != (row == 0)) return false;
  MoveBest best;
  if (row == 0) {
    best.Offer(Cost(RowMove(fromCol, col), 0), MoveKind::MOVE_RELATIVE, RowMove(fromCol, col));
    best.Offer(Cost(RowMove(0, col), 1), MoveKind::MOVE_CR, RowMove(0, col));
  } else {
    const MoveSet relative = RelativeMove(fromCol, fromRow, col, row, true, false);
    best.Offer(Cost(relative, 0), MoveKind::MOVE_RELATIVE, relative);
    // Priced from column 0, where CR leaves the cursor, plus one byte for the CR itself.
    const MoveSet cr = RelativeMove(0, fromRow, col, row, true, false);
    best.Offer(Cost(cr, 1), MoveKind::MOVE_CR, cr);
    if (csi) {
      const MoveSet csiRelative = CsiRelative(fromCol, fromRow, col, row);
      best.Offer(Cost(csiRelative, 0), MoveKind::MOVE_RELATIVE, csiRelative);
      const MoveSet csiCr = CsiRelative(0, fromRow, col, row);
      best.Offer(Cost(csiCr, 1), MoveKind::MOVE_CR, csiCr);
      best.Offer(CsiAbsoluteCost(col, row), MoveKind::MOVE_CSI_ABSOLUTE, MoveSet{});
      // Priced from column 0 of row 1 after a three-byte home sequence. Unlike the one-byte home
      // in ResettingMove, it keeps the drawing state.
      const MoveSet csiHome = CsiRelative(0, 1, col, row);
      best.Offer(Cost(csiHome, 3), MoveKind::MOVE_CSI_HOME, csiHome);
    }
  }
  move.bytes = Emit(best.strategy, best.moves, col, row);
  return true;
}

BeamMove ResettingMove(int fromCol, int fromRow, int col, int row, bool csi) {
  (void)fromCol;
  (void)fromRow;
  MoveBest best;
  // Direct positioning takes three bytes to any cell and is offered first, so home wins only when
  // at most one byte follows it. On the status row it is the only candidate.
  best.Offer(3, MoveKind::MOVE_DIRECT, MoveSet{});
  if (row > 0) {
    const MoveSet home = RelativeMove(0, 1, col, row, true, false);
    best.Offer(Cost(home, 1), MoveKind::MOVE_HOME, home);
    if (csi) {
      const MoveSet csiHome = CsiRelative(0, 1, col, row);
      best.Offer(Cost(csiHome, 1), MoveKind::MOVE_HOME, csiHome);
    }
  }
  return BeamMove{Emit(best.strategy, best.moves, col, row), true};
}

}  // namespace zepc
