// The whole compilation of an arbitrary page file under options taken from
// the input, with the emulator replaying an arbitrary chained file: the run
// prints its lines and never reads or writes outside its blocks.
//
// Input: one flag byte, a 16-bit length and that many bytes of option text
// (read as one command-line parameter), a 16-bit length and that many bytes of
// the chained file "C.VDT", then the page file. Everything happens in the
// process's scratch directory, which is the current directory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "emulator/emulator.h"
#include "front/option_reader.h"
#include "front/prepare_page.h"
#include "front/write_output.h"
#include "fuzz/fuzz_support.h"
#include "options/options.h"
#include "options/page_file_name.h"
#include "pagefile/page_image.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "screen/screen_grid.h"

namespace {

constexpr std::uint8_t FLAG_CHAIN = 0x01;  // the page chains "C.VDT" whatever it says
constexpr std::uint8_t FLAG_WRITE = 0x02;  // also write the output file
constexpr std::string_view CHAINED_NAME = "C.VDT";
constexpr std::string_view PAGE_NAME = "PAGE";

// Names that could leave the scratch directory are not followed: the run
// must not read or write the machine's other files.
bool StaysInScratch(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

void SetStored(zepc::StoredString& s, std::string_view text) {
  s.length = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    s.chars[i] = static_cast<std::uint8_t>(text[i]);
}

// The codes through a fresh emulator, as a terminal would receive the file.
void ReplayCodes(const zepc::CodeBuffer& codes, const zepc::EmulatorOptions& options) {
  auto grid = std::make_unique<zepc::ScreenGrid>();
  zepc::ClearGrid(grid.get());
  zepc::Emulator emu = zepc::EmulatorOn(*grid, options);
  zepc::EmulateCodes(emu, codes);
  zepc::fuzz::Check(emu.col < zepc::GRID_COLS && emu.row < zepc::GRID_ROWS,
                    "the replayed cursor is on the screen");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zepc::fuzz::Check(chdir(zepc::fuzz::Scratch().Path().c_str()) == 0,
                    "the scratch directory is the current one");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  fuzz::InputReader input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string_view optionText = input.Bytes(input.Word());
  const std::string_view chained = input.Bytes(input.Word());
  const std::string_view pageBytes = input.Rest();
  const fuzz::ScratchDir& scratch = fuzz::Scratch();
  scratch.Write(CHAINED_NAME, reinterpret_cast<const std::uint8_t*>(chained.data()),
                chained.size());
  scratch.Write(std::string(PAGE_NAME) + ".ZEP",
                reinterpret_cast<const std::uint8_t*>(pageBytes.data()), pageBytes.size());

  ConsoleCapture capture;
  ProgramOptions options;
  MarkUndecidedOptions(options);
  PageFileName typed;
  TextFile noConfig;
  OptionReader reader(options, typed);
  if (!reader.ReadOptions(noConfig, {optionText})) return 0;
  if (!StaysInScratch(options.CH) || !StaysInScratch(options.EX)) return -1;
  options.SV.clear();

  const PageFileName pageFile{.pageDir = {}, .pageName = std::string(PAGE_NAME)};
  std::unique_ptr<PageImage> page;
  if (!PreparePage(options, pageFile, page)) return 0;
  if (flags & FLAG_CHAIN) {
    page->header.chainFiles = 1;
    SetStored(page->chainList, CHAINED_NAME);
  }
  if (page->header.chainFiles != 0 &&
      !StaysInScratch(
          {reinterpret_cast<const char*>(page->chainList.chars), page->chainList.length}))
    return -1;

  CodeBuffer codes;
  if (const CompileStatus status = CompilePage(*page, options, codes); !status.Ok()) {
    fuzz::Check(capture.Text().empty(), "a failed compilation prints nothing itself");
    return 0;
  }
  ReplayCodes(codes, options.emulator);
  if (flags & FLAG_WRITE) {
    const bool written = WriteOutputFile(options, pageFile, codes);
    fuzz::Check(written || capture.Text().find("Disque erreur n\xF8") != std::string::npos,
                "a failed write prints its line");
  }
  return 0;
}
