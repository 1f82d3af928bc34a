/*
 * Finds the header settings under which an imported page draws its screen again in the fewest
 * bytes. ChooseImportSettings compiles the page, and its mended copy where MendPage changes a
 * cell, under each set from SettingsToTry, then sorts the results by stream length. It decodes
 * them from the shortest up and stops at the first that matches the original on the page area. The
 * unmasking literal goes into the page before the search, the winning cells and settings after it.
 */
#include "import/import_settings.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "import/download_codes.h"
#include "import/page_mends.h"
#include "import/recompile.h"
#include "import/screen_compare.h"
#include "screen/cell_ranges.h"

namespace zepc {
namespace {

// Must write every field of PageSettings: the search reuses one candidate page, and a field left
// out would keep the value of the set tried before.
void StoreSettings(const PageSettings& s, PageHeader& header) {
  header.pageDisplayOrder = s.displayOrder;
  header.pageCSI = s.csi;
  header.emptyIsNotSpace = s.emptyIsNotSpace;
  header.pageCE = s.ce;
  header.pageOR = s.orOption;
}

// The values are matched by position, so their order must be that of the members of PageSettings.
PageSettings SettingsOf(const PageHeader& header) {
  return {header.pageDisplayOrder, header.pageCSI, header.emptyIsNotSpace, header.pageCE,
          header.pageOR};
}

// Every set a header can hold, the page's own first.
std::vector<PageSettings> SettingsToTry(const PageSettings& own) {
  std::vector<PageSettings> sets{own};
  for (std::uint8_t order = 0; order < 4; ++order)
    for (std::uint8_t csi = 0; csi < 2; ++csi)
      for (std::uint8_t notSpace = 0; notSpace < 2; ++notSpace)
        for (std::uint8_t ce = 0; ce < 2; ++ce)
          for (std::uint8_t orOption = 0; orOption < 2; ++orOption) {
            // The two flags that default to 1 are counted down from 1, so that among the generated
            // sets the default comes first and wins a tie in length.
            const PageSettings s{order, csi, static_cast<std::uint8_t>(1 - notSpace), ce,
                                 static_cast<std::uint8_t>(1 - orOption)};
            // The page's own set is already at the front. With header values in range the list has
            // 4 * 2 * 2 * 2 * 2 = 64 sets, none twice.
            if (s.displayOrder != own.displayOrder || s.csi != own.csi ||
                s.emptyIsNotSpace != own.emptyIsNotSpace || s.ce != own.ce ||
                s.orOption != own.orOption)
              sets.push_back(s);
          }
  return sets;
}

// The length of the stream zepc makes of the page, as a plain "zepc PAGE"
// run compiles it. False when it does not compile.
bool StreamLength(const PageImage& page, std::uint64_t& bytes) {
  CodeBuffer codes;
  if (!CompilePage(page, DefaultOptionsFor(page), codes).Ok()) return false;
  bytes = codes.CodeCount();
  return true;
}

bool HasConcealedCell(const PageImage& page) {
  for (const Cell& cell : page.cells)
    if (cell.ch != CHAR_EMPTY && (Attr{cell.attr} & ATTR_CONCEAL) != 0) return true;
  return false;
}

void SetLiteral(StoredString& literal, const char* text) {
  // The length is one byte and no terminator is copied, so text may have at most 255 characters;
  // UNMASK_LITERAL has 8.
  literal.length = static_cast<std::uint8_t>(std::strlen(text));
  std::memcpy(literal.chars, text, literal.length);
}

CellSet PageArea() {
  CellSet area;
  // Starting at GRID_COLS leaves out row 0, the status row: 24 rows of 40 cells are bits 40 to
  // 999.
  for (int i = GRID_COLS; i < GRID_ROWS * GRID_COLS; ++i)
    area.set(i);
  return area;
}

}  // namespace

CellSet CellsThatDiffer(const ShownGrid& a, const ShownGrid& b) {
  CellSet cells;
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c) {
      const Cell x = a.grid.At(c, r);
      const Cell y = b.grid.At(c, r);
      if (x.ch != y.ch ||
          (Attr{x.attr} & ~COMPARE_IGNORED_BITS) != (Attr{y.attr} & ~COMPARE_IGNORED_BITS))
        cells.set(GRID_COLS * r + c);
    }
  return cells;
}

SettingsChoice ChooseImportSettings(const ShownGrid& imported, PageImage& page,
                                    const ScreenComparison& compare,
                                    std::vector<std::string>& warnings) {
  // The page's cells hold the standard form of downloaded glyphs, which
  // CarryDownloads draws again after the page: the settings are those that
  // draw that form.
  auto plain = std::make_unique<ScreenGrid>(imported.grid);
  StandardFormOfDownloaded(*plain);
  const ShownGrid original{*plain, imported.display};
  // Done before MendPage copies the page, so that both forms are compiled with the literal and its
  // bytes count in their lengths.
  if (!original.display.masked && HasConcealedCell(page))
    SetLiteral(page.suffixLiteral, UNMASK_LITERAL);
  auto mended = std::make_unique<PageImage>();
  const bool mends = MendPage(original.grid, page, *mended);
  const PageSettings own = SettingsOf(page.header);
  // Every page and set that compiles, by the length of its stream: the first
  // one that draws the screen is the answer, and only those shorter than it
  // need drawing and comparing. The sort is stable, so that a tie goes to the
  // earlier.
  struct Candidate {
    bool mended;
    PageSettings settings;
    std::uint64_t bytes;
  };
  std::vector<Candidate> candidates;
  auto candidate = std::make_unique<PageImage>();
  for (const bool useMended : {false, true}) {
    if (useMended && !mends) break;
    *candidate = useMended ? *mended : page;
    for (const PageSettings& s : SettingsToTry(own)) {
      StoreSettings(s, candidate->header);
      std::uint64_t bytes = 0;
      if (StreamLength(*candidate, bytes)) candidates.push_back({useMended, s, bytes});
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.bytes < b.bytes; });

  const CellSet area = PageArea();
  auto shown = std::make_unique<ScreenGrid>();
  SettingsChoice best;
  best.settings = own;
  bool found = false;
  bool bestMended = false;
  for (const Candidate& c : candidates) {
    *candidate = c.mended ? *mended : page;
    StoreSettings(c.settings, candidate->header);
    SettingsChoice tried;
    tried.settings = c.settings;
    DisplayState display;
    if (!RecompiledScreen(*candidate, DefaultOptionsFor(*candidate), *shown, display, tried.bytes))
      continue;
    tried.differing = compare(original, ShownGrid{*shown, display}) & area;
    tried.same = tried.differing.none();
    // The first screen decoded is taken as it is, since best starts with no differing cells and no
    // count could be smaller. After that only a smaller count replaces it, so a tie stays with the
    // shorter stream.
    if (!found || tried.differing.count() < best.differing.count()) {
      best = tried;
      bestMended = c.mended;
    }
    found = true;
    if (best.same) break;
  }
  // The copy brings its header along, so the settings must be stored after it. When no set
  // compiled, best still holds the page's own settings and the page keeps them.
  if (bestMended) page = *mended;
  StoreSettings(best.settings, page.header);
  if (found && !best.same)
    warnings.push_back("the recompiled page draws " + std::to_string(best.differing.count()) +
                       (best.differing.count() == 1 ? " cell" : " cells") +
                       " differently under every page setting: " + DescribeCells(best.differing));
  return best;
}

std::string DescribeCells(const CellSet& cells) {
  std::string text;
  // Bit 49 is row 1, column index 9, and is told as column 10.
  for (const std::string& row :
       DescribeCellRows([&](int row, int col) { return cells.test(GRID_COLS * row + col); })) {
    if (!text.empty()) text.append("; ");
    text.append(row);
  }
  return text;
}

}  // namespace zepc
