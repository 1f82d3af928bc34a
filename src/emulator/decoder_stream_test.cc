// The decoder on whole streams: real videotex pages made by other tools, and
// random bytes. Every byte must leave the emulator in a sound state (cursor
// and saved cursor inside the grid, attr without a delimiter, only zone bits
// pending, CSI counts in range); the sanitizer build checks every write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "emulator/emulator.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

std::filesystem::path VdtDir() {
  return std::filesystem::path(testing::SourceDir()) / ".." / "shared" / "vdt";
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> VdtFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(VdtDir(), error)) {
    if (entry.path().extension() == ".vdt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// An empty string when the emulator is in a sound state, else what is wrong.
std::string Unsound(const Emulator& emu) {
  if (emu.col >= GRID_COLS || emu.row >= GRID_ROWS) return "cursor outside the grid";
  if (emu.attr & ATTR_DELIMITER) return "attr holds the delimiter bit";
  if (emu.pendingZone & ~ATTR_ZONE) return "pendingZone holds more than zone bits";
  if (emu.savedValid && emu.row != 0) return "a saved context off the status row";
  if (emu.savedCol >= GRID_COLS || emu.savedRow >= GRID_ROWS) return "saved cursor outside";
  if (emu.state > DecoderState::Transparent) return "unknown decoder state";
  if (emu.state == DecoderState::Csi && (emu.csiIndex >= EMU_CSI_PARAMS || emu.csiValue > 250))
    return "CSI parameter out of range";
  for (std::uint8_t p : emu.csiParams)
    if (p > 250) return "CSI parameter above 250";
  return "";
}

class Decoding {
 public:
  Decoding() {
    ClearGrid(&grid_);
    emu_.grid = &grid_;
    ResetEmulator(emu_);
  }

  // Feeds the bytes, checking the emulator after each; false at the first fault.
  bool Feed(const std::vector<std::uint8_t>& bytes, std::string& fault) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      EmulateByte(emu_, bytes[i]);
      fault = Unsound(emu_);
      if (!fault.empty()) {
        fault += " after byte " + std::to_string(i);
        return false;
      }
    }
    return true;
  }

  Emulator& emu() { return emu_; }
  const ScreenGrid& grid() const { return grid_; }

 private:
  ScreenGrid grid_;
  Emulator emu_{};
};

TEST(RealStreams, EveryFileDecodesSoundly) {
  const std::vector<std::filesystem::path> files = VdtFiles();
  if (files.empty()) GTEST_SKIP() << "no videotex files in " << VdtDir();
  Decoding chained;  // all of them one after the other, as chained files
  for (const auto& path : files) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    std::string fault;
    EXPECT_TRUE(Decoding().Feed(bytes, fault)) << path.filename() << ": " << fault;
    EXPECT_TRUE(chained.Feed(bytes, fault)) << path.filename() << " chained: " << fault;
  }
}

// Cells that a file plainly draws, as its bytes show them.
struct DrawnCell {
  const char* file;
  int col;
  int row;
  std::uint8_t ch;
  Attr attrMask;  // the Attr bits compared
  Attr attr;
};

constexpr Attr ALL_BITS = 0xFFFF;

constexpr DrawnCell DRAWN_CELLS[] = {
    // FF, a box line of '`' and REP 39, then US to row 3 column 12, double
    // size "Horloge" with its upper halves on row 2.
    {"bwanafr__3615_clock_clock.vdt", 0, 1, 0xC4, ALL_BITS, 0x0207},
    {"bwanafr__3615_clock_clock.vdt", 39, 1, 0xC4, ALL_BITS, 0x0207},
    {"bwanafr__3615_clock_clock.vdt", 12, 3, 'H', ALL_BITS, 0x02C7},
    {"bwanafr__3615_clock_clock.vdt", 13, 2, 0xB0, ALL_BITS, 0x02C7},
    {"bwanafr__3615_clock_clock.vdt", 0, 6, 'I', ALL_BITS, 0x0207},
    // A background code, then "SALUT SALUT": the first word keeps the zone
    // on its left, the space is a delimiter and the second word is blue.
    {"miedit__0.vdt", 0, 1, 'S', ALL_BITS, 0x0207},
    {"miedit__0.vdt", 5, 1, ' ', ALL_BITS, 0x820F},
    {"miedit__0.vdt", 6, 1, 'S', ALL_BITS, 0x020F},
    // A red on blue delimiter and REP of spaces; a mosaic ',' at column 11
    // ends the blue zone for the text on its right.
    {"miedit__6.vdt", 0, 1, ' ', ALL_BITS, 0x820A},
    {"miedit__6.vdt", 4, 1, 'S', ALL_BITS, 0x020A},
    {"miedit__6.vdt", 11, 1, ',', ALL_BITS, 0x2207},
    {"miedit__6.vdt", 13, 1, 'S', ALL_BITS, 0x0207},
    // US in the decimal form "01", "03": red on yellow mosaic spaces, then
    // text spaces in that zone; on row 3 the mosaics 'h' and '_' from col 4.
    {"bwanafr__3610_vdts_kodak.vdt", 0, 1, ' ', ALL_BITS, 0x2232},
    {"bwanafr__3610_vdts_kodak.vdt", 4, 1, ' ', ALL_BITS, 0x0232},
    {"bwanafr__3610_vdts_kodak.vdt", 4, 3, 0x68, ALL_BITS, 0x2232},
    {"bwanafr__3610_vdts_kodak.vdt", 5, 3, 0x5F, ALL_BITS, 0x2232},
    {"bwanafr__3610_vdts_kodak.vdt", 16, 3, ' ', ALL_BITS, 0x2232},
    // "3615" in double size and inverse at row 4 column 31; an SS2 grave
    // accent on 'a' in the blue underlined inverse line of row 11.
    {"bwanafr__3615_3615.vdt", 31, 4, '3', ATTR_SIZE | ATTR_INVERSE, 0x01C0},
    {"bwanafr__3615_3615.vdt", 37, 4, '5', ATTR_SIZE | ATTR_INVERSE, 0x01C0},
    {"bwanafr__3615_3615.vdt", 31, 3, 0xB0, ATTR_SIZE, 0x00C0},
    {"bwanafr__3615_3615.vdt", 29, 11, 0x85, ALL_BITS, 0x0701},
};

TEST(RealStreams, DrawWhatTheirBytesSay) {
  if (VdtFiles().empty()) GTEST_SKIP() << "no videotex files in " << VdtDir();
  for (const DrawnCell& want : DRAWN_CELLS) {
    Decoding decoding;
    std::string fault;
    ASSERT_TRUE(decoding.Feed(ReadBytes(VdtDir() / want.file), fault)) << fault;
    const Cell got = decoding.grid().At(want.col, want.row);
    const Attr attr = got.attr;
    EXPECT_EQ(got.ch, want.ch) << want.file << " at " << want.col << "," << want.row;
    EXPECT_EQ(attr & want.attrMask, want.attr)
        << want.file << " at " << want.col << "," << want.row << ": attr " << std::hex << attr;
  }
}

// Random streams weighted towards the bytes that open sequences and their
// parameters, so that every state is entered and left many times.
std::vector<std::uint8_t> RandomStream(std::mt19937& random, std::size_t length) {
  static const std::uint8_t INTERESTING[] = {
      0x1B, 0x1B, 0x5B, 0x1F, 0x12, 0x13, 0x19, 0x16, 0x0E, 0x0F, 0x18, 0x0A, 0x0B, 0x08, 0x09,
      0x0C, 0x1E, 0x1D, 0x3A, 0x3B, 0x39, 0x66, 0x69, 0x6A, 0x43, 0x40, 0x58, 0x68, 0x30, 0x32,
      0x34, 0x39, 0x3B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x5A, 0x5D, 0x41, 0x42, 0x48, 0x4B, 0x7F,
      0x00, 0x80, 0x20, 0x28, 0x40, 0x4A, 0x4B, 0x50, 0x68, 0x6C, 0x48, 0x5E, 0x9B, 0x9F};
  std::vector<std::uint8_t> bytes(length);
  for (std::uint8_t& b : bytes) {
    if (random() % 2)
      b = static_cast<std::uint8_t>(random());
    else
      b = INTERESTING[random() % std::size(INTERESTING)];
  }
  return bytes;
}

TEST(RandomStreams, AnyBytesOfAnyLengthStaySound) {
  std::mt19937 random(20240611);
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n < 64; ++n)
    lengths.push_back(n);
  for (std::size_t n = 64; n <= (1u << 20); n *= 2)
    lengths.push_back(n + random() % n);
  for (std::size_t length : lengths) {
    for (int round = 0; round < (length < 64 ? 50 : 3); ++round) {
      Decoding decoding;
      EmulatorOptions& o = decoding.emu().options;
      const unsigned bits = random();
      o.ET = bits & 1;
      o.boxChars = (bits >> 1) & 1;
      o.ER = (bits >> 2) & 1;
      o.EI = (bits >> 3) & 1;
      o.EC = (bits >> 4) & 1;
      std::string fault;
      ASSERT_TRUE(decoding.Feed(RandomStream(random, length), fault))
          << "length " << length << " round " << round << ": " << fault;
    }
  }
}

}  // namespace
}  // namespace zepc
