// The import of videotex files as a page: the files decoded in order from a
// cleared screen, as a terminal receives them one after the other, and the
// screen they leave made into a page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "emulator/display_watch.h"
#include "emulator/emulator.h"
#include "import/stream_decode.h"
#include "pagefile/page_image.h"
#include "screen/screen_grid.h"

namespace zepc {

// One import fed as the streams are read: the screen's state is all it
// keeps, so any length of input takes the same memory.
class VideotexImport {
 public:
  // Clears the grid and starts an emulator with zepc's default options on it.
  explicit VideotexImport(ScreenGrid& grid);
  // The next bytes, of one stream or the next: a code split between two
  // calls completes as one.
  void Feed(std::string_view bytes) { DecodeStream(emu_, bytes, facts_); }
  // The page that shows the screen, and what it cannot hold (see below).
  void Finish(PageImage& page, std::vector<std::string>& warnings) const;
  // The mask and cursor state the streams have left.
  DisplayState Display() const { return facts_.display.state; }

 private:
  ScreenGrid& grid_;
  Emulator emu_{};
  StreamFacts facts_;
};

// Decodes the streams with zepc's default emulator options into grid (cleared
// first) and makes page from it. What the page cannot hold is told in
// warnings, one English sentence each: what the status row shows, a stream
// that used roll mode or insertions (the page keeps only the final screen).
// display, when given, receives the mask and cursor state they leave.
void ImportVideotex(const std::vector<std::string>& streams, ScreenGrid& grid, PageImage& page,
                    std::vector<std::string>& warnings, DisplayState* display = nullptr);

}  // namespace zepc
