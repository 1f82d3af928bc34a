// The optimiser on an arbitrary videotex stream, checked as a user relies on
// it: the stream it writes is never longer than the input and, judged by the
// reference judge (the viewer's whole-screen pictures and every field of the
// end state, over the cleared screen and the busy ones), leaves the input's
// picture and (unless only the picture counts) the same terminal state. The
// optimiser's own judge is not used to check it: a fault there would weaken
// the check too. The reference judge never refuses what the optimiser's judge
// accepted, either: each refusal is a fault of the latter.
//
// Input: one byte of flags (bit 0: only the picture counts; bit 1: CSI
// allowed; bit 2: --over, its bytes the first ones of the stream, as many as
// the flags' top five bits count), then the stream.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "certify/reference_judge.h"
#include "fuzz/fuzz_support.h"
#include "optimise/optimise_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  if (size < 1) return 0;
  OptimiseOptions options;
  options.pictureOnly = (data[0] & 1) != 0;
  options.csi = (data[0] & 2) != 0;
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 4) != 0) {
    const std::size_t overSize = std::min<std::size_t>(data[0] >> 3, input.size());
    options.over.emplace(input.substr(0, overSize));
    input.remove_prefix(overSize);
  }

  OptimiseResult result;
  OptimiseStream(input, options, result);
  fuzz::Check(result.stream.size() <= input.size(), "the output is longer than the input");
  fuzz::Check(result.refused == 0, "the reference judge refused a stream the optimiser accepted");
  const std::vector<StartScreen> starts =
      options.over ? std::vector<StartScreen>{StartAfter(*options.over, "over")} : ProbeStarts();
  const ReferenceVerdict verdict = JudgeStreams(input, result.stream, starts, options.pictureOnly);
  fuzz::Check(verdict.same, "the output does not leave the input's screen");
  return 0;
}
