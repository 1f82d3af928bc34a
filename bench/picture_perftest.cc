// What a picture of a screen costs beside the floor of writing its pixels at
// all: the screen drawn (640 x 500 pixels, scale 2) and written as vdt show
// -o writes it, a PNG of palette indices, against the same pixels written as
// an uncompressed 24-bit BMP, which any renderer can do with no encoder. Both
// write to /dev/null, on a one-character page and on a page of dense mosaic
// art. The ratio of the PNG to the BMP time is the writer's overhead.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "emulator/emulator.h"
#include "render/png_file.h"
#include "render/rasterise.h"

namespace zepc {
namespace {

ScreenGrid ScreenOf(const std::string& bytes) {
  ScreenGrid grid;
  ClearGrid(&grid);
  Emulator emu = EmulatorOn(grid, PROGRAM_EMULATOR_OPTIONS);
  EmulateBytes(emu, bytes);
  return grid;
}

// Mosaic cells in random colours on every row.
std::string DenseMosaic() {
  std::mt19937 random(99);
  std::string bytes = "\x0c\x0e";
  for (int cell = 0; cell < 24 * 40; ++cell) {
    bytes += '\x1b';
    bytes += static_cast<char>(0x40 + random() % 8);
    bytes += '\x1b';
    bytes += static_cast<char>(0x50 + random() % 8);
    bytes += static_cast<char>(0x20 + random() % 0x20);
  }
  return bytes;
}

// A 24-bit BMP, bottom row first, rows padded to 4 bytes.
void WriteBmp(const RgbImage& image, std::FILE* out) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
  const std::uint32_t size = 54 + rowBytes * static_cast<std::uint32_t>(image.height);
  std::uint8_t header[54] = {'B', 'M'};
  const auto put32 = [&header](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      header[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(image.width));
  put32(22, static_cast<std::uint32_t>(image.height));
  header[26] = 1;
  header[28] = 24;
  std::fwrite(header, 1, sizeof header, out);
  std::vector<std::uint8_t> row(rowBytes, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = image.At(x, y);
      row[3 * x] = c.b;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.r;
    }
    std::fwrite(row.data(), 1, row.size(), out);
  }
}

void Png(benchmark::State& state, const std::string& stream) {
  const ScreenGrid grid = ScreenOf(stream);
  RenderOptions options;
  options.scale = 2;
  std::string error;
  for (auto _ : state) {
    const RgbImage image = RasteriseGrid(grid, options);
    if (!WritePng("/dev/null", image, error)) state.SkipWithError(error.c_str());
  }
}

void Bmp(benchmark::State& state, const std::string& stream) {
  const ScreenGrid grid = ScreenOf(stream);
  RenderOptions options;
  options.scale = 2;
  std::FILE* out = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    const RgbImage image = RasteriseGrid(grid, options);
    WriteBmp(image, out);
    std::fflush(out);
  }
  std::fclose(out);
}

void BM_PictureOneCharacterPng(benchmark::State& state) {
  Png(state, "A");
}
void BM_PictureOneCharacterBmp(benchmark::State& state) {
  Bmp(state, "A");
}
void BM_PictureDenseMosaicPng(benchmark::State& state) {
  Png(state, DenseMosaic());
}
void BM_PictureDenseMosaicBmp(benchmark::State& state) {
  Bmp(state, DenseMosaic());
}

BENCHMARK(BM_PictureOneCharacterPng)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureOneCharacterBmp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureDenseMosaicPng)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureDenseMosaicBmp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zepc
