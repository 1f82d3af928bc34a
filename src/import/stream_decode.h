// Decoding a videotex stream through the emulator while noting what it does
// that a page file cannot hold: the page keeps the final screen only.
#pragma once

#include <string_view>

#include "emulator/display_watch.h"
#include "emulator/emulator.h"

namespace zepc {

// What a stream did on its way to its final screen.
struct StreamFacts {
  bool rollMode = false;   // entered roll mode (the screen may have scrolled)
  bool insertion = false;  // insert mode, or inserted or deleted characters or rows
  DisplayWatch display;    // the mask and cursor state it leaves
};

// Feeds every byte to the emulator, adding to facts.
void DecodeStream(Emulator& emu, std::string_view bytes, StreamFacts& facts);

}  // namespace zepc
