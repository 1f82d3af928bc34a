// How long the encoder takes over a whole page of dense mosaic art, and over a
// whole page of text beside it: the same number of cells, so the two times
// compare per cell.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <random>

#include "encoder/cell_encoder.h"

namespace zepc {
namespace {

// Measures EncodeCell over whole pages of 24 rows by 40 columns, built before the timed loop so
// that making them costs nothing in the result. Both page makers seed their generator with a
// constant, so every run encodes the same cells. EncodePage starts each iteration from a cleared
// grid and a reset encoder, passes the cells in reading order and then flushes what the encoder
// still holds. Its byte count grows over all iterations and becomes an average at the end.
struct Page {
  Cell cells[24][40];
};

// Mosaic art in many colours, with short runs, as drawn pictures have.
Page DenseMosaicPage() {
  Page page{};
  std::mt19937 random(1234);
  for (int r = 0; r < 24; ++r) {
    for (int c = 0; c < 40; ++c) {
      // Column 0 has no left neighbour to copy, and the short circuit then draws no random number.
      const bool repeat = c > 0 && random() % 3 == 0;
      if (repeat) {
        page.cells[r][c] = page.cells[r][c - 1];
        continue;
      }
      const int fg = static_cast<int>(random() % 8);
      const int bg = static_cast<int>(random() % 8);
      // The foreground takes the low three bits and the background the next three: fg 5 and bg 2
      // give 5 | 16 = 21.
      const Attr attr = static_cast<Attr>(ATTR_MOSAIC | ATTR_STEADY | fg | (bg << 3) |
                                          (random() % 5 == 0 ? ATTR_UNDERLINE : 0));
      // The remainder runs from 0 to 0x5F, so the character lies between 0x20 and 0x7F.
      page.cells[r][c] = Cell{static_cast<std::uint8_t>(0x20 + random() % 0x60), attr};
    }
  }
  return page;
}

// Running text in a few colours, with accented letters sent through G2, as
// an article page has: every cell a text character.
Page FullTextPage() {
  static const std::uint8_t WORDS[][8] = {{'M', 'i', 'n', 'i', 't', 'e', 'l'},
                                          {'p', 'a', 'g', 'e'},
                                          {'d', 0x82, 'j', 0x85},
                                          {'f', 'r', 'a', 'n', 0x87, 'a', 'i', 's'},
                                          {'l', 'e'},
                                          {'t', 'e', 'x', 't', 'e'},
                                          {'g', 'r', 'a', 'n', 'd'},
                                          {0x88, 't', 'r', 'e'},
                                          {'a', 'n', 'n', 0x82, 'e'}};
  Page page{};
  std::mt19937 random(4321);
  for (int r = 0; r < 24; ++r) {
    const Attr attr = static_cast<Attr>(ATTR_STEADY | (r % 4 == 0 ? 3 : RANK_WHITE));
    int c = 0;
    while (c < 40) {
      const std::uint8_t* word = WORDS[random() % std::size(WORDS)];
      // Shorter words end at their zero fill; "français" fills all eight places, so only the bound
      // on i stops it.
      for (int i = 0; i < 8 && word[i] != 0 && c < 40; ++i)
        page.cells[r][c++] = Cell{word[i], attr};
      // A word that reaches the right edge is cut there and gets no space.
      if (c < 40) page.cells[r][c++] = Cell{CHAR_SPACE, attr};
    }
  }
  return page;
}

void EncodePage(benchmark::State& state, const Page& page, bool allOptions) {
  ScreenGrid grid;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    ClearGrid(&grid);
    Encoder encoder{};
    encoder.grid = &grid;
    ResetEncoder(encoder);
    // The options are set after the reset, so that it cannot undo them.
    if (allOptions) {
      EncoderOptions& o = encoder.options;
      o.OIG = o.OIT = o.ORX = o.CE = o.VE = o.OSG = o.OST = o.OST2 = o.DC = 1;
      o.omMode = OM_MODE_OMC;
    } else {
      encoder.options = EncoderOptions{};
    }
    for (int r = 0; r < 24; ++r) {
      for (int c = 0; c < 40; ++c) {
        // The first column has no left cell and passes an empty one instead.
        const Cell left = c > 0 ? page.cells[r][c - 1] : Cell{CHAR_EMPTY, 0};
        const Cell& cell = page.cells[r][c];
        bytes += EncodeCell(encoder, c, r + 1, cell.ch, cell.attr, left).length;
      }
    }
    bytes += FlushPending(encoder).length;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes/page"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

void BM_EncodePageAllOptionsOn(benchmark::State& state) {
  EncodePage(state, DenseMosaicPage(), true);
}
void BM_EncodePageAllOptionsOff(benchmark::State& state) {
  EncodePage(state, DenseMosaicPage(), false);
}
void BM_EncodeTextPageAllOptionsOn(benchmark::State& state) {
  EncodePage(state, FullTextPage(), true);
}
void BM_EncodeTextPageAllOptionsOff(benchmark::State& state) {
  EncodePage(state, FullTextPage(), false);
}

BENCHMARK(BM_EncodePageAllOptionsOn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeTextPageAllOptionsOn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodePageAllOptionsOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeTextPageAllOptionsOff)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zepc
