// The round trip: random pages compiled under random option sets, the whole
// stream replayed through a fresh emulator on a cleared screen. The screen it
// shows must be, cell for cell, the one the encoder believes it drew; and,
// for pages that a terminal can show as they are stored, the page itself.
//
// The generator keeps out what the encoder's model and the emulator treat
// differently on purpose, each where it is generated:
//  - concealed cells: across a home or a direct positioning the encoder
//    keeps conceal, the terminal drops it;
//  - text in a page with separated mosaic: the encoder does not count the
//    mosaic's separated bit as underline for the text on its right, the
//    terminal does;
//  - text on screen row 1 in a page with double sizes: there the encoder
//    drops double height, the terminal drops double size only;
//  - underlined text with OST on and OST2 off: the encoder takes the
//    repeated SI to keep underline, the terminal clears it;
//  - MM with ET: the terminal then skips the roll orders that MM puts
//    behind a transparency order;
//  - without emulation, a prologue that leaves anything on the page area or
//    a drawing state: the encoder then assumes a cleared screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compile/compile_page.h"
#include "emulator/emulator.h"
#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using Random = std::mt19937;

constexpr int ROUND_TRIP_PAGES = 1000;

// Attribute bits with no meaning: the encoder records a page cell's bits in
// its model, the terminal has no such bits. Pages carry them now and then;
// the screens are compared without them.
constexpr Attr ATTR_NO_MEANING = 0x5000;

bool Chance(Random& random, int percent) {
  return static_cast<int>(random() % 100) < percent;
}
int Pick(Random& random, int n) {
  return static_cast<int>(random() % static_cast<unsigned>(n));
}
template <typename T, std::size_t N>
const T& PickOf(Random& random, const T (&values)[N]) {
  return values[Pick(random, N)];
}

// Text characters that the terminal shows as the page stores them: G0 (but
// 0x60 and 0x7C, which it shows as box drawings), the accented letters it
// composes, and the G2 symbols.
const std::vector<std::uint8_t>& TextCharacters() {
  static const std::vector<std::uint8_t> chars = [] {
    std::vector<std::uint8_t> v;
    for (int c = 0x21; c <= 0x7E; ++c)
      if (c != 0x60 && c != 0x7C) v.push_back(static_cast<std::uint8_t>(c));
    for (int c : {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x87, 0x88, 0x89, 0x8A, 0x8B,
                  0x8C, 0x93, 0x94, 0x96, 0x97, 0x9C, 0xF8, 0xF1, 0xF6, 0xAC, 0xAB,
                  0xE1, 0x91, 0x92, 0xED, 0x15, 0x18, 0x19, 0x1A, 0x1B, 0xC4, 0xB3})
      v.push_back(static_cast<std::uint8_t>(c));
    return v;
  }();
  return chars;
}

// Mosaic characters in the form the screen keeps them.
std::uint8_t MosaicCharacter(Random& random) {
  const int n = Pick(random, 0x20 + 0x1F + 1);
  if (n < 0x1F) return static_cast<std::uint8_t>(0x21 + n);  // 0x21..0x3F
  if (n < 0x1F + 0x1F) return static_cast<std::uint8_t>(0x60 + n - 0x1F);
  return 0x5F;
}

struct PageStyle {
  const char* name;
  bool text;
  bool mosaic;
  bool sizes;      // double height, width and size in text
  bool separated;  // separated mosaic; only in pages without text
  int emptyPercent;
  int runPercent;  // a cell copies its left neighbour
};

constexpr PageStyle MOSAIC_STYLE = {"mosaic", false, true, false, true, 15, 40};
constexpr PageStyle STYLES[] = {
    {"text", true, false, false, false, 20, 20}, MOSAIC_STYLE,
    {"mixed", true, true, false, false, 25, 25}, {"sparse", true, true, false, false, 85, 10},
    {"runs", true, true, false, false, 10, 80},  {"double sizes", true, true, true, false, 30, 15},
};

// The zone in force while a row is read from the left: background rank and
// underline.
struct Zone {
  int bg = 0;
  bool underline = false;
};

Attr Colours(int fg, int bg) {
  return static_cast<Attr>(fg | (bg << 3));
}

// A page whose text cells carry the zone they stand in, as a terminal shows
// them: a text character takes the zone of the last delimiter (or mosaic
// cell) on its left, and only a space may start a new zone.
class PageGenerator {
 public:
  PageGenerator(Random& random, const PageStyle& style, bool underline)
      : random_(random), style_(style), underline_(underline) {
    page_ = testing::DefaultPage();
  }

  PageImage Generate() {
    if (style_.sizes) PlaceSizedGlyphs();
    for (int r = 0; r < PAGE_ROWS; ++r)
      GenerateRow(r);
    for (Cell& cell : page_.cells)
      if (cell.ch != CHAR_EMPTY && Chance(random_, 5))
        cell.attr = static_cast<Attr>(cell.attr | (Chance(random_, 50) ? 0x1000 : 0x4000));
    return page_;
  }

 private:
  Cell& At(int c, int r) { return page_.cells[PAGE_COLS * r + c]; }

  // Double-size text first, each with the cells it covers reserved; their
  // zone bits are settled with the row.
  void PlaceSizedGlyphs() {
    const int count = 4 + Pick(random_, 24);
    for (int i = 0; i < count; ++i) {
      const int size = 1 + Pick(random_, 3);
      const bool high = size & 1;
      const bool wide = size & 2;
      // Page row 0 is screen row 1, where no text goes in such a page; a
      // double-height character's upper half stays off it too.
      const int r = (high ? 2 : 1) + Pick(random_, PAGE_ROWS - (high ? 2 : 1));
      const int c = Pick(random_, wide && !Chance(random_, 10) ? PAGE_COLS - 1 : PAGE_COLS);
      std::vector<std::pair<int, int>> cells = {{c, r}};
      if (wide && c < PAGE_COLS - 1) cells.push_back({c + 1, r});
      if (high) cells.push_back({c, r - 1});
      if (high && wide && c < PAGE_COLS - 1) cells.push_back({c + 1, r - 1});
      bool free = true;
      for (auto [cc, rr] : cells)
        free = free && !reserved_[rr][cc];
      if (!free) continue;
      const Attr attr = static_cast<Attr>(Colours(Pick(random_, 8), 0) | (size << 6) |
                                          (Chance(random_, 80) ? ATTR_STEADY : 0) |
                                          (Chance(random_, 15) ? ATTR_INVERSE : 0));
      for (auto [cc, rr] : cells) {
        reserved_[rr][cc] = true;
        At(cc, rr) = Cell{CHAR_COVERED, attr};
      }
      const auto& chars = TextCharacters();
      At(c, r).ch = chars[Pick(random_, static_cast<int>(chars.size()))];
      glyphs_.push_back({c, r});
    }
  }

  void SetGlyphZone(int c, int r, const Zone& zone) {
    Attr attr = At(c, r).attr;
    attr = static_cast<Attr>((attr & ~(ATTR_BG | ATTR_UNDERLINE)) | (zone.bg << 3) |
                             (zone.underline ? ATTR_UNDERLINE : 0));
    for (int dc = 0; dc < 2; ++dc)
      for (int dr = 0; dr < 2; ++dr) {
        const int cc = c + dc;
        const int rr = r - dr;
        if (cc < PAGE_COLS && rr >= 0 && At(cc, rr).ch == CHAR_COVERED &&
            At(cc, rr).attr == At(c, r).attr && (dc || dr))
          At(cc, rr).attr = attr;
      }
    At(c, r).attr = attr;
  }

  bool IsGlyph(int c, int r) const {
    for (auto [gc, gr] : glyphs_)
      if (gc == c && gr == r) return true;
    return false;
  }

  void GenerateRow(int r) {
    Zone zone;
    // Spaces to the end of the row now and then, to be cleared with CAN.
    const int spacesFrom = Chance(random_, 20) ? 20 + Pick(random_, 20) : PAGE_COLS;
    const bool textAllowed = style_.text && !(style_.sizes && r == 0);
    Cell trailingSpace{CHAR_EMPTY, 0};
    for (int c = 0; c < PAGE_COLS; ++c) {
      if (reserved_[r][c]) {
        if (IsGlyph(c, r)) SetGlyphZone(c, r, zone);
        continue;  // a covered cell shows the zone it stands in
      }
      Cell cell;
      const Cell left = c > 0 ? At(c - 1, r) : Cell{CHAR_EMPTY, 0};
      if (c >= spacesFrom) {
        if (trailingSpace.ch == CHAR_EMPTY) {
          trailingSpace =
              Cell{CHAR_SPACE, textAllowed && (left.ch == CHAR_EMPTY || !IsMosaic(left.attr))
                                   ? TextAttr(zone)
                                   : MosaicAttr()};
        }
        cell = trailingSpace;
      } else if (c > 0 && left.ch != CHAR_COVERED && SizeOf(left.attr) == 0 &&
                 Chance(random_, style_.runPercent)) {
        cell = left;
        if (cell.ch != CHAR_EMPTY && !IsMosaic(cell.attr)) {
          // A copied delimiter is a plain space of the zone it started.
          cell.attr = static_cast<Attr>((cell.attr & ~ATTR_DELIMITER));
        }
      } else if (Chance(random_, style_.emptyPercent)) {
        cell = Cell{CHAR_EMPTY, 0};
      } else if (textAllowed && (!style_.mosaic || Chance(random_, 55))) {
        cell = TextCell(zone);
      } else if (style_.mosaic) {
        cell = MosaicCell();
      } else {
        cell = Cell{CHAR_EMPTY, 0};
      }
      FollowZone(cell, zone);
      At(c, r) = cell;
    }
  }

  // The zone after a cell: an empty position shows as a cleared (mosaic)
  // cell, and a mosaic cell sets the zone to its own colours.
  static void FollowZone(const Cell& cell, Zone& zone) {
    if (cell.ch == CHAR_EMPTY) {
      zone = Zone{};
    } else if (IsMosaic(cell.attr)) {
      zone.bg = BgRank(cell.attr);
      zone.underline = (cell.attr & ATTR_UNDERLINE) != 0;
    } else if (cell.ch == CHAR_SPACE) {
      zone.bg = BgRank(cell.attr);
      zone.underline = (cell.attr & ATTR_UNDERLINE) != 0;
    }
  }

  Attr TextAttr(const Zone& zone) {
    return static_cast<Attr>(
        Colours(Pick(random_, 8), zone.bg) | (zone.underline ? ATTR_UNDERLINE : 0) |
        (Chance(random_, 85) ? ATTR_STEADY : 0) | (Chance(random_, 10) ? ATTR_INVERSE : 0));
  }

  Cell TextCell(const Zone& zone) {
    if (Chance(random_, 25)) {
      // A space, often starting a zone of its own; the page's delimiter bit
      // is left for the encoder to decide.
      Zone own = zone;
      if (Chance(random_, 50)) {
        own.bg = Pick(random_, 8);
        if (underline_) own.underline = Chance(random_, 30);
      }
      Attr attr = TextAttr(own);
      if (Chance(random_, 10)) attr |= ATTR_DELIMITER;
      return Cell{CHAR_SPACE, attr};
    }
    const auto& chars = TextCharacters();
    return Cell{chars[Pick(random_, static_cast<int>(chars.size()))], TextAttr(zone)};
  }

  Attr MosaicAttr() {
    return static_cast<Attr>(ATTR_MOSAIC | Colours(Pick(random_, 8), Pick(random_, 8)) |
                             (Chance(random_, 85) ? ATTR_STEADY : 0) |
                             (style_.separated && Chance(random_, 30) ? ATTR_UNDERLINE : 0));
  }

  Cell MosaicCell() {
    return Cell{Chance(random_, 20) ? CHAR_SPACE : MosaicCharacter(random_), MosaicAttr()};
  }

  Random& random_;
  const PageStyle& style_;
  bool underline_;
  PageImage page_;
  bool reserved_[PAGE_ROWS][PAGE_COLS] = {};
  std::vector<std::pair<int, int>> glyphs_;
};

// Prologue pieces that leave the terminal in a state the encoder takes over:
// its cursor, drawing state and screen.
constexpr const char* PREFIXES[] = {
    "",
    "'Bonjour'",
    "#27'A''rouge'#27'G'",
    "#31#72#75'ici'",
    "#14#27'T''!''''#$7F'",
    "#31#64#65'statut'#10",
    "'abc'#18#70",
    "#12#27'B'",
    "#31#88#85#27'['#27'D'",
};

struct RoundTripCase {
  std::uint32_t seed;
  const PageStyle* style;
  ProgramOptions options;
  PageImage page;
};

// A random case; the page's style is drawn too unless one is given.
RoundTripCase MakeCase(std::uint32_t seed, const PageStyle* style = nullptr) {
  Random random(seed);
  RoundTripCase c{.seed = seed, .style = &PickOf(random, STYLES), .options = {}, .page = {}};
  if (style != nullptr) c.style = style;
  ProgramOptions& o = c.options;
  EncoderOptions& en = o.encoder;
  for (std::uint8_t* option : {&en.CSI, &en.OIG, &en.OIT, &en.OR, &en.ORX, &en.CE, &en.FDG, &en.FDT,
                               &en.VE, &en.ORC, &en.OSG, &en.OST, &en.OST2, &en.DC})
    *option = Chance(random, 40);
  en.omMode = static_cast<OmMode>(Pick(random, 3));
  o.displayOrder = static_cast<DisplayOrder>(Pick(random, 6));
  o.MI = Chance(random, 35);
  o.MZZ = Chance(random, 35);
  o.MM = Chance(random, 25);
  o.E = Chance(random, 75);
  o.emulator.ET = !o.MM && Chance(random, 50);
  o.emulator.ER = Chance(random, 50);
  o.emulator.EI = Chance(random, 50);
  o.emulator.EC = Chance(random, 50);

  PageStyle pageStyle = *c.style;
  // Every row of the roll-down order is written on screen row 1.
  if (o.displayOrder == ORDER_ROLL_DOWN) pageStyle.sizes = false;
  // With VE an empty cell becomes a mosaic space that takes the drawing
  // state's underline as its separation: text on its right is then the case
  // of text right of separated mosaic.
  const bool underline = !(en.OST && !en.OST2) && !en.VE;
  c.page = PageGenerator(random, pageStyle, underline).Generate();

  PageHeader& h = c.page.header;
  h.startCursor = static_cast<std::uint8_t>(Pick(random, 3));
  h.clearStatusRow = Chance(random, 30);
  h.clearScreen = Chance(random, 70);
  h.restoreAtEnd = Chance(random, 30);
  h.endRow = static_cast<std::uint8_t>(Pick(random, 24));
  h.endColumn = static_cast<std::uint8_t>(Pick(random, 40));
  h.endAttr = static_cast<Attr>(random() & 0x27FF);
  h.endCursor = static_cast<std::uint8_t>(Pick(random, 3));
  // Without emulation a prologue may only leave a cleared page area behind.
  if (o.E || h.clearScreen) testing::SetStoredText(c.page.prefixLiteral, PickOf(random, PREFIXES));
  return c;
}

std::string Describe(const RoundTripCase& c) {
  const ProgramOptions& o = c.options;
  const EncoderOptions& en = o.encoder;
  std::ostringstream s;
  s << "seed " << c.seed << ", " << c.style->name << " page, order "
    << static_cast<int>(o.displayOrder) << " MI " << int{o.MI} << " MZZ " << int{o.MZZ} << " MM "
    << int{o.MM} << " E " << int{o.E} << " ET " << int{o.emulator.ET} << " ER "
    << int{o.emulator.ER} << " EI " << int{o.emulator.EI} << " EC " << int{o.emulator.EC}
    << "; CSI " << int{en.CSI} << " OIG " << int{en.OIG} << " OIT " << int{en.OIT} << " OR "
    << int{en.OR} << " ORX " << int{en.ORX} << " CE " << int{en.CE} << " FDG " << int{en.FDG}
    << " FDT " << int{en.FDT} << " VE " << int{en.VE} << " ORC " << int{en.ORC} << " OSG "
    << int{en.OSG} << " OST " << int{en.OST} << " OST2 " << int{en.OST2} << " OM "
    << static_cast<int>(en.omMode) << " DC " << int{en.DC} << "; clear screen "
    << int{c.page.header.clearScreen} << " status row " << int{c.page.header.clearStatusRow}
    << " prefix " << testing::StoredText(c.page.prefixLiteral);
  return s.str();
}

std::string CellText(const Cell& cell) {
  char text[32];
  std::snprintf(text, sizeof text, "%02X/%04X", cell.ch, Attr{cell.attr});
  return text;
}

// "(column, row)". Built by appending: g++ 12 at -O3 takes a string literal
// followed by "+ std::string" for an overlapping copy (-Wrestrict).
std::string Place(int col, int row) {
  std::string place = "(";
  place += std::to_string(col);
  place += ", ";
  place += std::to_string(row);
  place += ')';
  return place;
}

// The screen a terminal shows after the stream, from a cleared screen.
void Replay(const CodeBuffer& codes, const EmulatorOptions& options, ScreenGrid& grid) {
  ClearGrid(&grid);
  Emulator emulator = EmulatorOn(grid, options);
  EmulateCodes(emulator, codes);
}

// The first cell where the two screens differ, or an empty string.
std::string FirstDifference(const ScreenGrid& want, const ScreenGrid& got, int firstRow) {
  for (int r = firstRow; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) {
      const Cell& a = want.At(c, r);
      const Cell& b = got.At(c, r);
      if (a.ch != b.ch || (a.attr & ~ATTR_NO_MEANING) != (b.attr & ~ATTR_NO_MEANING))
        return Place(c, r) + ": encoder " + CellText(a) + ", terminal " + CellText(b);
    }
  return {};
}

// Whether the terminal shows the page as it is stored. Only pages without
// double sizes qualify, drawn where every zone is settled from the left: rows
// left to right, or any order for mosaic alone; and not in the roll-up order
// with reversed rows, where a row whose first written character is in column
// 39 scrolls at once.
bool PageIsShownAsStored(const RoundTripCase& c) {
  const ProgramOptions& o = c.options;
  const PageHeader& h = c.page.header;
  if (c.style->sizes || (o.E && c.page.prefixLiteral.length > 0 && !h.clearScreen)) return false;
  const bool rowsLeftToRight = o.displayOrder <= ORDER_ROLL_DOWN && !o.MI && !o.MZZ;
  return rowsLeftToRight || (!c.style->text && o.displayOrder != ORDER_ROLL_UP);
}

// A page cell against the cell on screen: the same character with the same
// visible attributes. A delimiter is the encoder's choice; with VE an empty
// cell is a black mosaic space; with OIT and OIG a space may show another
// foreground (and a mosaic space another separation).
bool ShownAsStored(const Cell& page, const Cell& screen, const EncoderOptions& en) {
  const Attr shown = static_cast<Attr>(screen.attr & ~ATTR_DELIMITER);
  if (page.ch == CHAR_EMPTY) {
    if (!en.VE) return screen.ch == CHAR_EMPTY;
    return screen.ch == CHAR_SPACE && IsMosaic(shown) && BgRank(shown) == 0;
  }
  if (page.ch != screen.ch) return false;
  Attr mask = static_cast<Attr>(~(ATTR_DELIMITER | ATTR_NO_MEANING));
  if (page.ch == CHAR_SPACE && IsMosaic(page.attr) && en.OIG)
    mask &= static_cast<Attr>(~(ATTR_FG | ATTR_STEADY | ATTR_UNDERLINE));
  if (page.ch == CHAR_SPACE && !IsMosaic(page.attr) && en.OIT)
    mask &= static_cast<Attr>(~(ATTR_FG | ATTR_STEADY));
  return (page.attr & mask) == (shown & mask);
}

std::string FirstDifferenceFromPage(const RoundTripCase& c, const ScreenGrid& screen) {
  for (int r = 0; r < PAGE_ROWS; ++r)
    for (int col = 0; col < PAGE_COLS; ++col) {
      const Cell& page = c.page.CellAt(col, r);
      const Cell& shown = screen.At(col, r + 1);
      if (!ShownAsStored(page, shown, c.options.encoder))
        return Place(col, r + 1) + ": page " + CellText(page) + ", terminal " + CellText(shown);
    }
  return {};
}

TEST(RoundTrip, TerminalShowsWhatTheEncoderBelievesItDrew) {
  int failures = 0;
  int comparedWithPage = 0;
  for (std::uint32_t seed = 1; seed <= ROUND_TRIP_PAGES && failures < 10; ++seed) {
    const RoundTripCase c = MakeCase(seed);
    CodeBuffer codes;
    ScreenGrid believed;
    ASSERT_TRUE(CompilePageOnGrid(c.page, c.options, codes, believed).Ok());
    ScreenGrid shown;
    Replay(codes, c.options.emulator, shown);
    // Without emulation the encoder knows nothing of the status row.
    const std::string difference = FirstDifference(believed, shown, c.options.E ? 0 : 1);
    if (!difference.empty()) {
      ADD_FAILURE() << Describe(c) << "\n  first difference at " << difference;
      ++failures;
      continue;
    }
    if (PageIsShownAsStored(c)) {
      ++comparedWithPage;
      const std::string fromPage = FirstDifferenceFromPage(c, shown);
      if (!fromPage.empty()) {
        ADD_FAILURE() << Describe(c) << "\n  differs from the page at " << fromPage;
        ++failures;
      }
    }
  }
  // The page comparison must not quietly apply to nothing.
  EXPECT_GT(comparedWithPage, ROUND_TRIP_PAGES / 5);
}

// Real videotex pages chained in front of a mosaic page, with emulation: the
// encoder starts from the screen each one leaves and must still know what it
// draws over it. The pages are mosaic alone because these screens are full of
// separated mosaic, beside which text is the case the generator keeps out.
TEST(RoundTrip, MosaicOverChainedVideotexFiles) {
  const std::filesystem::path shared = testing::SourceDir() + "/../shared/vdt";
  if (!std::filesystem::is_directory(shared)) GTEST_SKIP() << "no " << shared;
  testing::TempDir dir;
  std::uint32_t seed = 1;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shared)) {
    if (entry.path().extension() != ".vdt") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Chained names are cut to 12 characters: each file gets a short one.
    std::string name = "F";
    name += std::to_string(files++);
    dir.WriteFile(name + ".VDT", bytes);
    for (int i = 0; i < 20; ++i) {
      RoundTripCase c = MakeCase(seed++, &MOSAIC_STYLE);
      c.options.E = 1;
      c.options.CH = dir.Path();
      c.page.header.chainFiles = 1;
      c.page.header.clearScreen = 0;
      testing::SetStoredText(c.page.chainList, name);
      CodeBuffer codes;
      ScreenGrid believed;
      ASSERT_TRUE(CompilePageOnGrid(c.page, c.options, codes, believed).Ok());
      ScreenGrid shown;
      Replay(codes, c.options.emulator, shown);
      const std::string difference = FirstDifference(believed, shown, 0);
      if (!difference.empty()) {
        ADD_FAILURE() << entry.path().filename() << " chained, " << Describe(c)
                      << "\n  first difference at " << difference;
        break;
      }
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace zepc
