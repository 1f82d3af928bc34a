#include "optimise/code_pruning.h"

#include <memory>

#include "emulator/emulator.h"

namespace zepc {

std::vector<std::size_t> SequenceStarts(const std::string& stream) {
  auto grid = std::make_unique<ScreenGrid>();
  ClearGrid(grid.get());
  Emulator emu{};
  emu.grid = grid.get();
  ResetEmulator(emu);
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    if (emu.state == DecoderState::Ground) starts.push_back(i);
    EmulateByte(emu, static_cast<std::uint8_t>(stream[i]));
  }
  starts.push_back(stream.size());
  return starts;
}

std::string PruneCodes(const std::string& stream, const Replayed& original, bool pictureOnly) {
  std::string best = stream;
  const std::vector<std::size_t> starts = SequenceStarts(stream);
  // From the end, so that the offsets before each deletion stay valid.
  for (std::size_t k = starts.size() - 1; k-- > 0;) {
    std::string shorter = best;
    shorter.erase(starts[k], starts[k + 1] - starts[k]);
    if (SameOutcome(original, Replay(shorter), pictureOnly)) best = std::move(shorter);
  }
  return best;
}

}  // namespace zepc
