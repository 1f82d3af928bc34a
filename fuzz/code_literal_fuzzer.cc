// ParseCodeLiteral on arbitrary text of up to 255 characters: a well-formed
// literal decodes to no more bytes than it holds, each at most 127; a
// malformed one gives a position within the text or just after it and keeps
// its length.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "compile/code_literal.h"
#include "fuzz/fuzz_support.h"
#include "pagefile/page_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  if (size > 255) return -1;
  // Exactly one string on the heap: a read or write past it is caught.
  auto literal = std::make_unique<StoredString>();
  std::memset(literal->chars, 0xEE, sizeof literal->chars);
  literal->length = static_cast<std::uint8_t>(size);
  if (size > 0) std::memcpy(literal->chars, data, size);
  const int result = ParseCodeLiteral(*literal);
  if (result == 0) {
    fuzz::Check(literal->length <= size, "a literal decodes to at most its own length");
    for (int i = 0; i < literal->length; ++i)
      fuzz::Check(literal->chars[i] <= LITERAL_BYTE_MAX, "a decoded byte is at most 127");
  } else {
    fuzz::Check(result >= 1 && static_cast<std::size_t>(result) <= size + 1,
                "a fault lies within the text or just after it");
    fuzz::Check(literal->length == size, "a malformed literal keeps its length");
  }
  // The caller's path: a copy decoded and appended only when well formed.
  StoredString copy{};
  copy.length = static_cast<std::uint8_t>(size);
  if (size > 0) std::memcpy(copy.chars, data, size);
  CodeBuffer codes;
  const bool appended = AppendCodeLiteral(copy, codes);
  fuzz::Check(appended == (result == 0), "appended exactly when well formed");
  if (appended) {
    fuzz::Check(CodeBytes(codes) == std::string_view(reinterpret_cast<const char*>(literal->chars),
                                                     literal->length),
                "the bytes appended are the decoded ones");
  }
  return 0;
}
