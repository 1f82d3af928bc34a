// How long the optimiser takes over a whole page on one core: every
// technique, every candidate replayed and judged. A page must take well under
// a second, and a stream of a few bytes about what starting a process costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "optimise/optimise_stream.h"

namespace zepc {
namespace {

// Mosaic art as drawing tools send it: a colour code before nearly every
// run, short runs, a few REPs.
std::string MosaicArt() {
  std::mt19937 random(4321);
  std::string bytes = "\x0c\x0e";
  for (int row = 1; row <= 24; ++row) {
    bytes += '\x1f';
    bytes += static_cast<char>(0x40 + row);
    bytes += '\x41';
    for (int col = 0; col < 40;) {
      bytes += '\x1b';
      bytes += static_cast<char>(0x40 + random() % 8);
      bytes += '\x1b';
      bytes += static_cast<char>(0x50 + random() % 8);
      const int run = 1 + static_cast<int>(random() % 6);
      const char block = static_cast<char>(random() % 2 ? 0x7F : 0x20 + random() % 0x20);
      for (int k = 0; k < run && col < 40; ++k, ++col)
        bytes += block;
    }
  }
  return bytes;
}

// A service's text page: a title band, coloured lines, a menu.
std::string TextPage() {
  std::mt19937 random(77);
  std::string bytes = "\x0c\x1f\x41\x41\x1b\x54\x1b\x47 Minitel: les services du jour      ";
  for (int row = 3; row <= 22; ++row) {
    bytes += '\x1f';
    bytes += static_cast<char>(0x40 + row);
    bytes += '\x43';
    for (int word = 0; word < 5; ++word) {
      bytes += '\x1b';
      bytes += static_cast<char>(0x40 + random() % 8);
      bytes += "annonce ";
    }
  }
  bytes += "\x1f\x58\x41\x1b\x45Votre choix: .... puis \x1b]Envoi";
  return bytes;
}

void OptimisePage(benchmark::State& state, const std::string& page) {
  OptimiseOptions options;
  options.threads = 1;
  OptimiseResult result;
  for (auto _ : state) {
    OptimiseStream(page, options, result);
    benchmark::DoNotOptimize(result.stream.data());
  }
  state.counters["input_bytes"] = static_cast<double>(page.size());
  state.counters["output_bytes"] = static_cast<double>(result.stream.size());
}

// The shortest page there is: the screen cleared and one letter.
void BM_OptimiseTinyStream(benchmark::State& state) {
  OptimisePage(state, "\x0c\x41");
}
void BM_OptimiseMosaicArt(benchmark::State& state) {
  OptimisePage(state, MosaicArt());
}
void BM_OptimiseTextPage(benchmark::State& state) {
  OptimisePage(state, TextPage());
}

BENCHMARK(BM_OptimiseTinyStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimiseMosaicArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimiseTextPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zepc
