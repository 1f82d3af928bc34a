// picture_sizes: makes each picture into a mosaic page as vdt image does and
// prints, as a Markdown table, the bytes and the seconds at 1200 baud of three
// streams that all draw the page's screen:
//  - cell by cell: the screen cleared, then every cell the picture covers
//    sent whole, its foreground colour, its background colour and its
//    character, each row of cells started by a cursor move and SO; nothing
//    carried from one cell to the next, no repetition;
//  - zepc's encoder with its default options;
//  - the stream vdt image writes.
// Each stream is decoded by the emulator and compared pixel for pixel with
// the screen the page means; the exit status is 1 when one differs.
//
//   picture_sizes [--grey] [--dither] PICTURE...
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "image/image_page.h"
#include "image/image_stream.h"
#include "image/picture_decode.h"
#include "import/recompile.h"
#include "screen/videotex_codes.h"

namespace {

using namespace zepc;

std::string CellByCell(const PageImage& page) {
  std::string out(1, static_cast<char>(CODE_FF));
  for (int r = 0; r < PAGE_ROWS; ++r) {
    int cursor = -1;  // the column the cursor is at in this row, -1 elsewhere
    for (int c = 0; c < PAGE_COLS; ++c) {
      const Cell cell = page.CellAt(c, r);
      if (cell.ch == CHAR_EMPTY) continue;
      if (cursor != c) {
        out += static_cast<char>(CODE_US);
        out += static_cast<char>(US_ROW_BASE + r + 1);
        out += static_cast<char>(US_COL_BASE + c);
        out += static_cast<char>(CODE_SO);
      }
      out += static_cast<char>(CODE_ESC);
      out += static_cast<char>(ForegroundLetter(cell.attr & ATTR_FG));
      out += static_cast<char>(CODE_ESC);
      out += static_cast<char>(BackgroundLetter((cell.attr & ATTR_BG) >> 3));
      out += static_cast<char>(cell.ch);
      cursor = c + 1;
    }
  }
  return out;
}

std::string ZepcDefault(const PageImage& page) {
  CodeBuffer codes;
  if (!CompilePage(page, DefaultOptionsFor(page), codes).Ok()) return {};
  return CodeBytes(codes);
}

bool DrawsThePage(const PageImage& page, std::string_view stream) {
  std::string where;
  if (StreamDrawsPage(page, stream, &where)) return true;
  std::fprintf(stderr, "picture_sizes: the screens differ at %s\n", where.c_str());
  return false;
}

// "4897 B, 40.81 s": the seconds at 120 bytes a second, rounded half up to
// hundredths as vdt image rounds them.
std::string Figure(std::size_t bytes) {
  const std::size_t hundredths = (100 * bytes + 60) / 120;
  char text[64];
  std::snprintf(text, sizeof text, "%zu B, %zu.%02zu s", bytes, hundredths / 100, hundredths % 100);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  ImageOptions options;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--grey")
      options.grey = true;
    else if (arg == "--dither")
      options.dither = true;
    else
      paths.emplace_back(arg);
  }
  if (paths.empty()) {
    std::fprintf(stderr, "usage: picture_sizes [--grey] [--dither] PICTURE...\n");
    return 2;
  }
  const MosaicPalette palette = TerminalPalette(options.grey);
  std::printf(
      "| Picture | Cell by cell | zepc, default options | vdt image | Against cell by cell |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  int status = 0;
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Picture picture;
    std::string error;
    if (!DecodePicture(bytes, picture, error)) {
      std::fprintf(stderr, "picture_sizes: %s: %s\n", path.c_str(), error.c_str());
      status = 1;
      continue;
    }
    auto page = std::make_unique<PageImage>();
    PictureToPage(picture, options, palette, *page);
    const std::string naive = CellByCell(*page);
    const std::string zepc = ZepcDefault(*page);
    const ImageStream best = EncodeImagePage(*page);
    for (const std::string_view stream :
         {std::string_view(naive), std::string_view(zepc), std::string_view(best.bytes)})
      if (!DrawsThePage(*page, stream)) status = 1;
    std::printf("| %s | %s | %s | %s (%s) | %.1f %% |\n",
                std::filesystem::path(path).filename().c_str(), Figure(naive.size()).c_str(),
                Figure(zepc.size()).c_str(), Figure(best.bytes.size()).c_str(),
                best.options.c_str(), 100.0 * best.bytes.size() / naive.size());
  }
  return status;
}
