/*
 * Makes a page carry the downloaded glyphs of its screen. CarryDownloads puts the loading codes in
 * the prefix literal or, failing that, names a chained file for them, and then puts the codes that
 * redraw the cells in the suffix literal. It reads the cells from the screen, because the page
 * holds only their standard form.
 */
#include "import/page_downloads.h"

#include <cstring>

#include "import/download_codes.h"

namespace zepc {
namespace {

constexpr char LITERAL_QUOTE = '\'';
constexpr char CHAIN_SEPARATOR = '+';

// Appends text to the stored string when the whole fits; false otherwise.
bool AppendToLiteral(StoredString& literal, const std::string& text) {
  // The sum is taken before it is narrowed to the one-byte length: 250 + 5 fits, 250 + 6 is
  // refused and leaves the literal as it was.
  if (literal.length + text.size() > LITERAL_CHARS_MAX) return false;
  std::memcpy(literal.chars + literal.length, text.data(), text.size());
  literal.length = static_cast<std::uint8_t>(literal.length + text.size());
  return true;
}

bool HasDownloadedCell(const ScreenGrid& screen) {
  for (int r = 1; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c)
      if (Attr{screen.At(c, r).attr} & ATTR_DOWNLOADED) return true;
  return false;
}

}  // namespace

std::string QuotedLiteral(const std::string& bytes) {
  std::string out(1, LITERAL_QUOTE);
  for (const char b : bytes) {
    out.push_back(b);
    // Doubling counts towards the room in the literal: the four bytes ab'c become the seven of
    // 'ab''c'.
    if (b == LITERAL_QUOTE) out.push_back(LITERAL_QUOTE);
  }
  out.push_back(LITERAL_QUOTE);
  return out;
}

CarriedDownloads CarryDownloads(const ScreenGrid& screen, const std::string& chainName,
                                PageImage& page, std::vector<std::string>& warnings) {
  CarriedDownloads carried;
  if (!HasDownloadedCell(screen)) return carried;  // glyphs no cell of the page shows
  const std::string loading = LoadingCodes(screen.glyphs, &screen);
  bool loaded = AppendToLiteral(page.prefixLiteral, QuotedLiteral(loading));
  if (!loaded) {
    // The separator goes only between names: an empty list becomes X.DRC, a list holding A becomes
    // A+X.DRC.
    const std::string name =
        (page.chainList.length == 0 ? "" : std::string(1, CHAIN_SEPARATOR)) + chainName;
    loaded = AppendToLiteral(page.chainList, name);
    if (loaded) {
      // The codes are handed back unquoted, as file contents; nothing is written to disk here, so
      // the caller must do it.
      carried.chainedLoading = loading;
      page.header.chainFiles = 1;
      warnings.push_back("the stream downloads characters: their " +
                         std::to_string(loading.size()) + " loading bytes are in " + chainName +
                         ", chained in front of the page (keep it beside the page)");
    } else {
      warnings.push_back("the stream downloads characters, and the page has no room to chain " +
                         chainName + ": they are left out");
    }
  }
  Redrawing redraw = RedrawDownloadedCells(screen, 1);
  // If the glyphs are not loaded, the redraw codes are not stored either. In both failures the
  // cells that could have been redrawn join the lost ones, so that the warning names them all.
  if (!loaded || !AppendToLiteral(page.suffixLiteral, QuotedLiteral(redraw.codes))) {
    redraw.lost.insert(redraw.lost.end(), redraw.kept.begin(), redraw.kept.end());
    redraw.kept.clear();
  }
  if (!redraw.lost.empty())
    warnings.push_back("the page cannot draw " + std::to_string(redraw.lost.size()) +
                       (redraw.lost.size() == 1 ? " cell" : " cells") +
                       " drawn with downloaded characters, which show the standard ones of their "
                       "codes: " +
                       NameCells(redraw.lost));
  return carried;
}

}  // namespace zepc
