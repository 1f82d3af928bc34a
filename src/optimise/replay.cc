/*
 * Plays a byte stream through an emulator that draws on a private grid, and judges whether two
 * plays agree. A player first fills its grid with a marker code, so the cells that still hold it
 * at the end are the ones the stream left alone; Result turns them into empty cells and records
 * the rest as written. Beside the emulator runs a set of marks, brought up to date after each
 * byte. SameState compares two players part way, everything included, while SameOutcome compares
 * only what two finished plays leave behind.
 */
#include "optimise/replay.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "emulator/emulator.h"
#include "look/screen_look.h"

namespace zepc {
namespace {

// Fills the screen before the play to see which cells the stream writes: a
// code no stream can leave in a cell, with the cleared cell's attributes.
constexpr std::uint8_t CELL_UNWRITTEN = 0x01;

}  // namespace

Player::Player() : grid_(std::make_unique<ScreenGrid>()) {
  ClearGrid(grid_.get());
  // Only the character is replaced, after ClearGrid has set the attributes; the other order would
  // wipe the marker out.
  for (auto& row : grid_->cells)
    for (Cell& cell : row)
      cell.ch = CELL_UNWRITTEN;
  emu_ = EmulatorOn(*grid_, PROGRAM_EMULATOR_OPTIONS);
}

Player::Player(const Player& other)
    : grid_(std::make_unique<ScreenGrid>(*other.grid_)), emu_(other.emu_), marks_(other.marks_) {
  // The copied emulator still points at the other player's grid. Without this the copy would draw
  // on that screen, and on freed memory once the other player is gone.
  emu_.grid = grid_.get();
}

void Player::Feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    // MarkByte needs the decoder state the byte arrived in, which EmulateByte may change, so it is
    // saved first.
    const DecoderState before = emu_.state;
    EmulateByte(emu_, b);
    MarkByte(marks_, before, emu_, b);
  }
}

Replayed Player::Result() const {
  Replayed out;
  // A copy is changed, not the player's own grid: the markers stay there, and the player can be
  // fed more bytes and asked again.
  out.grid = std::make_unique<ScreenGrid>(*grid_);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) {
      Cell& cell = out.grid->At(c, r);
      // Tested before the marker is replaced below, as an unwritten cell then looks like one that
      // holds CHAR_EMPTY.
      out.written[r][c] = cell.ch != CELL_UNWRITTEN;
      if (!out.written[r][c]) cell.ch = CHAR_EMPTY;
    }
  out.marks = marks_;
  out.end = TerminalEndOf(emu_, marks_);
  return out;
}

namespace {

// Every field of the emulator but its grid is compared below: a field added
// to it changes its size, and must be compared here too before this builds.
static_assert(sizeof(Emulator) == 64, "compare the emulator's new field in SameEmulator");

// The grid pointers are left out because each player owns its own grid, so they would differ even
// between equal players; SameState compares the contents.
bool SameEmulator(const Emulator& a, const Emulator& b) {
  const EmulatorOptions& x = a.options;
  const EmulatorOptions& y = b.options;
  return a.state == b.state && x.ET == y.ET && x.ER == y.ER && x.EI == y.EI && x.EC == y.EC &&
         a.lastChar == b.lastChar && a.insertMode == b.insertMode && a.pageMode == b.pageMode &&
         a.col == b.col && a.row == b.row && a.attr == b.attr && a.pendingZone == b.pendingZone &&
         a.savedValid == b.savedValid && a.savedCol == b.savedCol && a.savedRow == b.savedRow &&
         a.savedAttr == b.savedAttr && a.savedPending == b.savedPending && a.accent == b.accent &&
         a.seqCount == b.seqCount && a.seqFirst == b.seqFirst &&
         a.transparentLeft == b.transparentLeft && a.csiValue == b.csiValue &&
         a.csiIndex == b.csiIndex && a.seqSecond == b.seqSecond && a.lastCharRom == b.lastCharRom &&
         a.g0Downloaded == b.g0Downloaded && a.g1Downloaded == b.g1Downloaded &&
         a.loading == b.loading && a.loadingMosaic == b.loadingMosaic && a.loadCode == b.loadCode &&
         a.loadGroups == b.loadGroups &&
         std::equal(std::begin(a.csiParams), std::end(a.csiParams), std::begin(b.csiParams));
}

bool SameMarks(const StreamMarks& a, const StreamMarks& b) {
  return a.cursorShown == b.cursorShown && a.screenMasked == b.screenMasked &&
         a.downloadsSets == b.downloadsSets && a.designations == b.designations &&
         a.escapeLength == b.escapeLength &&
         std::equal(std::begin(a.escape), std::end(a.escape), std::begin(b.escape));
}

}  // namespace

bool Player::SameState(const Player& other) const {
  // Compared byte for byte, markers included: a cell never written differs from one written with a
  // blank, even where both would look alike.
  return SameEmulator(emu_, other.emu_) && SameMarks(marks_, other.marks_) &&
         std::memcmp(grid_.get(), other.grid_.get(), sizeof(ScreenGrid)) == 0;
}

Replayed Replay(std::string_view bytes) {
  Player player;
  player.Feed(bytes);
  return player.Result();
}

bool SameOutcome(const Replayed& original, const Replayed& candidate, bool pictureOnly,
                 std::string* where) {
  // The written cells come first because the grids no longer show this difference. The text in
  // where is set only on a mismatch, so after a match it keeps what it held.
  if (original.written != candidate.written) {
    if (where) *where = "other cells written";
    return false;
  }
  if (!SamePicture(*original.grid, *candidate.grid, 0, where)) return false;
  if (pictureOnly) return true;
  // The downloaded glyphs stay in the terminal for what follows.
  if (!(original.grid->glyphs == candidate.grid->glyphs)) {
    if (where) *where = "other downloaded glyphs";
    return false;
  }
  if (original.end == candidate.end) return true;
  if (where) *where = "another end state";
  return false;
}

}  // namespace zepc
