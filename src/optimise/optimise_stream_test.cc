#include "optimise/optimise_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "certify/reference_judge.h"
#include "optimise/code_pruning.h"
#include "optimise/replay.h"
#include "render/rasterise.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using namespace std::string_literals;

// Streams of several kinds: text over colour bands, mosaic art, double size,
// blanks on the status row, an overlay that clears nothing, flashing and
// concealed cells, a stream ending on the status row, text on the status row.
const std::string STREAMS[] = {
    "\x0c\x1f\x42\x41\x1b\x41\x1bT Titre\x1bP\x1b\x47 suite\x0d\x0a\x0e\x1bZ\x21\x35\x1bY"
    "\x7f\x7f\x7f\x7f\x1f\x45\x41\x0f\x1bOW",
    "\x0c\x0e\x1b\x41\x1bT\x21\x1b\x44\x1bQ\x5e\x7f\x1b\x46 \x1b\x41\x1bT\x21\x12\x45\x0d\x0a"
    "\x1bH\x23\x1bI\x1bX\x2f",
    "\x1f\x40\x41 \x12\x67\x0a\x0c\x14\x1f\x43\x45"
    "Bonjour\x1bH !\x1f\x40\x45",
    "\x1f\x44\x45\x1b\x42"
    "overlay\x1bX hidden\x1b_ shown",
    "\x0c"
    "abc\x00\x00\x00\x1b\x41\x1b\x47"
    "def\x00"s,
    "\x1f\x40\x41\x1b\x41Hello\x0a\x0c\x1b\x47\x1b\x47"
    "abc",
};

TEST(OptimiseStream, NeverLargerAndJudgedTheSame) {
  for (const std::string& input : STREAMS)
    for (const bool pictureOnly : {false, true}) {
      SCOPED_TRACE(input + (pictureOnly ? " (picture only)" : ""));
      OptimiseOptions options;
      options.pictureOnly = pictureOnly;
      OptimiseResult result;
      OptimiseStream(input, options, result);
      EXPECT_LE(result.stream.size(), input.size());
      const ReferenceVerdict v = JudgeStreams(input, result.stream, ProbeStarts(), pictureOnly);
      EXPECT_TRUE(v.same) << v.difference;
      EXPECT_EQ(result.refused, 0);
      EXPECT_FALSE(result.winner.empty());
    }
}

TEST(OptimiseStream, SavesBytesOnUsualPages) {
  OptimiseResult result;
  OptimiseStream(STREAMS[1], OptimiseOptions{}, result);
  EXPECT_LT(result.stream.size(), STREAMS[1].size());
  OptimiseStream(STREAMS[4], OptimiseOptions{}, result);
  EXPECT_EQ(result.stream,
            "\x0c"
            "abcdef");
  // Drawn over the screen without clearing it, or with text on the status
  // row: the encoder's page is drawn over the screen, after that row.
  for (const int k : {3, 5}) {
    OptimiseStream(STREAMS[k], OptimiseOptions{}, result);
    ASSERT_GE(result.techniques.size(), 2u);
    EXPECT_EQ(result.techniques[1].name, "zepc, default options");
    EXPECT_NE(result.techniques[1].bytes, 0u) << k;
  }
}

TEST(OptimiseStream, ThreadsGiveTheSameResult) {
  OptimiseResult one;
  OptimiseResult four;
  OptimiseOptions options;
  OptimiseStream(STREAMS[0], options, one);
  options.threads = 4;
  OptimiseStream(STREAMS[0], options, four);
  EXPECT_EQ(one.stream, four.stream);
}

// CSI sequences are one more technique: a run with them never ends longer
// than the run without them. The first two pages did before (1312 bytes
// instead of 1310, 914 instead of 907: their CSI search found a shorter
// stream before pruning, which pruning could not shorten further); on the
// third CSI sequences save bytes.
// What one technique of a run reached; null when the run has no such row.
const TechniqueBytes* Technique(const OptimiseResult& result, const std::string& name) {
  for (const TechniqueBytes& t : result.techniques)
    if (t.name == name) return &t;
  return nullptr;
}

TEST(OptimiseStream, RunnersUpDeletedAndShortenedMayWin) {
  const std::filesystem::path shared = testing::SourceDir() + "/../shared/vdt";
  if (!std::filesystem::is_directory(shared)) GTEST_SKIP() << "no " << shared;
  // zepc's stream on look-alike cells, a few bytes longer than the search's,
  // loses more to the post-passes.
  const std::string input =
      testing::ReadText((shared / "bwanafr__3610_vdts_videogencives.vdt").string());
  ASSERT_FALSE(input.empty());
  OptimiseResult result;
  OptimiseStream(input, OptimiseOptions{}, result);
  const TechniqueBytes* runnersUp = Technique(result, "the same on the runners-up");
  ASSERT_TRUE(runnersUp != nullptr);
  EXPECT_EQ(result.winner, runnersUp->name);
  std::uint64_t before = input.size();
  for (const TechniqueBytes& t : result.techniques) {
    if (t.name == runnersUp->name) break;
    if (t.accepted > 0) before = std::min(before, t.bytes);
  }
  EXPECT_LT(runnersUp->bytes, before);
  EXPECT_TRUE(SameOutcome(Replay(input), Replay(result.stream), false));

  // Mosaic art whose runner-up ends no shorter than the winner: nothing from
  // it is kept.
  OptimiseStream(STREAMS[1], OptimiseOptions{}, result);
  runnersUp = Technique(result, "the same on the runners-up");
  ASSERT_TRUE(runnersUp != nullptr);
  EXPECT_EQ(runnersUp->accepted, 0);
  EXPECT_NE(result.winner, runnersUp->name);
  EXPECT_GT(runnersUp->candidates, 0);
}

TEST(OptimiseStream, CsiNeverGivesALongerStream) {
  const std::filesystem::path shared = testing::SourceDir() + "/../shared/vdt";
  if (!std::filesystem::is_directory(shared)) GTEST_SKIP() << "no " << shared;
  for (const char* name : {"bwanafr__3610_vdts_olympus.vdt", "bwanafr__3610_vdts_videogencives.vdt",
                           "bwanafr__3610_vdts_tf1.vdt"}) {
    SCOPED_TRACE(name);
    const std::string input = testing::ReadText((shared / name).string());
    ASSERT_FALSE(input.empty());
    OptimiseOptions options;
    OptimiseResult without;
    OptimiseStream(input, options, without);
    options.csi = true;
    OptimiseResult with;
    OptimiseStream(input, options, with);
    EXPECT_LE(with.stream.size(), without.stream.size());
    EXPECT_TRUE(SameOutcome(Replay(input), Replay(with.stream), false));
  }
}

// '!' loaded with trailing zero groups and drawn, '"' loaded and never shown,
// the sets designated again where nothing needs it.
const std::string DOWNLOADS = std::string("\x1f#   BI\x1f#!0\x7f\x7f\x40\x40\x40\x40\x40") +
                              "0\x41\x40\x40" + "0\x1f\x41\x41\x0c\x1b( B!!!!\x1b(@\x1b(@ab" +
                              "\x1f\x42\x41\x1b( B\x1b( B!\x1b(@   cd\x1b( B";

TEST(OptimiseStream, DownloadsKeptTheRestOptimised) {
  OptimiseResult result;
  OptimiseStream(DOWNLOADS, OptimiseOptions{}, result);
  EXPECT_LT(result.stream.size(), DOWNLOADS.size());
  // Made by the downloads' own technique, then perhaps shortened further.
  EXPECT_NE(result.winner, "input");
  const auto downloads =
      std::find_if(result.techniques.begin(), result.techniques.end(),
                   [](const TechniqueBytes& t) { return t.name.starts_with("downloads"); });
  ASSERT_NE(downloads, result.techniques.end());
  EXPECT_GT(downloads->accepted, 0);
  EXPECT_TRUE(result.warnings.empty());
  // Checked by the rasteriser's pixels and the terminal's fields.
  const Replayed original = Replay(DOWNLOADS);
  const Replayed optimised = Replay(result.stream);
  EXPECT_TRUE(RasteriseGrid(*original.grid, {}).pixels ==
              RasteriseGrid(*optimised.grid, {}).pixels);
  EXPECT_TRUE(original.grid->glyphs == optimised.grid->glyphs);
  EXPECT_TRUE(original.end == optimised.end);
  EXPECT_TRUE(optimised.end.g0Downloaded);
  // Only the picture: the glyph no cell shows is left out.
  OptimiseOptions pictureOnly;
  pictureOnly.pictureOnly = true;
  OptimiseResult picture;
  OptimiseStream(DOWNLOADS, pictureOnly, picture);
  EXPECT_LT(picture.stream.size(), result.stream.size());
  const Replayed shown = Replay(picture.stream);
  EXPECT_TRUE(RasteriseGrid(*original.grid, {}).pixels == RasteriseGrid(*shown.grid, {}).pixels);
  EXPECT_EQ(shown.grid->glyphs.Of(false, '"'), GlyphPattern{});
  EXPECT_EQ(shown.grid->glyphs.Of(false, '!'), original.grid->glyphs.Of(false, '!'));
}

TEST(OptimiseStream, AStreamAsShortAsAnyRunsNoFurtherTechnique) {
  // The screen cleared and one letter: no single byte draws it, so nothing
  // is tried. A NUL and a letter: the letter alone does, which zepc's page
  // finds, and nothing is tried after it.
  const struct {
    std::string input;
    std::string written;
    bool pageTried;
  } cases[] = {
      {"\x0c"
       "A",
       "\x0c"
       "A",
       false},
      {"\0A"s, "A", true},
  };
  for (const auto& c : cases) {
    OptimiseResult result;
    OptimiseStream(c.input, OptimiseOptions{}, result);
    EXPECT_EQ(result.stream, c.written);
    for (const TechniqueBytes& t : result.techniques) {
      const bool page = t.name.starts_with("zepc");
      if (t.name == "input" || (page && c.pageTried)) continue;
      EXPECT_EQ(t.candidates, 0) << c.written << ": " << t.name;
    }
  }
}

// Streams whose last codes change only the state left for what follows: the
// optimiser keeps that state, and its own judge accepts nothing the
// reference judge refuses.
TEST(OptimiseStream, KeepsEveryFieldOfTheEndState) {
  const struct {
    const char* name;
    std::string input;
    std::string kept;  // bytes the output must still hold
  } cases[] = {
      {"insert mode at the end",
       "\x0c"
       "Abc\x1b[4h",
       "\x1b[4h"},
      {"a trailing ESC T",
       "\x0c"
       "Abc\x1bT",
       "\x1bT"},
      {"a black background pending", "\x0c\x41\x1b\x50", "\x1b\x50"},
      {"a black background pending, then a move", "\x0c\x41\x1b\x50\x09", "\x1b\x50"},
      {"the cursor turned off", "\x0c\x14\x41", "\x14"},
      {"REP repeats the X", "\x0c\x58\x0c", "\x58"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OptimiseResult result;
    OptimiseStream(c.input, OptimiseOptions{}, result);
    EXPECT_EQ(result.refused, 0) << (result.warnings.empty() ? "" : result.warnings[0]);
    EXPECT_NE(result.stream.find(c.kept), std::string::npos) << result.stream;
    EXPECT_TRUE(Replay(result.stream).end == Replay(c.input).end);
    const ReferenceVerdict v = JudgeStreams(c.input, result.stream, ProbeStarts(), false);
    EXPECT_TRUE(v.same) << v.difference;
    const std::string pruned = PruneCodes(c.input, Replay(c.input), false);
    EXPECT_TRUE(JudgeStreams(c.input, pruned, ProbeStarts(), false).same) << pruned;
  }
}

// A set designated as G2 or G3 may be a downloaded one: no replay can check
// the cells drawn with it, so the stream is written as it is.
TEST(OptimiseStream, DownloadedSetAsG2OrG3PassesThrough) {
  for (const std::string designation : {"\x1b* B", "\x1b+ B", "\x1b* C", "\x1b+ C"}) {
    SCOPED_TRACE(designation);
    const std::string input =
        "\x0c\x1b\x41"
        "abc" +
        designation +
        "\x0e\x1b\x41\x1b\x41"
        "de";
    OptimiseResult result;
    OptimiseStream(input, OptimiseOptions{}, result);
    EXPECT_EQ(result.stream, input);
    ASSERT_EQ(result.warnings.size(), 1u);
  }
}

// Drawn over a busy screen, the output shows what the input shows there.
TEST(OptimiseStream, OverABusyScreenKeepsThePicture) {
  const std::string overlays[] = {
      // Text right of a cell never written takes that cell's zone.
      "\x1f\x45\x46\x1b\x41"
      "hello\x1f\x45\x4d"
      "world",
      // Mosaics and text on the status row and a row below.
      "\x1f\x40\x41\x1b\x42"
      "status\x0a\x1f\x4a\x45\x0e\x1bQ\x7f\x7f\x7f\x0f"
      "x",
      STREAMS[3],
  };
  for (const std::string& input : overlays) {
    SCOPED_TRACE(input);
    OptimiseResult result;
    OptimiseStream(input, OptimiseOptions{}, result);
    EXPECT_EQ(result.refused, 0) << (result.warnings.empty() ? "" : result.warnings[0]);
    const ReferenceVerdict v = JudgeStreams(input, result.stream, ProbeStarts(), false);
    EXPECT_TRUE(v.same) << v.difference;
  }
}

// An overlay that sends, after each positioning, a black background (which
// starts its zone: needed over a busy screen, not over a cleared one) and a
// white foreground (the default after a positioning: needed nowhere). Judged
// only from a cleared screen, the deletion takes both and its result fails
// over the busy screens; each deletion judged over them as well keeps the
// background.
TEST(OptimiseStream, OverlayLosesTheCodesThatChangeNothingOverAnyScreen) {
  std::string input;
  std::string expected;
  for (const char row : {'\x49', '\x4a', '\x4b'}) {
    input += "\x1f"s + row + "\x53\x1bP\x1bG \x12\x4c";
    expected += "\x1f"s + row + "\x53\x1bP \x12\x4c";
  }
  OptimiseResult result;
  OptimiseStream(input, OptimiseOptions{}, result);
  EXPECT_EQ(result.stream, expected);
  const ReferenceVerdict v = JudgeStreams(input, result.stream, ProbeStarts(), false);
  EXPECT_TRUE(v.same) << v.difference;
}

// Over the screen --over names, the cells that already look right there are
// kept: a page sent again costs nothing, a page with one word changed costs
// that word and the codes that leave the end state. Over a cleared screen
// such an output draws only what changed.
TEST(OptimiseStream, OverANamedScreenSendsOnlyWhatDiffers) {
  const std::string frame =
      "\x0c\x0e\x1b\x44\x7f\x12\x67\x0f\x1f\x43\x45\x1b\x43"
      "Bonjour, voici la page\x1f\x45\x45"
      "du service\x1f\x47\x45\x1b\x42"
      "Tapez votre choix\x14";
  std::string changed = frame;
  changed.replace(changed.find("voici"), 5, "VOICI");
  struct Case {
    std::string input;
    std::size_t atMost;
  };
  for (const Case& c : {Case{frame, 0}, Case{changed, 16}}) {
    SCOPED_TRACE(c.input);
    OptimiseOptions options;
    options.over = frame;
    OptimiseResult result;
    OptimiseStream(c.input, options, result);
    EXPECT_LE(result.stream.size(), c.atMost);
    EXPECT_EQ(result.winner, "searching encoder over the --over screen");
    const ReferenceVerdict v =
        JudgeStreams(c.input, result.stream, {StartAfter(frame, "the frame")}, false);
    EXPECT_TRUE(v.same) << v.difference;
    if (c.atMost > 0) {
      EXPECT_FALSE(JudgeStreams(c.input, result.stream, ProbeStarts(), false).same);
    }
  }
}

TEST(CodePruning, DeletesCodesThatChangeNothing) {
  const std::string input =
      "\x0c\x1b\x47"
      "ab\x1b\x41\x1b\x47"
      "c\x0e\x0f"
      "d";
  EXPECT_EQ(PruneCodes(input, Replay(input), false),
            "\x0c"
            "abcd");
  // The last colour is part of the end state, unless only the picture counts.
  const std::string coloured =
      "\x0c"
      "ab\x1b\x41";
  EXPECT_EQ(PruneCodes(coloured, Replay(coloured), false), coloured);
  EXPECT_EQ(PruneCodes(coloured, Replay(coloured), true),
            "\x0c"
            "ab");
}

TEST(CodePruning, WritesRunsAsRepeats) {
  const struct {
    std::string input;
    std::string pruned;
  } cases[] = {
      // After a colour change, the last character repeats with no literal.
      {"\x0c\x1b\x41x\x1b\x42xxx", "\x0c\x1b\x41x\x1b\x42\x12\x43"},
      {"\x0c\x1b\x41x\x1b\x42x\x12\x42", "\x0c\x1b\x41x\x1b\x42\x12\x43"},
      // A new character needs its literal first.
      {"\x0c"
       "abbbb",
       "\x0c"
       "ab\x12\x43"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PruneCodes(c.input, Replay(c.input), false), c.pruned) << c.input;
}

TEST(CodePruning, SequencesStartWhereTheDecoderIsAtRest) {
  const std::vector<std::size_t> starts = SequenceStarts(
      "a\x1b\x41\x1f\x41\x42\x12\x45"
      "b");
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 3, 6, 8, 9}));
}

}  // namespace
}  // namespace zepc
