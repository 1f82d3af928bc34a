// The page reader on arbitrary bytes, from a file and from memory: any file
// loads or fails with error numbers the reader can give, both ways alike, and
// nothing is read or written outside the image.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "pagefile/page_format.h"
#include "pagefile/page_image.h"
#include "pagefile/page_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  const std::string path = fuzz::Scratch().Write("PAGE.ZEP", data, size);
  // Heap blocks of exactly the image's size, so that the address sanitizer
  // sees any write past them.
  auto page = std::make_unique<PageImage>();
  ClearPageImage(*page);
  auto fromMemory = std::make_unique<PageImage>();
  ClearPageImage(*fromMemory);
  const PageLoadErrors errors = LoadPage(path, *page);
  const PageLoadErrors memoryErrors =
      LoadPageBytes({reinterpret_cast<const char*>(data), size}, *fromMemory);
  fuzz::Check(errors.signature == DOS_OK || errors.signature == ERR_NOT_A_PAGE,
              "the signature error is the reader's own number");
  fuzz::Check(errors.file == DOS_OK || errors.file == DOS_READ_PAST_END,
              "a file that opens fails only by ending too soon");
  fuzz::Check(memoryErrors.signature == errors.signature && memoryErrors.file == errors.file,
              "memory and file loads fail alike");
  fuzz::Check(std::memcmp(page.get(), fromMemory.get(), sizeof(PageImage)) == 0,
              "memory and file loads give the same image");
  return 0;
}
