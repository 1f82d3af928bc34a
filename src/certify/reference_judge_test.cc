// The reference judge on pairs of streams that draw the same picture or not,
// each pair chosen so that one way of weakening the judge lets it through.
#include "certify/reference_judge.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/picture_pairs.h"

namespace zepc {
namespace {

using PairCase = testing::PicturePair;

// Pictures only: the end state is left out, so that each pair shows a
// difference of pixels alone. These come on top of the pairs shared with the
// fast judge's tests.
const PairCase PICTURES[] = {
    {"underlined text against plain", "\x0c\x1bZ a", "\x0c a", false},
    {"an orphan half of a B against one of an A",
     "\x0c\x1f\x45\x44\x1bM"
     "B\x08\x1bL ",
     "\x0c\x1f\x45\x44\x1bM"
     "A\x08\x1bL ",
     false},
    {"the same orphan by other codes",
     "\x0c\x1f\x45\x44\x1bM"
     "B\x08\x1bL ",
     "\x0c\x1f\x45\x44\x1bM"
     "B\x1f\x45\x44 ",
     true},
};

// Each pair draws the same picture over a cleared screen, and judged whole
// (picture and end state) over the starts it is the same or not as it says.
void ExpectOnePictureJudgedWhole(std::span<const PairCase> pairs,
                                 const std::vector<StartScreen>& starts) {
  for (const PairCase& p : pairs) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(JudgeStreams(p.a, p.b, {ClearedStart()}, true).same);
    const ReferenceVerdict v = JudgeStreams(p.a, p.b, starts, false);
    EXPECT_EQ(v.same, p.same) << v.difference;
  }
}

TEST(ReferenceJudge, PicturesPixelForPixel) {
  const std::vector<StartScreen> cleared = {ClearedStart()};
  const auto judge = [&](const PairCase& p) {
    SCOPED_TRACE(p.name);
    const ReferenceVerdict v = JudgeStreams(p.a, p.b, cleared, true);
    EXPECT_EQ(v.same, p.same) << v.difference;
    EXPECT_EQ(v.difference.empty(), p.same);
  };
  for (const PairCase& p : testing::PICTURE_PAIRS)
    judge(p);
  for (const PairCase& p : testing::PIXEL_PASS_PAIRS)
    judge(p);
  for (const PairCase& p : PICTURES)
    judge(p);
}

// The same picture, another state for what comes next.
const PairCase END_STATES[] = {
    {"insert mode left on",
     "\x0c"
     "a",
     "\x0c"
     "a\x1b[4h",
     false},
    {"a background still pending",
     "\x0c"
     "A",
     "\x0c"
     "A\x1bT",
     false},
    {"a black background pending kept", "\x0c\x41\x1b\x50", "\x0c\x41", false},
    {"the cursor turned off",
     "\x0c\x14"
     "A",
     "\x0c"
     "A",
     false},
    {"REP would repeat another character",
     "\x0c"
     "X\x0c",
     "\x0c\x0c", false},
    {"the screen masked",
     "\x0c"
     "a\x1b# X",
     "\x0c"
     "a",
     false},
    {"roll mode",
     "\x0c"
     "a\x1b:iC",
     "\x0c"
     "a",
     false},
    {"another cursor column",
     "\x0c"
     "ab\x08",
     "\x0c"
     "ab",
     false},
    {"a sequence left open",
     "\x0c"
     "a\x1b",
     "\x0c"
     "a",
     false},
    {"G2 designated",
     "\x0c"
     "a\x1b* B",
     "\x0c"
     "a",
     false},
    {"G3 designated",
     "\x0c"
     "a\x1b+ B",
     "\x0c"
     "a",
     false},
    {"the same state by other codes",
     "\x0c"
     "ab\x1b\x41",
     "\x0c"
     "a\x1f\x41\x42"
     "b\x1b\x41",
     true},
};

TEST(ReferenceJudge, EveryFieldOfTheEndState) {
  ExpectOnePictureJudgedWhole(END_STATES, {ClearedStart()});
}

// Alike over a cleared screen, apart over a busy one.
const PairCase OVER_SCREENS[] = {
    {"a cell left unwritten against a space",
     "\x1f\x41\x41"
     "a",
     "\x1f\x41\x41"
     "a ",
     false},
    {"text written right of a cell never written, against a black space before it",
     "\x1f\x41\x42"
     "b",
     "\x1f\x41\x41 b", false},
    {"mosaics written right of a cell never written", "\x1f\x43\x43\x0e\x7f",
     "\x1f\x43\x42\x0e \x7f", false},
    {"the status row written",
     "\x0c"
     "a",
     "\x0c"
     "a\x1f\x40\x41 \x0a",
     false},
    {"a page that clears the screen first",
     "\x0c"
     "ab",
     "\x0c"
     "a\x1f\x41\x42"
     "b",
     true},
};

TEST(ReferenceJudge, OverEveryProbeScreen) {
  ExpectOnePictureJudgedWhole(OVER_SCREENS, ProbeStarts());
}

// Each busy screen on its own sees a dependency the cleared one does not.
TEST(ReferenceJudge, EachProbeExposesAZoneDependency) {
  // Text in column 1 takes the zone of column 0, which the stream never
  // writes, and against it a black space in column 0.
  const std::string over =
      "\x1f\x41\x42"
      "b";
  const std::string spaced = "\x1f\x41\x41 b";
  // Mosaics take only conceal: against them a mosaic space.
  const std::string mosaic = "\x1f\x41\x42\x0e\x7f";
  const std::string mosaicSpaced = "\x1f\x41\x41\x0e \x7f";
  const std::vector<StartScreen>& probes = ProbeStarts();
  ASSERT_GE(probes.size(), 2u);
  EXPECT_EQ(probes[0].name, "the cleared screen");
  for (std::size_t i = 1; i < probes.size(); ++i) {
    SCOPED_TRACE(probes[i].name);
    EXPECT_FALSE(JudgeStreams(over, spaced, {probes[i]}, true).same);
    EXPECT_FALSE(JudgeStreams(mosaic, mosaicSpaced, {probes[i]}, true).same);
  }
}

TEST(ReferenceJudge, OverANamedScreen) {
  // Over a screen of red text, writing what it already shows changes nothing.
  const StartScreen red = StartAfter(
      "\x0c\x1b\x41"
      "abc\x1f\x41\x41",
      "red abc");
  const std::string again =
      "\x1b\x41"
      "abc";
  EXPECT_TRUE(JudgeStreams(again, "", {red}, true).same);
  EXPECT_FALSE(JudgeStreams(again, "", {ClearedStart()}, true).same);
}

}  // namespace
}  // namespace zepc
