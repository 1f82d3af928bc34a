// How long the beam encoder takes over whole pages: dense mosaic art in many
// colours (the hardest case: every cell to draw) and a page of coloured text,
// at the default beam width and wider. A page must take well under a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "optimise/beam_encoder.h"

namespace zepc {
namespace {

// The screen a stream leaves from a cleared screen.
std::unique_ptr<ScreenGrid> Screen(const std::string& bytes) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu{};
  emu.grid = grid.get();
  ResetEmulator(emu);
  for (const char b : bytes)
    EmulateByte(emu, static_cast<std::uint8_t>(b));
  return grid;
}

// Mosaic art: short runs of blocks, colours changing every few cells.
std::string MosaicArt() {
  std::mt19937 random(1234);
  std::string bytes = "\x0c\x0e";
  for (int cell = 0; cell < 24 * 40; ++cell) {
    if (random() % 4 == 0) {
      bytes += '\x1b';
      bytes += static_cast<char>(0x40 + random() % 8);
    }
    if (random() % 6 == 0) {
      bytes += '\x1b';
      bytes += static_cast<char>(0x50 + random() % 8);
    }
    bytes += static_cast<char>(random() % 3 == 0 ? 0x7F : 0x20 + random() % 0x20);
  }
  return bytes;
}

// Rows of words in several colours on coloured bands.
std::string TextPage() {
  std::mt19937 random(99);
  std::string bytes = "\x0c";
  for (int row = 1; row <= 24; ++row) {
    bytes += "\x1f";
    bytes += static_cast<char>(0x40 + row);
    bytes += '\x41';
    bytes += "\x1b";
    bytes += static_cast<char>(0x50 + row % 8);
    bytes += ' ';
    for (int word = 0; word < 6; ++word) {
      bytes += "\x1b";
      bytes += static_cast<char>(0x40 + random() % 8);
      bytes += "Minitel ";
    }
  }
  return bytes;
}

void Encode(benchmark::State& state, const std::string& bytes) {
  const std::unique_ptr<ScreenGrid> target = Screen(bytes);
  BeamOptions options;
  options.width = static_cast<int>(state.range(0));
  options.pictureOnly = true;
  std::size_t size = 0;
  for (auto _ : state) {
    BeamResult result;
    if (!BeamEncode(*target, options, result)) state.SkipWithError("no stream found");
    size = result.bytes.size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["bytes/page"] = static_cast<double>(size);
  state.counters["input bytes"] = static_cast<double>(bytes.size());
}

void BM_BeamEncodeMosaicArt(benchmark::State& state) {
  Encode(state, MosaicArt());
}
void BM_BeamEncodeTextPage(benchmark::State& state) {
  Encode(state, TextPage());
}

// The default width is 32.
BENCHMARK(BM_BeamEncodeMosaicArt)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamEncodeTextPage)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zepc
