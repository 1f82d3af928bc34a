// How long CompilePage takes on each example page of examples/, with the
// options the page settles, the prologue (and for chain.zep the chained
// frame and its replay through the emulator) included. The folder is
// ZEPC_EXAMPLES_DIR if set, else examples/ beside the sources.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "options/options.h"
#include "options/page_settings.h"
#include "pagefile/page_reader.h"

namespace zepc {
namespace {

std::filesystem::path ExamplesDir() {
  if (const char* dir = std::getenv("ZEPC_EXAMPLES_DIR")) return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "examples";
}

void CompileExample(benchmark::State& state, const std::string& name) {
  PageImage page;
  ClearPageImage(page);
  const std::filesystem::path dir = ExamplesDir();
  if (!LoadPage((dir / (name + ".zep")).string(), page).Ok()) {
    state.SkipWithError("no example page: set ZEPC_EXAMPLES_DIR");
    return;
  }
  ProgramOptions options;
  DefaultOptionsForPage(page.header, options);
  options.CH = dir.string();  // where chain.zep finds its frame
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    CodeBuffer codes;
    if (!CompilePage(page, options, codes).Ok()) {
      state.SkipWithError("the page does not compile");
      return;
    }
    bytes = codes.CodeCount();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["codes"] = static_cast<double>(bytes);
}

void BM_CompilePageTitle(benchmark::State& state) {
  CompileExample(state, "title");
}
void BM_CompilePageMosaic(benchmark::State& state) {
  CompileExample(state, "mosaic");
}
void BM_CompilePageChain(benchmark::State& state) {
  CompileExample(state, "chain");
}

BENCHMARK(BM_CompilePageTitle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompilePageMosaic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompilePageChain)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zepc
