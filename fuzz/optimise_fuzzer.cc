// The optimiser on an arbitrary videotex stream, checked as a user relies on
// it: the stream it writes is never longer than the input and, replayed from a
// cleared screen, leaves the input's picture and (unless only the picture
// counts) the same terminal state.
//
// Input: one byte of flags (bit 0: only the picture counts; bit 1: CSI
// allowed), then the stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "optimise/optimise_stream.h"
#include "optimise/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  if (size < 1) return 0;
  OptimiseOptions options;
  options.pictureOnly = (data[0] & 1) != 0;
  options.csi = (data[0] & 2) != 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  OptimiseResult result;
  OptimiseStream(input, options, result);
  fuzz::Check(result.stream.size() <= input.size(), "the output is longer than the input");
  const Replayed original = Replay(input);
  const Replayed optimised = Replay(result.stream);
  fuzz::Check(SameOutcome(original, optimised, options.pictureOnly),
              "the output does not leave the input's screen");
  return 0;
}
