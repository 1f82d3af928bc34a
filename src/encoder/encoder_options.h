// The encoder's option block: sixteen bytes, copied whole from the program's
// options into the encoder at the start of a compilation.
#pragma once

#include <cstdint>

namespace zepc {

// Which cells already on screen the encoder may leave out.
enum class OmMode : std::uint8_t {
  OM_MODE_OFF = 0,  // none
  OM_MODE_OM = 1,   // those that need a move or codes
  OM_MODE_OMC = 2,  // those written at the cursor
};
using enum OmMode;

struct EncoderOptions {
  std::uint8_t CSI;   // ANSI cursor sequences may be used
  std::uint8_t OIG;   // a mosaic space takes the current colours
  std::uint8_t OIT;   // a plain text space takes the current foreground
  std::uint8_t OR;    // runs are sent with REP
  std::uint8_t ORX;   // REP only right after the literal it repeats
  std::uint8_t CE;    // covered halves are sent as spaces
  std::uint8_t FDG;   // every mosaic space is a delimiter
  std::uint8_t FDT;   // every text space is a delimiter
  std::uint8_t VE;    // empty cells are sent as mosaic spaces
  std::uint8_t ORC;   // a run of spaces to the row end may become CAN
  std::uint8_t OSG;   // SO again ends separated mosaic
  std::uint8_t OST;   // SI again ends inverse and size
  std::uint8_t OST2;  // with OST, SI again ends underline too
  OmMode omMode;      // which cells on screen may be left out
  std::uint8_t DC;    // single steps may wrap across the top and bottom edges
  std::uint8_t roll;  // the terminal is in roll mode (set by the driver only)
};
static_assert(sizeof(EncoderOptions) == 16);

}  // namespace zepc
