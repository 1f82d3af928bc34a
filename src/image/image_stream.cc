#include "image/image_stream.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "emulator/emulator.h"
#include "image/image_page.h"
#include "import/recompile.h"
#include "import/screen_compare.h"
#include "look/screen_look.h"
#include "optimise/optimise_stream.h"

namespace zepc {
namespace {

struct OptionSet {
  std::string name;
  ProgramOptions options;
};

// Every combination of the options that may shorten a mosaic page: OSG, OIG,
// repetition only right after its character, and drawing bottom-up. CSI
// cursor sequences are left out: not every Minitel has them.
std::vector<OptionSet> OptionSets(const ProgramOptions& base) {
  std::vector<OptionSet> sets;
  for (int bits = 0; bits < 16; ++bits) {
    OptionSet set{"", base};
    const auto flag = [&](int bit, std::uint8_t& option, const char* name) {
      if ((bits & bit) == 0) return;
      option = 1;
      if (!set.name.empty()) set.name += ' ';
      set.name += name;
    };
    EncoderOptions& en = set.options.encoder;
    flag(1, en.OSG, "OSG");
    flag(2, en.OIG, "OIG");
    flag(4, en.ORX, "ORX");
    std::uint8_t bottomUp = 0;
    flag(8, bottomUp, "MBH");
    if (bottomUp) set.options.displayOrder = ORDER_BOTTOM_UP;
    if (set.name.empty()) set.name = "default";
    sets.push_back(std::move(set));
  }
  return sets;
}

// The stream of the page, or nothing when it does not compile (an image page
// chains no file, so it always does).
bool Compile(const PageImage& page, const ProgramOptions& options, std::string& bytes) {
  CodeBuffer codes;
  if (!CompilePage(page, options, codes).Ok()) return false;
  bytes = CodeBytes(codes);
  return true;
}

void Decode(std::string_view bytes, ScreenGrid& grid) {
  ClearGrid(&grid);
  Emulator emu = EmulatorOn(grid, PROGRAM_EMULATOR_OPTIONS);
  EmulateBytes(emu, bytes);
}

}  // namespace

ImageStream EncodeImagePage(const PageImage& page) {
  ImageStream best;
  auto reference = std::make_unique<ScreenGrid>();
  auto shown = std::make_unique<ScreenGrid>();
  bool first = true;
  for (const OptionSet& set : OptionSets(DefaultOptionsFor(page))) {
    std::string bytes;
    if (!Compile(page, set.options, bytes)) continue;
    if (first) {
      Decode(bytes, *reference);
      best = {std::move(bytes), set.name};
      first = false;
      continue;
    }
    if (bytes.size() >= best.bytes.size()) continue;
    Decode(bytes, *shown);
    if (FirstScreenDifference(*reference, *shown).empty()) best = {std::move(bytes), set.name};
  }
  // The optimiser starts from the best of them; it judges every stream it
  // makes against the one it is given, so its result draws the same screen
  // and leaves the terminal in the same state.
  OptimiseResult optimised;
  OptimiseStream(best.bytes, OptimiseOptions{}, optimised);
  if (optimised.stream.size() < best.bytes.size())
    best = {std::move(optimised.stream), best.options + ", optimised"};
  return best;
}

bool StreamDrawsPage(const PageImage& page, std::string_view stream, std::string* where) {
  auto meant = std::make_unique<ScreenGrid>();
  PageToGrid(page, *meant);
  auto shown = std::make_unique<ScreenGrid>();
  Decode(stream, *shown);
  return SamePicture(*meant, *shown, 0, where);
}

}  // namespace zepc
