#include "optimise/searched_streams.h"

#include <memory>
#include <string>

#include "optimise/end_fixup.h"
#include "optimise/orphan_halves.h"
#include "screen/videotex_codes.h"

#if __has_include("optimise/beam_encoder.h")
#include "optimise/beam_codes.h"
#include "optimise/beam_encoder.h"
#include "optimise/beam_look.h"
#define ZEPC_HAS_BEAM 1
#endif

namespace zepc {

#ifdef ZEPC_HAS_BEAM
namespace {

BeamOptions OptionsFor(const Replayed& original, const OptimiseOptions& options) {
  BeamOptions beam;
  beam.csi = options.csi;
  beam.pictureOnly = options.pictureOnly;
  bool statusWritten = false;
  for (const bool w : original.written[0])
    statusWritten = statusWritten || w;
  beam.statusRow = statusWritten;
  beam.written = original.written;
  beam.end.col = original.end.col;
  beam.end.row = original.end.row;
  beam.end.attr = original.end.attr;
  beam.end.pendingZone = original.end.pendingZone;
  beam.end.saved = original.end.savedValid;
  beam.end.savedCol = original.end.savedCol;
  beam.end.savedRow = original.end.savedRow;
  beam.end.savedAttr = original.end.savedAttr;
  beam.end.savedPending = original.end.savedPending;
  beam.end.lastChar = original.end.lastChar;
  beam.end.cursor = original.end.cursorShown == Switch::ON    ? CursorShown::CURSOR_ON
                    : original.end.cursorShown == Switch::OFF ? CursorShown::CURSOR_OFF
                                                              : CursorShown::CURSOR_UNCHANGED;
  return beam;
}

// The cells of target's row from first to end (exclusive) drawn again as
// they are, each stretch from a positioning in the cell's own attributes;
// covered halves are left to the characters that cover them. False when a
// cell has no bytes that show it.
bool Redrawn(const ScreenGrid& target, int row, int first, int end, std::string& codes) {
  Attr now = ATTR_DEFAULT;
  bool placed = false;
  for (int col = first; col < end; ++col) {
    const Cell& cell = target.At(col, row);
    if (cell.ch == CHAR_COVERED) {
      // The upper half of a tall character below is stepped over, keeping
      // the attributes.
      if (placed) codes += static_cast<char>(CODE_HT);
      continue;
    }
    const Attr want = static_cast<Attr>(cell.attr & ~ATTR_DELIMITER);
    // An empty cell looks as a space in the same colours.
    const std::uint8_t ch = cell.ch == CHAR_EMPTY ? CHAR_SPACE : cell.ch;
    const std::string_view glyph = GlyphBytes(ch, IsMosaic(want));
    if (glyph.empty()) return false;
    if (!placed) {
      codes += PositionCodes(col, row);
      now = ATTR_DEFAULT;
      placed = true;
    }
    codes += AttributeCodes(now, want, 0);
    codes += glyph;
    now = want;
    placed = (want & ATTR_DOUBLE_WIDTH) == 0;
  }
  return true;
}

// How much of a row is drawn again around the cells that look wrong.
struct PatchSpan {
  bool fromZoneStart;  // from the delimiter that starts their zone (a text
                       // cell takes its zone from the left), else the first
  bool toRowEnd;       // to the row's end (a redrawn zone reaches the cells
                       // on its right), else the last
};

// After drawn, the codes that draw again, from target, the cells of each row
// that do not look as target's. False when a row cannot be drawn again so.
bool Patched(const ScreenGrid& target, const std::string& drawn, PatchSpan span, std::string& out) {
  const Replayed played = Replay(drawn);
  // Terminals differ on whether a positioning ends conceal: none may follow
  // a stream that leaves it on or pending.
  if ((played.end.attr | played.end.pendingZone) & ATTR_CONCEAL) return false;
  out = drawn;
  for (int r = 1; r < GRID_ROWS; ++r) {
    int first = -1;
    int last = -1;
    for (int c = 0; c < GRID_COLS; ++c) {
      if (BeamLookKey(*played.grid, c, r) == BeamLookKey(target, c, r)) continue;
      if (first < 0) first = c;
      last = c;
    }
    if (first < 0) continue;
    if (span.fromZoneStart)
      while (first > 0 && !(target.At(first, r).attr & ATTR_DELIMITER))
        --first;
    if (!Redrawn(target, r, first, span.toRowEnd ? GRID_COLS : last + 1, out)) return false;
  }
  return true;
}

}  // namespace

void SearchedStreams(const Replayed& original, std::string_view input,
                     const OptimiseOptions& options, std::vector<std::string>& bodies) {
  BeamResult result;
  const bool found = BeamEncode(*original.grid, OptionsFor(original, options), result);
  if (found) bodies.push_back(result.bytes);
  if (found && !result.cheapest.empty()) bodies.push_back(result.cheapest);

  // Orphan halves no cells can draw are made again after the rest by the
  // characters that made them. A double-height character drawn in reading
  // order carries its zone into the row above, where the input may have drawn
  // that row after it: such a search leaves those rows for codes that draw
  // their cells again. The judge's codes bring the end state back.
  // It is run only for a screen with orphans or one the first search could
  // not draw: elsewhere it gains a few bytes at most, for the time of a
  // second search.
  std::string orphanCodes;
  auto rest = std::make_unique<ScreenGrid>();
  if (!OrphanMakers(input, original, orphanCodes, *rest)) {
    if (found) return;
    orphanCodes.clear();
    *rest = *original.grid;
  }
  BeamOptions loose = OptionsFor(original, options);
  loose.pictureOnly = true;
  loose.rowsAboveMayBreak = true;
  BeamResult drawn;
  if (!BeamEncode(*rest, loose, drawn)) return;
  for (const PatchSpan span : {PatchSpan{false, false}, PatchSpan{false, true},
                               PatchSpan{true, false}, PatchSpan{true, true}}) {
    std::string patched;
    if (Patched(*rest, drawn.bytes, span, patched)) bodies.push_back(patched + orphanCodes);
  }
}

void SearchedOverStreams(const Replayed& whole, const std::string& over,
                         const OptimiseOptions& options, std::vector<std::string>& bodies) {
  // A search starts between sequences: after bytes that leave one open, the
  // first bytes sent would be read as its end.
  if (Replay(over).end.state != DecoderState::Ground) return;
  BeamOptions beam = OptionsFor(whole, options);
  // Every cell is known, the over screen's and the cleared screen's under it.
  beam.written.reset();
  beam.statusRow = true;
  beam.clearScreen = false;
  beam.before = over;
  BeamResult result;
  if (!BeamEncode(*whole.grid, beam, result)) return;
  bodies.push_back(result.bytes);
  if (!result.cheapest.empty()) bodies.push_back(result.cheapest);
}
#else
void SearchedStreams(const Replayed&, std::string_view, const OptimiseOptions&,
                     std::vector<std::string>&) {}
void SearchedOverStreams(const Replayed&, const std::string&, const OptimiseOptions&,
                         std::vector<std::string>&) {}
#endif

}  // namespace zepc
