// The import of an arbitrary videotex stream as a page, checked as a user
// relies on it: fed whole or in two pieces it gives the same page; the page
// is written; the page reader reads it back unchanged; and zepc compiles it.
//
// Input: the stream itself. The page file goes to the process's scratch
// directory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "fuzz/fuzz_support.h"
#include "import/import_videotex.h"
#include "import/recompile.h"
#include "pagefile/page_image.h"
#include "pagefile/page_reader.h"
#include "pagefile/page_writer.h"
#include "platform/console.h"
#include "screen/screen_grid.h"

namespace {

bool SameString(const zepc::StoredString& a, const zepc::StoredString& b) {
  return a.length == b.length && std::memcmp(a.chars, b.chars, a.length) == 0;
}

// Every part of the page a reader fills (the reserved bytes are not read).
bool SamePage(const zepc::PageImage& a, const zepc::PageImage& b) {
  return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 &&
         std::memcmp(&a.header, &b.header, sizeof a.header) == 0 &&
         SameString(a.chainList, b.chainList) && SameString(a.prefixLiteral, b.prefixLiteral) &&
         SameString(a.suffixLiteral, b.suffixLiteral);
}

// The page of the stream fed in two pieces, cut at the offset.
std::unique_ptr<zepc::PageImage> Import(std::string_view stream, std::size_t cut) {
  auto grid = std::make_unique<zepc::ScreenGrid>();
  auto page = std::make_unique<zepc::PageImage>();
  zepc::VideotexImport import(*grid);
  import.Feed(stream.substr(0, cut));
  import.Feed(stream.substr(cut));
  std::vector<std::string> warnings;
  import.Finish(*page, warnings);
  return page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  const std::unique_ptr<PageImage> page = Import(stream, size);
  // A code split between two reads completes as one.
  fuzz::Check(SamePage(*page, *Import(stream, size / 3)), "the page does not depend on the reads");

  const std::string path = fuzz::Scratch().Path() + "/IMPORT.ZEP";
  std::string error;
  fuzz::Check(SavePage(path, *page, error), "the page is written");
  ConsoleCapture quiet;
  auto back = std::make_unique<PageImage>();
  ClearPageImage(*back);
  fuzz::Check(LoadPage(path, *back).Ok(), "the page file reads back");
  fuzz::Check(SamePage(*page, *back), "the page reads back unchanged");

  CodeBuffer codes;
  fuzz::Check(CompilePage(*back, DefaultOptionsFor(*back), codes).Ok(), "the page compiles");
  return 0;
}
