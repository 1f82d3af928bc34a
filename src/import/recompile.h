// A page compiled again and its stream decoded, to compare the screen it
// shows with the screen it was imported from.
#pragma once

#include <cstdint>
#include <string>

#include "emulator/display_watch.h"
#include "options/options.h"
#include "pagefile/page_image.h"
#include "screen/screen_grid.h"

namespace zepc {

// zepc's default options, with the options left to the page settled from its
// header, as a plain "zepc PAGE" run has them.
ProgramOptions DefaultOptionsFor(const PageImage& page);

struct Recompiled {
  std::uint64_t bytes = 0;     // length of the stream
  bool identical = false;      // the stream shows the original screen, all 25 rows
  bool pageIdentical = false;  // rows 1 to 24 are the original's
  std::string difference;      // the first differing cell, when not identical
  std::string pageDifference;  // the first differing cell of rows 1 to 24
};

// Compiles the page with the options and decodes the stream with zepc's
// default emulator options into shown (cleared first), noting the display
// state it leaves and its length in bytes. False when the page does not
// compile.
bool RecompiledScreen(const PageImage& page, const ProgramOptions& options, ScreenGrid& shown,
                      DisplayState& display, std::uint64_t& bytes);

// Compiles the page with the options, decodes the stream with zepc's default
// emulator options from a cleared screen and compares the screen, all 25
// rows, with original. False when the page does not compile.
bool Recompile(const PageImage& page, const ProgramOptions& options, const ScreenGrid& original,
               Recompiled& result);

}  // namespace zepc
