// The decoder on whole streams: real videotex pages made by other tools, and
// random bytes. Every byte must leave the emulator in a sound state (cursor
// and saved cursor inside the grid, attr without a delimiter, only zone bits
// pending, CSI counts in range); the sanitizer build checks every write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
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
  if (emu.state > DecoderState::Downloading) return "unknown decoder state";
  if (emu.loadGroups > 14) return "more than 14 groups in a pattern";
  if (emu.loadCode != 0 && !IsDownloadableCode(emu.loadCode)) return "no such code to define";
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

// A fingerprint of what the terminal shows and of the state the next byte
// meets: every cell, the cursor, the drawing state, the decoder state; and,
// once something was downloaded or a downloaded set designated, the glyph
// memory, the sets in use and the download under way.
std::uint64_t ScreenHash(const Emulator& emu) {
  std::uint64_t h = 14695981039346656037u;  // FNV-1a, 64 bits
  auto mix = [&h](unsigned value) {
    h = (h ^ (value & 0xFF)) * 1099511628211u;
    h = (h ^ (value >> 8)) * 1099511628211u;
  };
  for (const auto& row : emu.grid->cells)
    for (const Cell& cell : row) {
      mix(cell.ch);
      mix(cell.attr);
    }
  for (const unsigned v :
       {unsigned{emu.col}, unsigned{emu.row}, unsigned{emu.attr}, unsigned{emu.pendingZone},
        unsigned{emu.lastChar}, static_cast<unsigned>(emu.state), unsigned{emu.insertMode},
        unsigned{emu.pageMode}})
    mix(v);
  const bool downloads =
      emu.grid->glyphs != GlyphMemory{} || emu.g0Downloaded || emu.g1Downloaded || emu.loading;
  if (!downloads) return h;
  for (const auto* set : {emu.grid->glyphs.text, emu.grid->glyphs.mosaic})
    for (int code = 0; code < DOWNLOAD_CODES; ++code)
      for (const std::uint8_t row : set[code])
        mix(row);
  for (const unsigned v :
       {unsigned{emu.g0Downloaded}, unsigned{emu.g1Downloaded}, unsigned{emu.loading},
        unsigned{emu.loadingMosaic}, unsigned{emu.loadCode}, unsigned{emu.loadGroups}})
    mix(v);
  return h;
}

// The screen each file leaves, fed whole, as this emulator has always drawn
// it; "" stands for every file fed one after the other, as chained files.
struct PinnedScreen {
  const char* file;
  std::uint64_t hash;
};

constexpr PinnedScreen PINNED_SCREENS[] = {
    {"bwanafr__3610_vdts_atari.vdt", 0xFB9EE0932890CBB7u},
    {"bwanafr__3610_vdts_bekane.vdt", 0x8ACA4C22F01FB2A5u},
    {"bwanafr__3610_vdts_bull.vdt", 0x876D73365BDE80A6u},
    {"bwanafr__3610_vdts_elections81.vdt", 0x1D710174EE02350Eu},
    {"bwanafr__3610_vdts_kodak.vdt", 0x6B411F0AADCC56E1u},
    {"bwanafr__3610_vdts_lion.vdt", 0xC918589ADD0C9FCAu},
    {"bwanafr__3610_vdts_marlboro.vdt", 0x07EDE32BFAB635AFu},
    {"bwanafr__3610_vdts_meteo.vdt", 0x55DDA59F7B396AEBu},
    {"bwanafr__3610_vdts_olympus.vdt", 0x64518CEA744349AFu},
    {"bwanafr__3610_vdts_piaggio.vdt", 0x095826BD6D2E0863u},
    {"bwanafr__3610_vdts_tf1.vdt", 0xF6A4B72F5D8705E5u},
    {"bwanafr__3610_vdts_videogencives.vdt", 0x975CBB18E8924391u},
    {"bwanafr__3611_3611.vdt", 0x4218E1F2CC1E3A98u},
    {"bwanafr__3614_3614.vdt", 0x9CE7F8FCEC954F6Bu},
    {"bwanafr__3615_3615.vdt", 0x97A7BDDB474365F0u},
    {"bwanafr__3615_clock_clock.vdt", 0x025753E1E206CA04u},
    {"bwanafr__3615_ulla_home_home.vdt", 0xF9F6CFA374A4838Cu},
    {"bwanafr__3615_ulla_ulla.vdt", 0xEDF084CD93D62CE3u},
    {"bwanafr__3615_wikipedia_wikipedia.vdt", 0xD647EDF4E09C9915u},
    {"corslyn__horoscope.vdt", 0xD0D68513E315EB81u},
    {"corslyn__meteo.degage.vdt", 0x3E3D338EDCE4ABB9u},
    {"corslyn__meteo.vdt", 0x1A0B1EEA6B4067AFu},
    {"corslyn__teletel.guide.vdt", 0x5B666AD9DFCC0165u},
    {"corslyn__teletel.vdt", 0x40E85F1F03986D9Du},
    {"jfdelnero__20ans_page.vdt", 0x8AE4C75EB9AC7E29u},
    {"jfdelnero__accueil_page.vdt", 0x272EB7D6D4ADCD5Du},
    {"jfdelnero__astuces_snes_super_mario_world.vdt", 0x1E4EB4066BAAFE95u},
    {"jfdelnero__img_pirate.vdt", 0xEF1E333D6ED81AD8u},
    {"jfdelnero__img_visage1.vdt", 0x61022C0538E3AF5Au},
    {"jfdelnero__informations_page.vdt", 0xB4491C807FE40E84u},
    {"jfdelnero__inscription_inscription.vdt", 0xA06C84BAC5B0C984u},
    {"jfdelnero__plan_page.vdt", 0xBA3A8C52030C9A38u},
    {"miedit__0.vdt", 0xDCD5B2201568FCC3u},
    {"miedit__1.vdt", 0x196ADF6212F8B28Fu},
    {"miedit__2.vdt", 0xFA7546D506674B14u},
    {"miedit__3.vdt", 0x7E198DFF7BF594D3u},
    {"miedit__4.vdt", 0xD00A5EA72C6B9297u},
    {"miedit__5.vdt", 0x075D975F581ED975u},
    {"miedit__6.vdt", 0xB1876C5D699D9050u},
    {"miedit__france.vdt", 0xAD382DE16F74104Cu},
    {"miedit__gigazertek.vdt", 0x76B300BEE9521276u},
    {"miedit__masquage.vdt", 0x5C9AF188114F14F8u},
    {"miedit__minitel-rulez.vdt", 0x389E3C9A84C87016u},
    {"miedit__minitel-wants-you.vdt", 0xDAE4D16D7E65AAA0u},
    {"miedit__teletext.vdt", 0xDB88CDF281F79DCFu},
    {"miedit__tux.vdt", 0xEF7CD8005596565Bu},
    {"minipavi__article.vdt", 0x4E54BC66246AEAEFu},
    {"minipavi__articles.vdt", 0x8EB37B63F6E0FD23u},
    {"", 0x238EDD8A94CFF75Cu},
};

// Both ways in, the whole span at once and byte by byte, draw the same.
std::uint64_t FinalScreen(std::span<const std::uint8_t> bytes) {
  ScreenGrid whole;
  ClearGrid(&whole);
  Emulator fast = EmulatorOn(whole, EMULATOR_RESET_OPTIONS);
  EmulateBytes(fast, bytes);
  ScreenGrid single;
  ClearGrid(&single);
  Emulator slow = EmulatorOn(single, EMULATOR_RESET_OPTIONS);
  for (const std::uint8_t b : bytes)
    EmulateByte(slow, b);
  const std::uint64_t hash = ScreenHash(fast);
  EXPECT_EQ(ScreenHash(slow), hash) << "byte by byte";
  return hash;
}

TEST(RealStreams, EveryFileLeavesTheScreenItAlwaysHas) {
  const std::vector<std::filesystem::path> files = VdtFiles();
  if (files.empty()) GTEST_SKIP() << "no videotex files in " << VdtDir();
  std::vector<std::uint8_t> chained;
  std::string table;  // the lines of PINNED_SCREENS, printed on a mismatch
  bool same = true;
  auto check = [&](const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::uint64_t got = FinalScreen(bytes);
    char line[160];
    std::snprintf(line, sizeof line, "    {\"%s\", 0x%016llXu},\n", name.c_str(),
                  static_cast<unsigned long long>(got));
    table += line;
    const auto pinned = std::find_if(std::begin(PINNED_SCREENS), std::end(PINNED_SCREENS),
                                     [&](const PinnedScreen& p) { return p.file == name; });
    if (pinned == std::end(PINNED_SCREENS) || pinned->hash != got) same = false;
  };
  for (const auto& path : files) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    chained.insert(chained.end(), bytes.begin(), bytes.end());
    check(path.filename().string(), bytes);
  }
  check("", chained);
  EXPECT_TRUE(same) << "the screens differ from the pinned ones, now:\n" << table;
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

// Random streams drawn as this emulator has always drawn them: each with its
// own options, fed in pieces of random length and checked against the byte
// by byte feed, with the screen's fingerprint taken after every piece and
// folded into one figure.
constexpr std::uint64_t PINNED_RANDOM_SCREENS[] = {
    0x0A6488997B3D934Fu, 0x6C53FC6CB28C723Bu, 0xDDAE56D4B026F276u, 0x54BFC4AA55F1AD13u,
    0x83F3EFBD95D93AD1u, 0xA6916E74D907B11Bu, 0xD1B807B27DF4C5B0u, 0xFAA7B172E3F7D5FAu,
};

TEST(RandomStreams, DrawAsTheyAlwaysHave) {
  std::mt19937 random(20261222);
  std::string table;
  bool same = true;
  for (std::size_t s = 0; s < std::size(PINNED_RANDOM_SCREENS); ++s) {
    const std::vector<std::uint8_t> bytes = RandomStream(random, 1 << 15);
    EmulatorOptions options = EMULATOR_RESET_OPTIONS;
    const unsigned bits = static_cast<unsigned>(s) * 5;
    options.ET = bits & 1;
    options.boxChars = (bits >> 1) & 1;
    options.ER = (bits >> 2) & 1;
    options.EI = (bits >> 3) & 1;
    options.EC = (bits >> 4) & 1;
    ScreenGrid whole;
    ClearGrid(&whole);
    Emulator fast = EmulatorOn(whole, options);
    ScreenGrid single;
    ClearGrid(&single);
    Emulator slow = EmulatorOn(single, options);
    std::uint64_t folded = 0;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t n = std::min<std::size_t>(1 + random() % 700, bytes.size() - at);
      EmulateBytes(fast, std::span(bytes).subspan(at, n));
      for (std::size_t i = at; i < at + n; ++i)
        EmulateByte(slow, bytes[i]);
      at += n;
      const std::uint64_t hash = ScreenHash(fast);
      ASSERT_EQ(ScreenHash(slow), hash) << "stream " << s << " up to byte " << at;
      folded = folded * 31 + hash;
    }
    char line[40];
    std::snprintf(line, sizeof line, "    0x%016llXu,\n", static_cast<unsigned long long>(folded));
    table += line;
    if (PINNED_RANDOM_SCREENS[s] != folded) same = false;
  }
  EXPECT_TRUE(same) << "the screens differ from the pinned ones, now:\n" << table;
}

}  // namespace
}  // namespace zepc
