// The reference judge: whether a stream draws the same picture as another
// and leaves the terminal in the same state, decided without any of the
// optimiser's shortcuts. Each stream is played over every start screen; the
// whole screen, rows 0 to 24, is drawn by the viewer's rasteriser in both
// phases of flashing, with concealed cells hidden (as the screen mask shows
// them) and revealed, and the pictures are compared pixel for pixel. A
// covered half whose character was written over shows a piece of a glyph the
// grid no longer holds, which no rasteriser can draw: such halves must stand
// in the same cells, each left by the same glyph. Unless only the picture
// counts, every field of the end state is compared too.
//
// It is slower than the optimiser's own judge, which settles most cells by
// rules about their looks: the optimiser searches with that one and has this
// one certify what it writes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "certify/start_screens.h"
#include "render/rgb_image.h"

namespace zepc {

struct ReferenceVerdict {
  bool same = true;
  std::string difference;  // the first difference found, when not the same
};

class ReferenceJudge {
 public:
  // The original stream, played and drawn once over each start.
  ReferenceJudge(std::string_view original, std::vector<StartScreen> starts, bool pictureOnly);
  ~ReferenceJudge();
  ReferenceJudge(const ReferenceJudge&) = delete;
  ReferenceJudge& operator=(const ReferenceJudge&) = delete;

  ReferenceVerdict Judge(std::string_view candidate) const;

 private:
  struct Outcome;
  static std::unique_ptr<Outcome> OutcomeOf(const StartScreen& start, std::string_view bytes);
  std::vector<StartScreen> starts_;
  bool pictureOnly_;
  std::vector<std::unique_ptr<Outcome>> original_;  // one for each start
};

// One judgement, for a test or a tool: original against candidate over the
// start screens.
ReferenceVerdict JudgeStreams(std::string_view original, std::string_view candidate,
                              const std::vector<StartScreen>& starts, bool pictureOnly);

}  // namespace zepc
