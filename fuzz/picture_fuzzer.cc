// The picture path on arbitrary bytes: a PNG or JPEG file decodes or fails
// with a message; a decoded picture becomes a page of mosaic cells inside the
// rectangle asked for, and the stream chosen for the page draws the picture
// the page means, pixel for pixel.
//
// The input: a byte of flags (fit mode, grey, dither, and whether the stream
// is made and checked), four bytes that place the rectangle of cells, then
// the picture file. The stream goes through the optimiser, by far the slowest
// step under the fuzzer's instrumentation, so it is made only when its flag
// is set, and the rectangle is at most 12 rows of 20 cells: a quarter of the
// screen goes through every path a whole screen does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "image/image_page.h"
#include "image/image_stream.h"
#include "image/picture_decode.h"
#include "screen/cell.h"

namespace {

constexpr std::uint8_t FLAG_GREY = 0x04;
constexpr std::uint8_t FLAG_DITHER = 0x08;
constexpr std::uint8_t FLAG_STREAM = 0x10;
constexpr int MAX_ROWS = 12;
constexpr int MAX_COLS = 20;

// Pictures larger than this are refused here, so that one run stays short.
constexpr std::uint64_t FUZZ_MAX_PIXELS = 1u << 18;

bool IsMosaicCode(std::uint8_t ch) {
  return (ch >= 0x20 && ch <= 0x3F) || ch == 0x5F || (ch >= 0x60 && ch <= 0x7E);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zepc;
  using fuzz::Check;
  fuzz::InputReader input(data, size);
  const std::uint8_t flags = input.Byte();
  ImageOptions options;
  options.fit = static_cast<FitMode>((flags & 3) % 3);
  options.grey = (flags & FLAG_GREY) != 0;
  options.dither = (flags & FLAG_DITHER) != 0;
  CellRect& area = options.area;
  area.row = input.Byte() % PAGE_ROWS;
  area.col = input.Byte() % PAGE_COLS;
  area.rows = 1 + input.Byte() % std::min(MAX_ROWS, PAGE_ROWS - area.row);
  area.cols = 1 + input.Byte() % std::min(MAX_COLS, PAGE_COLS - area.col);

  Picture picture;
  std::string error;
  DecodeLimits limits;
  limits.maxPixels = FUZZ_MAX_PIXELS;
  if (!DecodePicture(input.Rest(), picture, error, limits)) {
    Check(!error.empty(), "a picture refused says why");
    return 0;
  }
  Check(picture.width > 0 && picture.height > 0, "a decoded picture has pixels");
  Check(static_cast<std::uint64_t>(picture.width) * picture.height <= limits.maxPixels,
        "no picture beyond the limit");
  Check(picture.rgb.size() == static_cast<std::size_t>(picture.width) * picture.height * 3,
        "three bytes a pixel");

  auto page = std::make_unique<PageImage>();
  PictureToPage(picture, options, TerminalPalette(options.grey), *page);
  for (int r = 0; r < PAGE_ROWS; ++r)
    for (int c = 0; c < PAGE_COLS; ++c) {
      const Cell& cell = page->CellAt(c, r);
      const bool inside =
          r >= area.row && r < area.row + area.rows && c >= area.col && c < area.col + area.cols;
      if (cell.ch == CHAR_EMPTY) continue;
      Check(inside, "no cell outside the rectangle");
      Check(IsMosaicCode(cell.ch), "a cell holds a mosaic character");
      Check((cell.attr & ATTR_MOSAIC) != 0, "a cell is drawn in mosaic");
    }

  if ((flags & FLAG_STREAM) == 0) return 0;
  const ImageStream stream = EncodeImagePage(*page);
  Check(!stream.bytes.empty(), "every image page has a stream");
  Check(StreamDrawsPage(*page, stream.bytes), "the stream draws the page's picture");
  return 0;
}
