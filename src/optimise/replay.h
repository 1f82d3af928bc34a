// A stream played through the emulator from a cleared screen, as a terminal
// receives it, and the judge of two such plays: the same picture and, unless
// only the picture counts, the same end state.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "emulator/emulator.h"
#include "look/terminal_end.h"
#include "screen/screen_grid.h"

namespace zepc {

struct Replayed {
  std::unique_ptr<ScreenGrid> grid;  // rows 0 to 24 as the stream leaves them
  // The cells the stream writes (a character, a blank by an erase, a row
  // scrolled or shifted into them). A terminal keeps what the screen showed
  // before in the others, so a candidate must write the same cells.
  std::array<std::array<bool, GRID_COLS>, GRID_ROWS> written{};
  TerminalEnd end;
  StreamMarks marks;
};

// A terminal part way through a play; a copy goes on from the same point.
class Player {
 public:
  Player();
  Player(const Player& other);
  Player& operator=(const Player&) = delete;

  void Feed(std::string_view bytes);
  Replayed Result() const;
  // True when both terminals are in the same state, screen included: the
  // same bytes from here on leave the same outcome.
  bool SameState(const Player& other) const;
  // The character a REP would repeat now.
  std::uint8_t LastChar() const { return emu_.lastChar; }
  // The drawing attributes in force now, and the zone changes pending.
  Attr DrawingState() const { return emu_.attr; }
  Attr PendingZone() const { return emu_.pendingZone; }

 private:
  std::unique_ptr<ScreenGrid> grid_;  // every cell marked unwritten at the start
  Emulator emu_{};
  StreamMarks marks_;
};

// Plays bytes from a cleared screen with zepc's default emulator options.
Replayed Replay(std::string_view bytes);

// True when the candidate leaves the original's picture: the same cells
// written, the same pixels on all 25 rows (a status row never written stays
// untouched); and, unless pictureOnly, the same end state and the same
// downloaded glyphs. When where is
// given and they differ, it says how.
bool SameOutcome(const Replayed& original, const Replayed& candidate, bool pictureOnly,
                 std::string* where = nullptr);

}  // namespace zepc
