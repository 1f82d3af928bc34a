// edit_picture: the screen vdt edit shows for a page file, as a PNG picture
// for the README: the 25 Minitel rows as the editor draws them, with the
// cursor, and the status line under them with the page's cost (the
// optimiser's figure included), in the 80 columns of a terminal; each pixel
// doubled.
//
//   edit_picture PAGE.ZEP ROW COL OUT.png
//
// ROW (1 to 24) and COL (1 to 40) place the cursor, as the status line
// counts them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "optimise/optimise_stream.h"
#include "platform/cp437.h"
#include "render/font.h"
#include "render/png_file.h"
#include "render/rasterise.h"
#include "vdt/edit_cost.h"
#include "vdt/edit_session.h"

namespace zepc {
namespace {

constexpr int TERMINAL_COLS = 80;
constexpr int PICTURE_SCALE = 2;
constexpr Rgb STATUS_INK = {0, 0, 0};
constexpr Rgb STATUS_PAPER = {229, 229, 229};  // a terminal's inverse white

void DrawText(RgbImage& image, int top, const std::string& cp437, Rgb ink, Rgb paper) {
  for (int col = 0; col < TERMINAL_COLS; ++col) {
    const auto ch =
        static_cast<std::uint8_t>(col < static_cast<int>(cp437.size()) ? cp437[col] : ' ');
    const GlyphRows& glyph = TextGlyph(ch);
    for (int y = 0; y < GLYPH_HEIGHT; ++y)
      for (int x = 0; x < GLYPH_WIDTH; ++x)
        image.Set(col * GLYPH_WIDTH + x, top + y, (glyph[y] & (0x80 >> x)) != 0 ? ink : paper);
  }
}

// A block cursor: the cell's colours the other way round.
void DrawCursor(RgbImage& image, int col, int row) {
  for (int y = 0; y < GLYPH_HEIGHT; ++y)
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      const Rgb c = image.At(col * GLYPH_WIDTH + x, row * GLYPH_HEIGHT + y);
      image.Set(col * GLYPH_WIDTH + x, row * GLYPH_HEIGHT + y,
                Rgb{static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
                    static_cast<std::uint8_t>(255 - c.b)});
    }
}

RgbImage Doubled(const RgbImage& image) {
  RgbImage out(image.width * PICTURE_SCALE, image.height * PICTURE_SCALE);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.Set(x, y, image.At(x / PICTURE_SCALE, y / PICTURE_SCALE));
  return out;
}

int Run(const std::string& path, int row, int col, const std::string& out) {
  EditedFile file;
  PageImage page{};
  std::string error;
  if (!OpenPageFile(path, file, page, error)) {
    std::fprintf(stderr, "edit_picture: %s\n", error.c_str());
    return 1;
  }
  EditSession session(file, page);
  for (int i = 1; i < row; ++i)
    session.HandleKey(Key::Of(KeyCode::DOWN));
  for (int i = 1; i < col; ++i)
    session.HandleKey(Key::Of(KeyCode::RIGHT));
  std::string stream;
  session.cost.compiled = CompileEditedPage(path, page, stream, session.cost.error);
  session.cost.bytes = stream.size();
  OptimiseResult optimised;
  OptimiseStream(stream, OptimiseOptions{}, optimised);
  session.cost.optimised = true;
  session.cost.optimisedBytes = optimised.stream.size();
  PagePreview preview;
  if (PreviewPage(path, page, preview)) session.cost.drawnOtherwise = preview.marks.count;

  ScreenGrid backdrop;
  PageBackdrop(path, page, backdrop);
  ScreenGrid grid;
  EditorGrid(page, backdrop, grid);
  RenderOptions options;
  options.reveal = true;
  const RgbImage screen = RasteriseScreen(grid, DisplayState{}, options);
  RgbImage image(TERMINAL_COLS * GLYPH_WIDTH, PICTURE_HEIGHT + GLYPH_HEIGHT);
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      image.Set(x, y, screen.At(x, y));
  DrawCursor(image, session.Edit().Col(), session.Edit().Row() + 1);
  DrawText(image, PICTURE_HEIGHT, Utf8ToCp437(session.StatusLine()), STATUS_INK, STATUS_PAPER);
  if (!WritePng(out, Doubled(image), error)) {
    std::fprintf(stderr, "edit_picture: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace zepc

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: edit_picture PAGE.ZEP ROW COL OUT.png\n");
    return 2;
  }
  return zepc::Run(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
}
