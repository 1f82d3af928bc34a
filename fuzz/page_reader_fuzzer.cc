// The page reader on arbitrary bytes: any file loads or fails with its
// "disk error : " lines, and nothing is read or written outside the image.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "pagefile/page_image.h"
#include "pagefile/page_reader.h"
#include "platform/console.h"

namespace {

constexpr std::string_view DISK_ERROR = "disk error : ";

// Every printed line is a disk error line with a number, ended by CR LF.
bool OnlyDiskErrorLines(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) return false;
    const std::string_view line = text.substr(0, end);
    if (line.substr(0, DISK_ERROR.size()) != DISK_ERROR || line.size() == DISK_ERROR.size())
      return false;
    for (const char c : line.substr(DISK_ERROR.size()))
      if (c < '0' || c > '9') return false;
    text.remove_prefix(end + 2);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  const std::string path = fuzz::Scratch().Write("PAGE.ZEP", data, size);
  // A heap block of exactly the image's size, so that the address sanitizer
  // sees any write past it.
  auto page = std::make_unique<PageImage>();
  ClearPageImage(*page);
  bool loaded = false;
  std::string printed;
  {
    ConsoleCapture capture;
    loaded = LoadPage(path, *page);
    printed = capture.Text();
  }
  fuzz::Check(loaded == printed.empty(), "a failed load prints, a good one does not");
  fuzz::Check(OnlyDiskErrorLines(printed), "the reader prints only disk error lines");
  return 0;
}
