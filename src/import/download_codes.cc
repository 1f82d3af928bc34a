#include "import/download_codes.h"

#include <array>
#include <bitset>
#include <cstdlib>
#include <memory>

#include "emulator/emulator.h"
#include "emulator/glyph_rules.h"
#include "screen/cell_ranges.h"
#include "screen/videotex_codes.h"

namespace zepc {
namespace {

constexpr char HEADER_TEXT[] = "\x1f#   BI";
constexpr char HEADER_MOSAIC[] = "\x1f#   CI";
constexpr char PATTERN_END = 0x30;
constexpr char GROUP_BASE = 0x40;
constexpr int GROUP_BITS = 6;
constexpr int PATTERN_BITS = PATTERN_ROWS * 8;
constexpr int PATTERN_GROUPS = (PATTERN_BITS + GROUP_BITS - 1) / GROUP_BITS;
constexpr int RUN_START_BYTES = 4;  // US 0x23 code 0x30

bool IsClear(const GlyphPattern& pattern) {
  return pattern == GlyphPattern{};
}

// The pattern's groups, its trailing zero groups left out, then its end.
void AppendPattern(const GlyphPattern& pattern, std::string& out) {
  int groups[PATTERN_GROUPS] = {};
  for (int bit = 0; bit < PATTERN_BITS; ++bit)
    if ((pattern[bit / 8] >> (7 - bit % 8)) & 1)
      groups[bit / GROUP_BITS] |= 1 << (GROUP_BITS - 1 - bit % GROUP_BITS);
  int used = PATTERN_GROUPS;
  while (used > 0 && groups[used - 1] == 0)
    --used;
  for (int g = 0; g < used; ++g)
    out.push_back(static_cast<char>(GROUP_BASE + groups[g]));
  out.push_back(PATTERN_END);
}

bool IsDownloaded(const Cell& cell) {
  return (Attr{cell.attr} & ATTR_DOWNLOADED) != 0 && IsDownloadableCode(cell.ch);
}

// Which codes of each set the downloaded cells of a screen draw with.
using CodesUsed = std::array<std::array<bool, DOWNLOAD_CODES>, 2>;

CodesUsed CodesUsedOn(const ScreenGrid* screen) {
  CodesUsed used{};
  if (screen == nullptr) return used;
  for (const auto& row : screen->cells)
    for (const Cell& cell : row)
      if (IsDownloaded(cell)) used[IsMosaic(cell.attr)][cell.ch - DOWNLOAD_FIRST_CODE] = true;
  return used;
}

void AppendSet(const GlyphMemory& glyphs, const CodesUsed& used, bool mosaic, std::string& out) {
  const GlyphPattern* set = mosaic ? glyphs.mosaic : glyphs.text;
  int last = -1;  // the last code sent, as an index; -1: none in this run
  bool any = false;
  for (int i = 0; i < DOWNLOAD_CODES; ++i) {
    if (IsClear(set[i]) && !used[mosaic][i]) continue;
    if (!any) out += mosaic ? HEADER_MOSAIC : HEADER_TEXT;
    any = true;
    const int gap = last < 0 ? -1 : i - last - 1;
    if (gap >= 0 && gap < RUN_START_BYTES) {
      out.append(static_cast<std::size_t>(gap), PATTERN_END);  // clear patterns between
    } else {
      out += "\x1f#";
      out.push_back(static_cast<char>(DOWNLOAD_FIRST_CODE + i));
      out.push_back(PATTERN_END);
    }
    AppendPattern(set[i], out);
    last = i;
  }
}

// The codes that turn the drawing state from `from` into what `want`, a
// cell's attributes, needs of it in its mode: colours the zone does not
// give, flashing, and in text inverse and size.
void AppendAttributes(Attr from, Attr want, std::string& out) {
  auto esc = [&out](std::uint8_t letter) {
    out.push_back(static_cast<char>(CODE_ESC));
    out.push_back(static_cast<char>(letter));
  };
  if (IsMosaic(want) != IsMosaic(from)) {
    out.push_back(static_cast<char>(IsMosaic(want) ? CODE_SO : CODE_SI));
    from = static_cast<Attr>((from & ~(ATTR_SHIFT_CLEARS | ATTR_MOSAIC)) | (want & ATTR_MOSAIC));
  }
  if (FgRank(want) != FgRank(from)) esc(ForegroundLetter(FgRank(want)));
  if (IsMosaic(want) && BgRank(want) != BgRank(from)) esc(BackgroundLetter(BgRank(want)));
  if ((want & ATTR_STEADY) != (from & ATTR_STEADY))
    esc((want & ATTR_STEADY) ? ESC_STEADY : ESC_FLASH);
  if (IsMosaic(want)) return;
  if ((want & ATTR_INVERSE) != (from & ATTR_INVERSE))
    esc((want & ATTR_INVERSE) ? ESC_INVERSE : ESC_NORMAL_POLARITY);
  if ((want & ATTR_SIZE) != (from & ATTR_SIZE)) esc(SizeLetter(want));
}

void AppendDesignation(bool mosaic, std::string& out) {
  out += mosaic ? "\x1b) C" : "\x1b( B";
}

bool SameShown(const Cell& a, const Cell& b) {
  constexpr Attr IGNORED = ATTR_DELIMITER;
  return a.ch == b.ch && (Attr{a.attr} & ~IGNORED) == (Attr{b.attr} & ~IGNORED);
}

// What a cell drawn with a downloaded set needs before its code, from the
// emulator's drawing state: its attributes, then its set when not in use.
std::string CellPrefix(const Emulator& emu, Attr want) {
  std::string out;
  AppendAttributes(emu.attr, want, out);
  const bool mosaic = IsMosaic(want);
  if (!(mosaic ? emu.g1Downloaded : emu.g0Downloaded)) AppendDesignation(mosaic, out);
  return out;
}

// The codes that bring the cursor to (col, row) with the drawing state and
// set that want needs: a US (which gives back the standard sets and the
// default drawing state), or cursor steps from where the cursor is when that
// is shorter (steps keep the sets and the drawing state; page mode only,
// never to or from the status row). The first cell always gets its US: what
// comes before leaves the cursor anywhere.
std::string CodesToCell(const Emulator& emu, int col, int row, Attr want, bool first) {
  std::string byUs{static_cast<char>(CODE_US), static_cast<char>(US_ROW_BASE + row),
                   static_cast<char>(US_COL_BASE + col)};
  Emulator addressed = emu;
  EmulateBytes(addressed, byUs);
  byUs += CellPrefix(addressed, want);
  if (first || !emu.pageMode || emu.row == 0 || row == 0) return byUs;
  const int dr = row - emu.row;
  const int dc = col - emu.col;
  std::string steps(static_cast<std::size_t>(std::abs(dr)), dr > 0 ? CODE_LF : CODE_VT);
  steps.append(static_cast<std::size_t>(std::abs(dc)), dc > 0 ? CODE_HT : CODE_BS);
  Emulator moved = emu;
  EmulateBytes(moved, steps);
  if (moved.col != col || moved.row != row || moved.state != DecoderState::Ground) return byUs;
  steps += CellPrefix(moved, want);
  return steps.size() < byUs.size() ? steps : byUs;
}

}  // namespace

bool HasDownloads(const GlyphMemory& glyphs) {
  return glyphs != GlyphMemory{};
}

std::string LoadingCodes(const GlyphMemory& glyphs, const ScreenGrid* shownOn) {
  const CodesUsed used = CodesUsedOn(shownOn);
  std::string out;
  AppendSet(glyphs, used, false, out);
  AppendSet(glyphs, used, true, out);
  if (!out.empty()) out += "\x1f\x41\x41";
  return out;
}

void StandardFormOfDownloaded(ScreenGrid& grid) {
  for (auto& row : grid.cells)
    for (Cell& cell : row) {
      if (!IsDownloaded(cell)) continue;
      const Attr a = static_cast<Attr>(Attr{cell.attr} & ~ATTR_DOWNLOADED);
      const std::uint8_t* standard = IsMosaic(a)                         ? GLYPHS.mosaic
                                     : PROGRAM_EMULATOR_OPTIONS.boxChars ? GLYPHS.textBox
                                                                         : GLYPHS.text;
      cell = Cell{standard[cell.ch], a};
    }
}

Redrawing RedrawDownloadedCells(const ScreenGrid& screen, int firstRow) {
  Redrawing out;
  auto shown = std::make_unique<ScreenGrid>(screen);
  StandardFormOfDownloaded(*shown);
  Emulator emu = EmulatorOn(*shown, PROGRAM_EMULATOR_OPTIONS);
  for (int r = firstRow; r < GRID_ROWS; ++r) {
    for (int c = 0; c < GRID_COLS; ++c) {
      const Cell& want = screen.At(c, r);
      if (!IsDownloaded(want)) continue;
      std::string codes = CodesToCell(emu, c, r, want.attr, out.codes.empty());
      codes.push_back(static_cast<char>(want.ch));
      EmulateBytes(emu, codes);
      out.codes += codes;
      (SameShown(shown->At(c, r), want) ? out.kept : out.lost).push_back({c, r});
    }
  }
  if (emu.g0Downloaded) out.codes += "\x1b(@";
  if (emu.g1Downloaded) out.codes += "\x1b)c";
  return out;
}

std::string NameCells(const std::vector<CellPlace>& cells) {
  std::bitset<GRID_ROWS * GRID_COLS> picked;
  for (const CellPlace& c : cells)
    picked.set(GRID_COLS * c.row + c.col);
  std::string out;
  for (const std::string& row :
       DescribeCellRows([&](int row, int col) { return picked.test(GRID_COLS * row + col); })) {
    if (!out.empty()) out += "; ";
    out += row;
  }
  return out;
}

}  // namespace zepc
