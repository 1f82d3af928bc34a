// Character downloads and designations, built from the fuzz input into a
// stream of well-formed downloads (each ended by a US, as a page ends one)
// between designations, attribute codes, characters, moves and repetitions.
// Checked against what the target works out on its own: the glyph memory
// the stream leaves is the last pattern sent for each code; the stream fed
// whole leaves what it leaves fed byte by byte; the picture of every plain
// cell drawn with a downloaded set is its pattern in the cell's colours; the
// optimiser writes no longer a stream, which draws the same pixels and, unless
// only the picture counts, leaves the same glyphs.
//
// Input: one byte of flags (bit 0: only the picture counts), then operations.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "emulator/emulator.h"
#include "fuzz/download_model.h"
#include "fuzz/fuzz_support.h"
#include "optimise/optimise_stream.h"
#include "render/rasterise.h"
#include "screen/screen_grid.h"

namespace {

using zepc::GlyphPattern;

constexpr int CODES = zepc::DOWNLOAD_CODES;
constexpr int GROUPS = 14;
constexpr int OPERATIONS = 7;
constexpr std::size_t STREAM_MAX = 4000;  // keeps the optimiser quick

// The glyph memory as the target expects it: [set][code - 0x21].
using Expected = std::array<std::array<GlyphPattern, CODES>, 2>;

void Download(zepc::fuzz::InputReader& in, std::string& s, Expected& expected) {
  const int set = in.Byte() & 1;
  int code = in.Byte() % CODES;
  const int count = 1 + in.Byte() % 6;
  s += set ? "\x1f#   CI" : "\x1f#   BI";
  s += "\x1f#";
  s.push_back(static_cast<char>(0x21 + code));
  s.push_back('0');
  for (int i = 0; i < count; ++i, ++code) {
    std::uint8_t groups[GROUPS];
    const int n = in.Byte() % (GROUPS + 1);
    for (int g = 0; g < n; ++g) {
      groups[g] = in.Byte() & 0x3F;
      s.push_back(static_cast<char>(0x40 + groups[g]));
    }
    s.push_back('0');
    if (code < CODES) expected[set][code] = zepc::fuzz::PatternOf(groups, n);
  }
  s += "\x1f";
  s.push_back(static_cast<char>(0x41 + in.Byte() % 24));
  s.push_back(static_cast<char>(0x41 + in.Byte() % 40));
}

void Operation(zepc::fuzz::InputReader& in, std::string& s, Expected& expected) {
  static const char* const DESIGNATIONS[] = {"\x1b( B", "\x1b(@", "\x1b) C", "\x1b)c",
                                             "\x1b( A", "\x1b(B", "\x1b) B", "\x1b(  B"};
  switch (in.Byte() % OPERATIONS) {
    case 0:
      Download(in, s, expected);
      break;
    case 1:
      s += DESIGNATIONS[in.Byte() % std::size(DESIGNATIONS)];
      break;
    case 2:  // an attribute code or a mode
      s.push_back(in.Byte() & 1 ? '\x0e' : '\x0f');
      s.push_back('\x1b');
      s.push_back(static_cast<char>(0x40 + in.Byte() % 0x20));
      break;
    case 3:
      for (int n = 1 + in.Byte() % 8; n > 0; --n)
        s.push_back(static_cast<char>(0x20 + in.Byte() % 0x60));
      break;
    case 4:
      s += "\x1f";
      s.push_back(static_cast<char>(0x41 + in.Byte() % 24));
      s.push_back(static_cast<char>(0x41 + in.Byte() % 40));
      break;
    case 5:
      s += "\x12";
      s.push_back(static_cast<char>(0x40 + in.Byte() % 0x40));
      break;
    default:
      s.push_back(in.Byte() & 1 ? '\x0c' : '\x1e');
      break;
  }
}

std::unique_ptr<zepc::ScreenGrid> Played(const std::string& s) {
  auto grid = std::make_unique<zepc::ScreenGrid>();
  zepc::ClearGrid(grid.get());
  zepc::Emulator emu = zepc::EmulatorOn(*grid, zepc::PROGRAM_EMULATOR_OPTIONS);
  zepc::EmulateBytes(emu, s);
  return grid;
}

bool SamePixels(const zepc::ScreenGrid& a, const zepc::ScreenGrid& b) {
  using namespace zepc;
  for (const FlashPhase phase : {FlashPhase::VISIBLE, FlashPhase::HIDDEN})
    for (const bool reveal : {false, true}) {
      RenderOptions options;
      options.scale = 1;
      options.flash = phase;
      options.reveal = reveal;
      if (!(RasteriseGrid(a, options).pixels == RasteriseGrid(b, options).pixels)) return false;
    }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  fuzz::InputReader in(data, size);
  const bool pictureOnly = (in.Byte() & 1) != 0;
  std::string stream;
  auto expected = std::make_unique<Expected>();
  while (!in.Empty() && stream.size() < STREAM_MAX)
    Operation(in, stream, *expected);

  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  auto emu = std::make_unique<Emulator>(EmulatorOn(*grid, PROGRAM_EMULATOR_OPTIONS));
  for (const char c : stream)
    EmulateByte(*emu, static_cast<std::uint8_t>(c));
  const auto whole = Played(stream);
  fuzz::Check(std::memcmp(whole.get(), grid.get(), sizeof(ScreenGrid)) == 0,
              "fed whole, the same screen and glyphs");
  for (int set = 0; set < 2; ++set)
    for (int code = 0; code < CODES; ++code)
      fuzz::Check(grid->glyphs.Of(set == 1, static_cast<std::uint8_t>(0x21 + code)) ==
                      (*expected)[set][code],
                  "each code holds the last pattern sent for it");

  RenderOptions plain;
  plain.scale = 1;
  const RgbImage image = RasteriseGrid(*grid, plain);
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int col = 0; col < GRID_COLS; ++col) {
      const char* fault = fuzz::PlainCellFault(*grid, image, col, row);
      fuzz::Check(fault == nullptr, fault);
    }

  OptimiseOptions options;
  options.pictureOnly = pictureOnly;
  options.search = false;
  OptimiseResult result;
  OptimiseStream(stream, options, result);
  fuzz::Check(result.stream.size() <= stream.size(), "the optimised stream is no longer");
  const auto optimised = Played(result.stream);
  fuzz::Check(SamePixels(*grid, *optimised), "the optimised stream draws the same pixels");
  fuzz::Check(pictureOnly || optimised->glyphs == grid->glyphs,
              "the optimised stream leaves the same glyphs");
  return 0;
}
