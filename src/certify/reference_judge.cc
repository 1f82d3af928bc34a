#include "certify/reference_judge.h"

#include <array>
#include <map>
#include <tuple>

#include "render/rasterise.h"
#include "screen/cell_ranges.h"

namespace zepc {
namespace {

struct Variant {
  FlashPhase phase;
  bool reveal;
  const char* name;
};

constexpr Variant VARIANTS[] = {
    {FlashPhase::VISIBLE, false, "flashing shown, concealed as the mask shows them"},
    {FlashPhase::VISIBLE, true, "flashing shown, concealed revealed"},
    {FlashPhase::HIDDEN, false, "flashing hidden, concealed as the mask shows them"},
    {FlashPhase::HIDDEN, true, "flashing hidden, concealed revealed"},
};

// The attribute bits a covered half shares with the character that covers
// it: all but the zone, which writes on its left may have changed since.
constexpr Attr SHARED_WITH_OWNER = static_cast<Attr>(~(ATTR_ZONE | ATTR_DELIMITER));

// The glyph a covered half shows a piece of: its character, attributes and
// which piece.
using Piece = std::tuple<std::uint8_t, Attr, int, int>;

// The character that still covers (col, row), found as the rasteriser
// finds it: the lower left cell of the glyph, of a size that reaches here,
// with the same attributes but for the zone. False when none does.
bool OwnerOf(const ScreenGrid& grid, int col, int row, Piece& piece) {
  const Cell& half = grid.At(col, row);
  if (half.ch != CHAR_COVERED) return false;
  for (int left = 0; left <= 1; ++left)
    for (int down = 0; down <= 1; ++down) {
      const int c = col - left;
      const int r = row + down;
      if ((left == 0 && down == 0) || c < 0 || r >= GRID_ROWS) continue;
      const Cell& owner = grid.At(c, r);
      const Attr a = owner.attr;
      if (owner.ch == CHAR_COVERED) continue;
      if (left == 1 && !(a & ATTR_DOUBLE_WIDTH)) continue;
      if (down == 1 && !(a & ATTR_DOUBLE_HEIGHT)) continue;
      if ((Attr{half.attr} & SHARED_WITH_OWNER) != (a & SHARED_WITH_OWNER)) continue;
      piece = Piece{owner.ch, static_cast<Attr>(a & SHARED_WITH_OWNER), left, down};
      return true;
    }
  return false;
}

std::string CellName(int col, int row) {
  return "row " + std::to_string(row) + " column " + std::to_string(TerminalColumn(col));
}

}  // namespace

struct ReferenceJudge::Outcome {
  PlayEnd play;
  std::array<RgbImage, std::size(VARIANTS)> pictures;
  // Each covered half no character covers any more, and the piece of glyph
  // it was last left with (none: it was one before the stream).
  std::map<std::pair<int, int>, Piece> orphans;
};

std::unique_ptr<ReferenceJudge::Outcome> ReferenceJudge::OutcomeOf(const StartScreen& start,
                                                                   std::string_view bytes) {
  auto out = std::make_unique<ReferenceJudge::Outcome>();
  out->play = PlayFrom(start, bytes);
  const ScreenGrid& grid = *out->play.grid;
  for (std::size_t v = 0; v < std::size(VARIANTS); ++v) {
    RenderOptions options;
    options.flash = VARIANTS[v].phase;
    options.reveal = VARIANTS[v].reveal;
    out->pictures[v] = RasteriseScreen(grid, out->play.display, options);
  }
  Piece piece;
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_COLS; ++c)
      if (grid.At(c, r).ch == CHAR_COVERED && !OwnerOf(grid, c, r, piece))
        out->orphans[{c, r}] = Piece{};
  if (out->orphans.empty()) return out;
  // Played again, byte by byte, to see which glyph covered each orphan last.
  const auto note = [&out](const ScreenGrid& now) {
    Piece p;
    for (auto& [cell, last] : out->orphans)
      if (OwnerOf(now, cell.first, cell.second, p)) last = p;
  };
  note(*start.grid);
  PlayFrom(start, bytes, note);
  return out;
}

ReferenceJudge::ReferenceJudge(std::string_view original, std::vector<StartScreen> starts,
                               bool pictureOnly)
    : starts_(std::move(starts)), pictureOnly_(pictureOnly) {
  for (const StartScreen& start : starts_)
    original_.push_back(OutcomeOf(start, original));
}

ReferenceJudge::~ReferenceJudge() = default;

ReferenceVerdict ReferenceJudge::Judge(std::string_view candidate) const {
  for (std::size_t s = 0; s < starts_.size(); ++s) {
    const std::string over = "over " + starts_[s].name + ": ";
    const Outcome& a = *original_[s];
    const auto b = OutcomeOf(starts_[s], candidate);
    for (std::size_t v = 0; v < std::size(VARIANTS); ++v) {
      const RgbImage& x = a.pictures[v];
      const RgbImage& y = b->pictures[v];
      if (x.pixels == y.pixels) continue;
      for (int py = 0; py < x.height; ++py)
        for (int px = 0; px < x.width; ++px)
          if (x.At(px, py) != y.At(px, py))
            return {false, over + CellName(px / GLYPH_WIDTH, py / GLYPH_HEIGHT) +
                               " shows other pixels (" + VARIANTS[v].name + ")"};
    }
    if (a.orphans != b->orphans) {
      for (int r = 0; r < GRID_ROWS; ++r)
        for (int c = 0; c < GRID_COLS; ++c) {
          const auto x = a.orphans.find({c, r});
          const auto y = b->orphans.find({c, r});
          const bool inX = x != a.orphans.end();
          const bool inY = y != b->orphans.end();
          if (inX != inY || (inX && x->second != y->second))
            return {false, over + CellName(c, r) + " holds another piece of a glyph written over"};
        }
    }
    if (pictureOnly_) continue;
    const std::vector<std::string> differences = EndDifferences(a.play.end, b->play.end);
    if (!differences.empty()) return {false, over + "another end state, " + differences[0]};
  }
  return {};
}

ReferenceVerdict JudgeStreams(std::string_view original, std::string_view candidate,
                              const std::vector<StartScreen>& starts, bool pictureOnly) {
  return ReferenceJudge(original, starts, pictureOnly).Judge(candidate);
}

}  // namespace zepc
