#include "optimise/replay.h"

#include "options/options.h"
#include "look/screen_look.h"

namespace zepc {
namespace {

// Fills the screen before the play to see which cells the stream writes: a
// code no stream can leave in a cell, with the cleared cell's attributes.
constexpr std::uint8_t CELL_UNWRITTEN = 0x01;

}  // namespace

Player::Player() : grid_(std::make_unique<ScreenGrid>()) {
  ClearGrid(grid_.get());
  for (auto& row : grid_->cells)
    for (Cell& cell : row)
      cell.ch = CELL_UNWRITTEN;
  emu_.grid = grid_.get();
  ResetEmulator(emu_);
  emu_.options = ProgramOptions{}.emulator;
}

Player::Player(const Player& other)
    : grid_(std::make_unique<ScreenGrid>(*other.grid_)), emu_(other.emu_), marks_(other.marks_) {
  emu_.grid = grid_.get();
}

void Player::Feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    const DecoderState before = emu_.state;
    EmulateByte(emu_, b);
    MarkByte(marks_, before, emu_, b);
  }
}

Replayed Player::Result() const {
  Replayed out;
  out.grid = std::make_unique<ScreenGrid>(*grid_);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) {
      Cell& cell = out.grid->At(c, r);
      out.written[r][c] = cell.ch != CELL_UNWRITTEN;
      if (!out.written[r][c]) cell.ch = CHAR_EMPTY;
    }
  out.marks = marks_;
  out.end = TerminalEndOf(emu_, marks_);
  return out;
}

Replayed Replay(std::string_view bytes) {
  Player player;
  player.Feed(bytes);
  return player.Result();
}

bool SameOutcome(const Replayed& original, const Replayed& candidate, bool pictureOnly,
                 std::string* where) {
  if (original.written != candidate.written) {
    if (where) *where = "other cells written";
    return false;
  }
  if (!SamePicture(*original.grid, *candidate.grid, 0, where)) return false;
  if (pictureOnly || original.end == candidate.end) return true;
  if (where) *where = "another end state";
  return false;
}

}  // namespace zepc
