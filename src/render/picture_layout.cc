/*
 * Turns a rasterised screen into the picture that is written out, and lays two screens next to
 * each other. FinishPicture chains the steps for one screen, each working on the result of the one
 * before, while SideBySide joins two finished pictures. SideBySideGap and SideBySideRightCol serve
 * callers that paint both screens straight into one image. Sizes follow from the glyph size and
 * the scale, so the margin functions and AddGrid must keep using the same NumberScale.
 */
#include "render/picture_layout.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "render/cell_marks.h"
#include "render/font.h"
#include "screen/screen_grid.h"

namespace zepc {
namespace {

constexpr Rgb LAYOUT_MARGIN{48, 48, 48};
constexpr Rgb LAYOUT_NUMBER{224, 224, 224};
constexpr Rgb LAYOUT_GAP{128, 128, 128};
constexpr int GRID_STEP = 5;

int NumberScale(int scale) {
  return std::max(1, scale / 2);
}

// Draws the number's digits, their left edge at x.
void DrawNumber(RgbImage& image, int number, int x, int y, int s) {
  // Only set pixels are drawn, so the margin colour stays behind the digits. Each digit takes the
  // leftmost GLYPH_WIDTH - 2 columns of its glyph, which sets them closer than screen text.
  const std::string digits = std::to_string(number);
  for (const char d : digits) {
    const GlyphRows& glyph = TextGlyph(static_cast<std::uint8_t>(d));
    for (int gy = 0; gy < GLYPH_HEIGHT * s; ++gy)
      for (int gx = 0; gx < (GLYPH_WIDTH - 2) * s; ++gx)
        if ((glyph[gy / s] >> (GLYPH_WIDTH - 1 - gx / s)) & 1)
          image.Set(x + gx, y + gy, LAYOUT_NUMBER);
    x += (GLYPH_WIDTH - 2) * s;
  }
}

void InvertPixel(RgbImage& image, int x, int y) {
  const Rgb c = image.At(x, y);
  image.Set(x, y,
            {static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
             static_cast<std::uint8_t>(255 - c.b)});
}

}  // namespace

int GridMarginLeft(int scale) {
  // Room for two digits and three number pixels of space: at scale 2, (2 * 6 + 3) * 1 = 15.
  return (2 * (GLYPH_WIDTH - 2) + 3) * NumberScale(scale);
}

int GridMarginTop(int scale) {
  return (GLYPH_HEIGHT + 1) * NumberScale(scale);
}

RgbImage StretchTo43(const RgbImage& screen) {
  // The + 1 rounds to the nearest whole width: a height of 500 gives 2001 / 3 = 667.
  const int width = (screen.height * 4 + 1) / 3;
  RgbImage out(width, screen.height);
  for (int x = 0; x < width; ++x) {
    // Widened before multiplying so that a large picture cannot overflow int; x < width keeps the
    // result below screen.width.
    const int from = static_cast<int>(static_cast<long long>(x) * screen.width / width);
    for (int y = 0; y < screen.height; ++y)
      out.Set(x, y, screen.At(from, y));
  }
  return out;
}

RgbImage AddGrid(const RgbImage& screen, int scale) {
  const int left = GridMarginLeft(scale);
  const int top = GridMarginTop(scale);
  const int s = NumberScale(scale);
  RgbImage out(screen.width + left, screen.height + top);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.Set(x, y, x < left || y < top ? LAYOUT_MARGIN : screen.At(x - left, y - top));
  const int cellHeight = screen.height / GRID_ROWS;
  // Columns are numbered as the terminal addresses them, 1 to 40: "1" over
  // the first, then "5", "10" ... "40", each line on the left edge of the
  // column it numbers, as the row lines are on the top edge of theirs.
  for (int number = 1; number <= GRID_COLS; number = (number / GRID_STEP + 1) * GRID_STEP) {
    const int col = number - 1;
    // Multiplying before dividing keeps the columns in step on a stretched screen, whose cells are
    // not whole pixels wide: at width 667, column 5 starts at 4 * 667 / 40 = 66.
    const int x = left + col * screen.width / GRID_COLS;
    DrawNumber(out, number, x, 0, s);
    for (int y = top; col > 0 && y < out.height; y += 2)
      InvertPixel(out, x, y);
  }
  for (int row = 0; row < GRID_ROWS; row += GRID_STEP) {
    const int y = top + row * cellHeight;
    const int width = static_cast<int>(std::to_string(row).size()) * (GLYPH_WIDTH - 2) * s;
    // Right-aligned, one number pixel short of the screen: at scale 2, "10" starts at 15 - 12 - 1
    // = 2.
    DrawNumber(out, row, left - width - s, y, s);
    for (int x = left; row > 0 && x < out.width; x += 2)
      InvertPixel(out, x, y);
  }
  return out;
}

RgbImage FinishPicture(RgbImage screen, const PictureOptions& options, int scale) {
  // The indicator is placed by unstretched cells, so it precedes the stretch; the grid follows it,
  // so its digits and margins are not widened.
  if (options.indicator != '\0') DrawIndicator(screen, options.indicator, scale);
  if (options.aspect43) screen = StretchTo43(screen);
  if (options.grid) screen = AddGrid(screen, scale);
  return screen;
}

RgbImage SideBySideGap(int screenWidth, int height, int scale) {
  const int gap = GLYPH_WIDTH * scale;
  RgbImage out(2 * screenWidth + gap, height);
  for (int y = 0; y < height; ++y)
    for (int x = screenWidth; x < screenWidth + gap; ++x)
      out.Set(x, y, LAYOUT_GAP);
  return out;
}

int SideBySideRightCol() {
  // Must agree with the gap width in SideBySideGap.
  return GRID_COLS + 1;  // the gap is one cell wide
}

RgbImage SideBySide(const RgbImage& a, const RgbImage& b, int scale) {
  const int gap = GLYPH_WIDTH * scale;
  RgbImage out(a.width + gap + b.width, std::max(a.height, b.height));
  for (int x = 0; x < out.width; ++x)
    out.Set(x, 0, LAYOUT_GAP);
  for (int y = 1; y < out.height; ++y)
    std::memcpy(out.Row(y), out.Row(0), static_cast<std::size_t>(out.width) * 3);
  // Each side's rows copied whole over the grey.
  const auto paste = [&out](const RgbImage& side, int left) {
    const std::size_t bytes = static_cast<std::size_t>(side.width) * 3;
    for (int y = 0; y < side.height; ++y)
      std::memcpy(out.Row(y) + static_cast<std::size_t>(left) * 3, side.Row(y), bytes);
  };
  paste(a, 0);
  // A shorter side leaves the grey showing below it.
  paste(b, a.width + gap);
  return out;
}

}  // namespace zepc
