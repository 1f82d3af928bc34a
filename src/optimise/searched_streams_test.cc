#include "optimise/searched_streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "certify/reference_judge.h"
#include "emulator/emulator.h"

#include "optimise/beam_encoder.h"
#include "optimise/candidate_pool.h"
#include "optimise/code_pruning.h"

namespace zepc {
namespace {

// A double-height backslash on row 8, then row 7 written over its upper half
// with an underlined zone that reaches the text on the half's right. In
// reading order the backslash comes last and carries its own zone into row 7,
// so a search that keeps every row above right finds nothing.
const std::string ZONE_OVER_TALL =
    "\x0c\x1f\x48\x44\x1bM\\"
    "\x1f\x47\x42\x1bZ x\x09y";

TEST(SearchedStreams, RowsAboveDrawnAgainAfterATallCharacter) {
  const Replayed original = Replay(ZONE_OVER_TALL);
  BeamOptions strict;
  strict.written = original.written;
  strict.pictureOnly = true;
  BeamResult none;
  ASSERT_FALSE(BeamEncode(*original.grid, strict, none));

  for (const bool pictureOnly : {false, true}) {
    SCOPED_TRACE(pictureOnly ? "picture only" : "end state too");
    OptimiseOptions options;
    options.pictureOnly = pictureOnly;
    std::vector<std::string> bodies;
    SearchedStreams(original, ZONE_OVER_TALL, options, bodies);
    ASSERT_FALSE(bodies.empty());
    const Judge judge{original, pictureOnly, OriginalTails(ZONE_OVER_TALL), {}, {}, false};
    int judgedSame = 0;
    for (const std::string& body : bodies) {
      std::string stream;
      if (!CompleteAndJudge(body, judge, stream)) continue;
      ++judgedSame;
      // Checked by the reference judge, not by the one that chose it.
      const ReferenceVerdict v =
          JudgeStreams(ZONE_OVER_TALL, stream, {ClearedStart()}, pictureOnly);
      EXPECT_TRUE(v.same) << v.difference;
    }
    EXPECT_GT(judgedSame, 0);
  }
}

// Terminals differ on whether a positioning ends conceal, so no stream may
// move the cursor with conceal in force or pending. The screen above, with
// concealed text drawn last, makes the patching search draw rows again after
// a conceal.
TEST(SearchedStreams, NoPositioningAfterAConceal) {
  const std::string input = ZONE_OVER_TALL + "\x1f\x4a\x41\x1b\x58 secret";
  const Replayed original = Replay(input);
  for (const bool pictureOnly : {false, true}) {
    SCOPED_TRACE(pictureOnly ? "picture only" : "end state too");
    OptimiseOptions options;
    options.pictureOnly = pictureOnly;
    std::vector<std::string> bodies;
    SearchedStreams(original, input, options, bodies);
    for (const std::string& body : bodies) {
      SCOPED_TRACE(body);
      auto grid = std::make_unique<ScreenGrid>();
      ClearGrid(grid.get());
      Emulator emu = EmulatorOn(*grid, PROGRAM_EMULATOR_OPTIONS);
      for (const char c : body) {
        const bool positioning = c == '\x1f' || c == '\x1e';
        const bool concealed = (emu.attr | emu.pendingZone) & ATTR_CONCEAL;
        EXPECT_FALSE(emu.state == DecoderState::Ground && positioning && concealed);
        EmulateByte(emu, static_cast<std::uint8_t>(c));
      }
    }
  }
}

}  // namespace
}  // namespace zepc
