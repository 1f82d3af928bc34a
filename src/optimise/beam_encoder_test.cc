// The beam encoder on small screens made for one technique each, and on the
// real pages of the shared folder: every stream it returns, played from a
// cleared screen, must leave the same picture and the same end state.
#include "optimise/beam_encoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "optimise/beam_look.h"
#include "render/rasterise.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

// A screen and the terminal state that a stream leaves from a cleared screen.
struct Played {
  std::unique_ptr<ScreenGrid> grid = std::make_unique<ScreenGrid>();
  Emulator emu{};
};

Played Play(const std::string& bytes) {
  Played p;
  ClearGrid(p.grid.get());
  p.emu.grid = p.grid.get();
  ResetEmulator(p.emu);
  for (const char b : bytes)
    EmulateByte(p.emu, static_cast<std::uint8_t>(b));
  return p;
}

// The same pixels, hidden and revealed, and the same look keys, which also
// tell flashing cells apart.
void ExpectSamePicture(const ScreenGrid& want, const ScreenGrid& got, const std::string& name) {
  for (const bool reveal : {false, true}) {
    RenderOptions options;
    options.reveal = reveal;
    EXPECT_TRUE(RasteriseGrid(want, options).pixels == RasteriseGrid(got, options).pixels)
        << name << (reveal ? " revealed" : " hidden");
  }
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c)
      ASSERT_EQ(BeamLookKey(want, c, r), BeamLookKey(got, c, r))
          << name << " row " << r << " col " << c;
}

// Terminals differ in two places the encoder must not lean on: whether a
// home or a direct positioning ends conceal, and whether a separated mosaic
// underlines the text on its right. The stream never positions while conceal
// is on or pending, and puts a separated mosaic left of text only where the
// target has one.
void ExpectNothingTerminalsDisagreeOn(const std::string& bytes, const ScreenGrid& target,
                                      const std::string& name) {
  Played p = Play("");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t b = static_cast<std::uint8_t>(bytes[i]);
    const bool positions = b == 0x1E || b == 0x1F;
    if (positions && p.emu.state == DecoderState::Ground) {
      EXPECT_FALSE((p.emu.attr | p.emu.pendingZone) & ATTR_CONCEAL) << name << " byte " << i;
    }
    EmulateByte(p.emu, b);
  }
  const auto separated = [](const Cell& cell) {
    return IsMosaic(cell.attr) && (cell.attr & ATTR_UNDERLINE);
  };
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c + 1 < GRID_COLS; ++c) {
      const Cell& right = p.grid->At(c + 1, r);
      if (separated(p.grid->At(c, r)) && !IsMosaic(right.attr) && right.ch != CHAR_COVERED) {
        EXPECT_TRUE(separated(target.At(c, r))) << name << " row " << r << " col " << c;
      }
    }
}

// Encodes the screen that `bytes` leaves, checks the round trip and returns
// the encoder's stream.
std::string RoundTrip(const std::string& bytes, BeamOptions options = {}) {
  const Played original = Play(bytes);
  options.end = EndStateOf(original.emu, CursorShown::CURSOR_UNCHANGED);
  BeamResult result;
  EXPECT_TRUE(BeamEncode(*original.grid, options, result));
  const Played replayed = Play(result.bytes);
  ExpectSamePicture(*original.grid, *replayed.grid, "crafted");
  ExpectNothingTerminalsDisagreeOn(result.bytes, *original.grid, "crafted");
  if (!options.pictureOnly) {
    EXPECT_EQ(replayed.emu.col, original.emu.col);
    EXPECT_EQ(replayed.emu.row, original.emu.row);
    EXPECT_EQ(replayed.emu.attr, original.emu.attr);
  }
  return result.bytes;
}

TEST(BeamEncoder, ClearedScreenIsOnlyTheClear) {
  EXPECT_EQ(RoundTrip("\x0c"), "\x0c");
  BeamOptions noClear;
  noClear.clearScreen = false;
  EXPECT_EQ(RoundTrip("\x0c", noClear), "");
}

TEST(BeamEncoder, RunIsOneLiteralAndRep) {
  // Twenty red dashes sent one by one.
  EXPECT_EQ(RoundTrip("\x0c\x1b"
                      "A" +
                      std::string(20, '-') + "\x1e"),
            "\x0c\x1b"
            "A-\x12\x53\x1e");
}

TEST(BeamEncoder, RepRightAfterAMoveNeedsNoLiteral) {
  const std::string dashes(10, '-');
  const std::string out = RoundTrip("\x0c" + dashes + "\x1f\x43\x41" + dashes);
  EXPECT_EQ(out.find('-'), out.rfind('-')) << "one literal dash only";
  EXPECT_LE(out.size(), 10u);
}

TEST(BeamEncoder, RepAfterAModeChangeRepeatsTheLastByte) {
  // An inverse text space, then ten blue mosaic spaces: the REP after SO
  // repeats the space read in mosaic mode, with no literal first.
  const std::string out = RoundTrip("\x0c\x1b]ab \x0e\x1bT" + std::string(10, ' '));
  EXPECT_EQ(out, "\x0c\x1b]ab \x0e\x1bT\x12\x4a");
}

TEST(BeamEncoder, SkipsWhatIsAlreadyOnTheScreen) {
  // Black mosaic spaces over a cleared screen show nothing new (but for
  // the space a REP would repeat, which only the end state holds).
  BeamOptions picture;
  picture.pictureOnly = true;
  EXPECT_EQ(RoundTrip("\x0c\x0e" + std::string(40, ' ') + "\x0f\x1e", picture), "\x0c");
}

// Ten green cells cost the same as green spaces or green full blocks, and a
// positioning after them leaves the same drawing state: the finish takes the
// one that leaves the character a REP repeats as the input leaves it, which
// spares sending it again.
TEST(BeamEncoder, FinishWeighsTheCharacterARepRepeats) {
  for (const std::string& input : {"\x0c\x0e\x1bR" + std::string(10, ' ') + "\x1f\x43\x41",
                                   "\x0c\x0e\x1b\x42" + std::string(10, '\x7f') + "\x1f\x43\x41"}) {
    const Played original = Play(input);
    BeamOptions options;
    options.end = EndStateOf(original.emu, CursorShown::CURSOR_UNCHANGED);
    BeamResult result;
    ASSERT_TRUE(BeamEncode(*original.grid, options, result));
    EXPECT_EQ(Play(result.bytes).emu.lastChar, original.emu.lastChar) << input;
  }
}

TEST(BeamEncoder, TextBackgroundComesFromAZone) {
  // Yellow text on blue: the background reaches text through a delimiter.
  const std::string out = RoundTrip(
      "\x0c\x1f\x45\x45\x1bU \x1b"
      "CHello, world");
  const Played p = Play(out);
  EXPECT_EQ(p.grid->At(5, 5).ch, 'H');
  EXPECT_EQ(BgRank(p.grid->At(5, 5).attr), BgRank(Play("\x0c\x1bU").emu.attr));
}

TEST(BeamEncoder, UnderlineStartsItsZoneWithoutTheBackgroundAgain) {
  // Underlined text on the black of a cleared screen: the underline code
  // alone starts the zone at the space; a blue zone still needs its code.
  const std::string under = RoundTrip("\x0c\x1f\x45\x45\x1bZ under");
  EXPECT_EQ(under.find("\x1bP"), std::string::npos) << under;
  const std::string blue = RoundTrip("\x0c\x1f\x45\x45\x1bT\x1bZ under");
  EXPECT_NE(blue.find("\x1bT"), std::string::npos) << blue;
}

TEST(BeamEncoder, StandInsAndClearToTheRowEnd) {
  // A blue band drawn as mosaic full blocks, a row of mosaic pairs drawn as
  // complements, flashing text, underline and concealed text, double size.
  RoundTrip(
      "\x0c\x1f\x42\x41\x0e\x1b"
      "D" +
      std::string(40, '\x7f') +
      "\x1f\x44\x41\x1b"
      "A\x1bV!~!~!~!~\x1bQ\x1bG~!~!" +
      "\x1f\x46\x41\x0f\x1bH"
      "blink\x1bI \x1bZ"
      "under\x1bY \x1bX"
      "hidden" +
      "\x1f\x49\x45\x1bO"
      "BIG\x1bL\x1b[?");
}

TEST(BeamEncoder, StatusRowAndEndState) {
  const std::string bytes =
      "\x0c\x1f\x40\x41"
      "status\x0a"
      "page\x1f\x4a\x4b\x0e\x1b"
      "B\x1bS";
  RoundTrip(bytes);
  BeamOptions pictureOnly;
  pictureOnly.pictureOnly = true;
  EXPECT_LT(RoundTrip(bytes, pictureOnly).size(), RoundTrip(bytes).size());
}

TEST(BeamEncoder, LeansOnNothingTerminalsDisagreeOn) {
  // Concealed text with plain text after it, further down: the conceal is
  // ended by its code, not by the positioning.
  RoundTrip("\x0c\x1bX hidden\x1f\x45\x41plain");
  // Underlined text after a blank: a separated empty mosaic would give the
  // underline for free on some terminals only.
  RoundTrip(
      "\x0c\x1f\x43\x45\x1bZ under\x1f\x44\x41\x0e\x1bZ\x1b"
      "B!\x0f\x1bZ x");
}

TEST(BeamEncoder, DrawsBlankHalvesAnyWayButNeverAnOrphan) {
  // Blue double-height spaces under a blue band: their upper halves may be
  // drawn with the band.
  RoundTrip("\x0c\x1f\x44\x41\x0e\x1bT \x12\x49\x1f\x45\x41\x1bT\x1bM\x1bG    AB");
  // A double-height blank whose character was overwritten leaves an orphan
  // half, which no stream from a cleared screen may claim to draw.
  const Played orphan = Play("\x0c\x1f\x45\x41\x1bM \x1f\x45\x41\x1bLx");
  ASSERT_TRUE(BeamIsOrphan(*orphan.grid, 0, 4));
  BeamResult result;
  EXPECT_FALSE(BeamEncode(*orphan.grid, BeamOptions{}, result));
}

TEST(BeamEncoder, LeavesTheSavedContextAndTheConsumedZone) {
  const std::string cases[] = {
      // Ends on the status row: a LF must go back after the red word, not
      // after the row drawn last.
      "\x0c\x1f\x4a\x41xyz\x1f\x45\x41\x1b"
      "Aword\x1f\x40\x46status",
      // Ends in a blue background consumed by a delimiter, above the row
      // drawn last: nothing may be left pending.
      "\x0c\x1f\x4a\x41xyz\x1f\x45\x41\x1bT\x1b"
      "B ab",
  };
  for (const std::string& bytes : cases) {
    const Played original = Play(bytes);
    BeamOptions options;
    options.end = EndStateOf(original.emu, CursorShown::CURSOR_UNCHANGED);
    BeamResult result;
    ASSERT_TRUE(BeamEncode(*original.grid, options, result));
    EXPECT_TRUE(result.pendingMatched);
    const Played replayed = Play(result.bytes);
    const Emulator& want = original.emu;
    const Emulator& got = replayed.emu;
    EXPECT_EQ(got.pendingZone, want.pendingZone);
    EXPECT_EQ(got.savedValid, want.savedValid);
    if (want.savedValid) {
      EXPECT_EQ(got.savedCol, want.savedCol);
      EXPECT_EQ(got.savedRow, want.savedRow);
      EXPECT_EQ(got.savedAttr, want.savedAttr);
      EXPECT_EQ(got.savedPending, want.savedPending);
    }
  }
}

TEST(BeamEncoder, CsiOnlyWhenAllowed) {
  // Red mosaic blocks eight rows apart: a CSI move is shorter than the steps
  // and than direct positioning with the codes it resets (along a row, a
  // blank and REP beat both).
  const std::string far =
      "\x0c\x0e\x1b"
      "A\x7f" +
      std::string(8, '\x0a') + "\x08\x7f";
  EXPECT_EQ(RoundTrip(far).find("\x1b["), std::string::npos);
  BeamOptions csi;
  csi.csi = true;
  EXPECT_NE(RoundTrip(far, csi).find("\x1b["), std::string::npos);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ESC followed by an intermediate byte: a designation, maybe of a
// downloaded set, which a replay cannot prove.
bool DesignatesASet(const std::string& bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == '\x1b' && bytes[i + 1] >= 0x20 && bytes[i + 1] <= 0x2F) return true;
  return false;
}

TEST(BeamEncoder, SharedPagesLeaveTheSamePictureAndEndState) {
  const std::filesystem::path shared = testing::SourceDir() + "/../shared/vdt";
  if (!std::filesystem::is_directory(shared)) GTEST_SKIP() << "no " << shared;
  int files = 0;
  int encoded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shared)) {
    if (entry.path().extension() != ".vdt") continue;
    const std::string bytes = ReadFile(entry.path());
    if (DesignatesASet(bytes)) continue;
    ++files;
    const Played original = Play(bytes);
    BeamOptions options;
    options.end = EndStateOf(original.emu, CursorShown::CURSOR_UNCHANGED);
    BeamResult result;
    const std::string name = entry.path().filename().string();
    if (!BeamEncode(*original.grid, options, result)) continue;
    ++encoded;
    EXPECT_EQ(result.bytes.find("\x1b["), std::string::npos) << name;
    const Played replayed = Play(result.bytes);
    ExpectSamePicture(*original.grid, *replayed.grid, name);
    ExpectNothingTerminalsDisagreeOn(result.bytes, *original.grid, name);
    EXPECT_EQ(replayed.emu.col, original.emu.col) << name;
    EXPECT_EQ(replayed.emu.row, original.emu.row) << name;
    EXPECT_EQ(replayed.emu.attr, original.emu.attr) << name;
    EXPECT_EQ(replayed.emu.pendingZone == original.emu.pendingZone, result.pendingMatched) << name;
  }
  EXPECT_GT(files, 40);
  EXPECT_EQ(encoded, files);
}

}  // namespace
}  // namespace zepc
