// The encoder's record: its options, its model of the terminal (cursor,
// drawing state, last character shown) and the run of one character held back
// to be sent with REP.
#pragma once

#include <cstdint>

#include "encoder/encoder_options.h"
#include "screen/screen_grid.h"

namespace zepc {

struct Encoder {
  EncoderOptions options;
  std::uint8_t lastChar;  // last page character sent literally (0: none yet)
  bool lastMosaic;        // lastChar was sent in mosaic mode
  bool lastLiteral;       // nothing sent since lastChar was written
  std::uint8_t curCol;    // model cursor, with the pending run counted as sent
  std::uint8_t curRow;
  Attr state;           // drawing state
  bool positionKnown;   // false until the terminal's cursor is established
  std::uint8_t runCol;  // first character of the pending run
  std::uint8_t runRow;
  std::uint8_t runChar;
  std::uint16_t runCount;  // 0: no pending run
  Attr runState;           // drawing state the run's characters are shown with
  ScreenGrid* grid;        // not owned
  bool wrapped;            // the last character written since the last row feed wrapped
  bool runScrolled;        // the run's last character scrolled the screen in roll mode
};

}  // namespace zepc
