// How fast the emulator decodes real videotex: every page of shared/vdt/
// concatenated, as one chained stream, fed to EmulateByte byte by byte.
// The folder is ZEPC_VDT_DIR if set, else ../shared/vdt beside the sources.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "emulator/emulator.h"

namespace zepc {
namespace {

std::filesystem::path VdtDir() {
  if (const char* dir = std::getenv("ZEPC_VDT_DIR")) return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "shared" /
         "vdt";
}

std::vector<std::uint8_t> AllPages() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(VdtDir(), error))
    if (entry.path().extension() == ".vdt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::uint8_t> bytes;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return bytes;
}

void EmulateRealPages(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = AllPages();
  if (bytes.empty()) {
    state.SkipWithError("no videotex files: set ZEPC_VDT_DIR");
    return;
  }
  ScreenGrid grid;
  for (auto _ : state) {
    ClearGrid(&grid);
    Emulator emu = EmulatorOn(grid, EMULATOR_RESET_OPTIONS);
    EmulateBytes(emu, bytes);
    benchmark::DoNotOptimize(grid);
    benchmark::DoNotOptimize(emu.col);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(EmulateRealPages);

}  // namespace
}  // namespace zepc
