// vdt image: a PNG or JPEG picture made into a Minitel page of mosaic
// characters, written as a page file, a videotex stream or a preview.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "image/image_page.h"
#include "image/image_stream.h"
#include "image/picture_decode.h"
#include "pagefile/page_target.h"
#include "pagefile/page_writer.h"
#include "render/png_file.h"
#include "render/rasterise.h"
#include "vdt/commands.h"
#include "vdt/file_bytes.h"
#include "vdt/output_names.h"
#include "vdt/picture_args.h"
#include "vdt/size_line.h"

namespace zepc {
namespace {

// ReadImageOptions and RunImageCommand ask for these options by their long names, so a name
// changed here must change there too. The limits in the texts (24, 40, 16) are plain words, while
// the checks use PAGE_ROWS, PAGE_COLS and RENDER_SCALE_MAX; keep both in step.
const OptionDef IMAGE_OPTIONS[] = {
    {'o', "output", "FILE", "a file name",
     "what to write, told by its extension: .zep a page\n"
     "file, .vdt the videotex stream, .png a preview of\n"
     "the screen"},
    {'f', "force", "", "", "replace an existing page file (.zep)"},
    {0, "fill", "", "",
     "fill the whole rectangle, cutting off the picture's\n"
     "edges"},
    {0, "stretch", "", "",
     "stretch the picture over the rectangle (default:\n"
     "fit it whole)"},
    {0, "at", "ROW,COL", "a row (1 to 24) and a column (1 to 40), as ROW,COL",
     "the rectangle's top left cell (default 1,1)"},
    {0, "size", "ROWSxCOLS", "a number of rows and of columns, as ROWSxCOLS",
     "the rectangle's size in cells (default: to the\n"
     "screen's edges)"},
    {0, "rows", "FIRST-LAST", "two rows from 1 to 24, as FIRST-LAST",
     "the rows the picture takes, all 40 columns (text\n"
     "may go on the others)"},
    {0, "grey", "", "", "for a monochrome Minitel: the eight grey levels"},
    MONO_OPTION,
    {0, "dither", "", "",
     "spread each cell's error over the next ones (error\n"
     "diffusion)"},
    {0, "scale", "N", "a whole number from 1 to 16",
     "enlarge the .png preview N times (default 2,\n"
     "as vdt show)"},
};

// The last extension decides, in upper or lower case: "A.ZEP" is a page and "a.zep.png" a preview.
// A name without an extension is refused, and so is a bare ".png", which std::filesystem takes for
// a name that has none. On false, kind is left as it was.
bool OutputKindOf(const std::string& path, WrittenKind& kind) {
  std::string ext = std::filesystem::path(path).extension().string();
  // std::tolower is undefined for negative values, which a plain char of a non-ASCII name may
  // hold, hence the unsigned char.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".zep")
    kind = WrittenKind::PAGE;
  else if (ext == ".vdt")
    kind = WrittenKind::STREAM;
  else if (ext == ".png")
    kind = WrittenKind::PNG;
  else
    return false;
  return true;
}

// Two whole numbers separated by one character, each within its range.
bool ParsePair(std::string_view text, char separator, int maxA, int maxB, int& a, int& b) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return false;
  // When b is refused, a may already be set, so a caller must use neither after false. Both ranges
  // start at 1, so "0,1" is refused.
  return ParseWholeNumber(text.substr(0, at), 1, maxA, a) &&
         ParseWholeNumber(text.substr(at + 1), 1, maxB, b);
}

// The options that place and colour the picture; an empty text when they
// are right, else the message.
std::string ReadImageOptions(const ScannedArgs& args, ImageOptions& options) {
  if (args.Has("fill") && args.Has("stretch")) return "give only one of --fill and --stretch";
  if (args.Has("fill")) options.fit = FitMode::FILL;
  if (args.Has("stretch")) options.fit = FitMode::STRETCH;
  // --mono counts as --grey here. The flag later picks both the palette of the conversion and the
  // look of the preview.
  options.grey = args.Has("grey") || args.Has("mono");
  options.dither = args.Has("dither");
  CellRect& area = options.area;
  if (args.Has("rows")) {
    // Both forms set the whole rectangle, so if they were allowed together one would silently
    // overwrite the other.
    if (args.Has("at") || args.Has("size")) return "give --rows or --at and --size, not both";
    int first = 0;
    int last = 0;
    // ParsePair checks each row by itself and not their order: "5-3" parses, and is refused by the
    // comparison after it.
    if (!ParsePair(args.Value("rows"), '-', PAGE_ROWS, PAGE_ROWS, first, last) || first > last)
      return "option '--rows' needs two rows from 1 to 24, as FIRST-LAST";
    // The options count from 1 and the rectangle from 0: "3-20" gives row 2, column 0, 18 rows and
    // 40 columns.
    area = {first - 1, 0, last - first + 1, PAGE_COLS};
  }
  int row = 1;
  int col = 1;
  if (args.Has("at") && !ParsePair(args.Value("at"), ',', PAGE_ROWS, PAGE_COLS, row, col))
    return "option '--at' needs a row (1 to 24) and a column (1 to 40), as ROW,COL";
  // Until --size says otherwise the rectangle runs to the bottom right corner: "3,4" gives row 2,
  // column 3, 22 rows and 37 columns.
  if (args.Has("at")) area = {row - 1, col - 1, PAGE_ROWS - row + 1, PAGE_COLS - col + 1};
  if (args.Has("size")) {
    int rows = 0;
    int cols = 0;
    if (!ParsePair(args.Value("size"), 'x', PAGE_ROWS, PAGE_COLS, rows, cols))
      return "option '--size' needs a number of rows and of columns, as ROWSxCOLS";
    // This must come after --at, whose corner it adds to: "--at 3,4 --size 23x2" makes 2 + 23 =
    // 25, past the 24 rows, while 22 rows would just fit.
    if (area.row + rows > PAGE_ROWS || area.col + cols > PAGE_COLS)
      return "the rectangle of --at and --size goes past the screen's edge";
    area.rows = rows;
    area.cols = cols;
  }
  return {};
}

// Whatever its kind, the output never takes the place of the picture it was
// made from.
bool WriteOutput(const std::string& path, WrittenKind kind, const PageImage& page,
                 const ImageStream& stream, const ImageOptions& options, int scale,
                 const ReplaceOptions& replace, std::string& error) {
  // A page and a stream are written from inside the switch; a preview leaves it to be drawn below.
  // OutputKindOf never yields GIF, which is listed beside PNG.
  switch (kind) {
    case WrittenKind::PAGE:
      return SavePage(path, page, error, replace);
    case WrittenKind::STREAM:
      return WriteWholeFile(path, stream.bytes, error, replace);
    case WrittenKind::PNG:
    case WrittenKind::GIF:
      break;
  }
  auto grid = std::make_unique<ScreenGrid>();
  // The preview is drawn from the page and not from the picture, so it shows what the mosaic
  // characters hold.
  PageToGrid(page, *grid);
  RenderOptions render;
  render.scale = scale;
  render.grey = options.grey;
  return WritePng(path, RasteriseGrid(*grid, render), error, replace);
}

}  // namespace

const CommandDef IMAGE_COMMAND{
    .name = "image",
    .operands = "PICTURE -o OUT",
    .summary = "make a PNG or JPEG picture into a page of mosaic characters",
    .about =
        "Makes the PICTURE (PNG or JPEG) into a Minitel page of mosaic characters:\n"
        "the 40 x 24 cells of the screen, or a rectangle of them, each of 2 x 3\n"
        "blocks in two of the eight colours, chosen for the least difference with\n"
        "the picture over the cell. The picture keeps its aspect on the real\n"
        "screen's cells (8 x 10 of its pixels, blocks 3, 4 and 3 pixels high).\n"
        "The line on standard output tells the bytes of the videotex stream and the\n"
        "seconds it takes at 1200 baud. An existing page file (found by its name in\n"
        "any case) is replaced only with --force, and a page zepc cannot load by its\n"
        "name is written with a warning.\n",
    .options = IMAGE_OPTIONS,
    .exitStatus =
        "Exit status: 0 on success, 1 when the picture cannot be read or decoded or\n"
        "the output cannot be written, 2 for a wrong command line.\n",
};

// Wrong command lines are told first, before the picture is read. Then the target is chosen, the
// picture read and decoded in memory, made into a page, encoded as a stream, and written in the
// kind asked for. Each failure returns at once, so nothing is written unless all the steps before
// it worked.
int RunImageCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  int status = VDT_OK;
  if (!ReadCommandLine(IMAGE_COMMAND, params, args, status)) return status;
  ImageOptions options;
  const std::string wrong = ReadImageOptions(args, options);
  if (!wrong.empty()) return UsageError(IMAGE_COMMAND, wrong);
  int scale = PICTURE_SCALE_DEFAULT;
  // The scale is checked whatever the output, but WriteOutput uses it for a preview alone.
  if (args.Has("scale") && !ParseWholeNumber(args.Value("scale"), 1, RENDER_SCALE_MAX, scale))
    return UsageError(IMAGE_COMMAND, "option '--scale' needs a whole number from 1 to 16");
  if (args.operands.size() != 1)
    return UsageError(IMAGE_COMMAND, args.operands.empty() ? "no picture" : "one picture only");
  const std::string output = args.Value("output");
  WrittenKind kind{};
  if (output.empty()) return UsageError(IMAGE_COMMAND, "no output: give it with -o");
  if (!OutputKindOf(output, kind))
    return UsageError(IMAGE_COMMAND, "the output's extension must be .zep, .vdt or .png");
  // A page goes over the one zepc would find by its name, and over an
  // existing one only with --force.
  std::string target = output;
  std::string error;
  // For a page, the target may become another name than the one typed. A stream or a preview keeps
  // the typed name and does not look at --force.
  if (kind == WrittenKind::PAGE && !ChoosePageTarget(output, args.Has("force"), target, error)) {
    ReportError(error);
    return VDT_FAILED;
  }

  const std::string& path = args.operands.front();
  std::string bytes;
  RgbImage picture;
  if (!ReadWholeFile(path, bytes, error)) {
    ReportError(error);
    return VDT_FAILED;
  }
  if (!DecodePicture(bytes, picture, error)) {
    ReportError("cannot read " + (path == "-" ? std::string("standard input") : path) + ": " +
                error);
    return VDT_FAILED;
  }
  auto page = std::make_unique<PageImage>();
  PictureToPage(picture, options, TerminalPalette(options.grey), *page);
  // The stream is encoded even for a page or a preview, because the line on standard output tells
  // its size in each case.
  const ImageStream stream = EncodeImagePage(*page);
  ReplaceOptions replace = DevicesInPlace();
  // WriteOutput gets the picture's identity through replace.inputs, so this must come before it.
  // Standard input has no path to identify and is left out.
  if (FileId id; path != "-" && IdentifyPath(path, id)) replace.inputs.push_back(id);
  if (!WriteOutput(target, kind, *page, stream, options, scale, replace, error)) {
    ReportError(error);
    return VDT_FAILED;
  }
  // The warning is about the name as typed, not the target, and comes once the page is written;
  // the exit status stays a success.
  if (kind == WrittenKind::PAGE && !PageNameWarning(output).empty())
    ReportWarning(PageNameWarning(output));
  // If this line cannot be written the command fails, although the output file is already in
  // place.
  return WriteStandardOutput(output + ": " + SizeLine(stream.bytes.size()) + "\n") ? VDT_OK
                                                                                   : VDT_FAILED;
}

}  // namespace zepc
