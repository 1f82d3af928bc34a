// Builds the seed corpora of the fuzz targets from what the tests and the
// project already hold: page files made as the reader's tests make them, the
// example pages, the decoder scripts' byte streams, the real videotex pages
// the option lines of the usage screen, and small pictures of every kind the
// picture decoder reads.
//
//   make_seeds SOURCE_DIR VDT_DIR OUT_DIR
//
// writes OUT_DIR/<target>/<name> for each target; VDT_DIR may be missing.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "front/prepare_page.h"
#include "options/options.h"
#include "pagefile/page_format.h"
#include "pagefile/page_reader.h"
#include "platform/console.h"
#include "support/page_builder.h"
#include "support/picture_files.h"

namespace {

namespace fs = std::filesystem;
using namespace zepc;
using namespace zepc::testing;

// Gathers page files, script pushes, videotex pages, option lines and pictures as pairs of name
// and bytes, and writes each as one file through a single SeedWriter. The pages serve several
// times: as they are, for the literals inside them, as compiled codes for the emulator and as the
// tail of a whole compilation. main puts the flag and length bytes in front, and these must match
// what each target reads first. Lists read from folders are sorted, because later choices and some
// names go by index. A file that cannot be opened reads as empty.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SeedWriter {
 public:
  explicit SeedWriter(fs::path out) : out_(std::move(out)) {}

  // Writes one seed, making the target's folder when needed. Names must differ within a target,
  // since writing a name again replaces the earlier file.
  void Add(const std::string& target, const std::string& name, std::string_view bytes) {
    const fs::path dir = out_ / target;
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ++counts_[target];
  }
  void PrintCounts() const {
    for (const auto& [target, count] : counts_)
      std::printf("  %-14s %d seeds\n", target.c_str(), count);
  }

 private:
  fs::path out_;
  // Seeds added for each target; the map keeps the targets in alphabetical order for PrintCounts.
  std::map<std::string, int> counts_;
};

// Turns a name into a single path component: "a b/c.zep" becomes "a_b_c.zep". Names that differ
// only in replaced characters come out the same, so callers must keep them apart by other means.
std::string SafeName(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
  return name;
}

// The page files of the reader's tests: each chunk kind and sub-type, both
// signatures, lying lengths and files cut short.
std::vector<std::pair<std::string, std::string>> BuilderPages() {
  std::vector<std::pair<std::string, std::string>> pages;
  PageImage page = DefaultPage();
  PutText(page, 0, 0, "ZEPC", ATTR_DEFAULT);
  PutText(page, 10, 5, "AAAAAAAAAAAAAAAAAAAA", 0x0214);
  PutText(page, 0, 12, "\x7f\x7f\x7f\x5f\x5f", ATTR_DEFAULT | ATTR_MOSAIC);
  PutText(page, 4, 20, "XY", ATTR_DEFAULT | ATTR_DOUBLE_HEIGHT | ATTR_DOUBLE_WIDTH);
  // The index counts whole rows first: 20 rows of PAGE_COLS cells, then 5 more, which is column 5
  // of row 20.
  page.cells[PAGE_COLS * 20 + 5] = Cell{CHAR_COVERED, ATTR_DEFAULT};
  SetStoredText(page.prefixLiteral, "#27'[2J'");
  SetStoredText(page.suffixLiteral, "'fin'#$0D#%1010");
  // The same page is stored in three ways, so that the seeds differ only in how their screen is
  // coded.
  for (const int subType : {SCREEN_RAW, SCREEN_EMPTY_RUNS, SCREEN_REPEAT_RUNS})
    pages.emplace_back("page-sub" + std::to_string(subType), PageFileOf(page, subType));
  for (std::uint8_t order = 0; order <= static_cast<std::uint8_t>(ORDER_ROLL_DOWN); ++order) {
    // A fresh copy for each order keeps one turn's header out of the next, and out of the chained
    // and cut pages made from page below.
    PageImage ordered = page;
    ordered.header.pageDisplayOrder = order;
    // The low bits of the order also drive the switches, which varies them without more seeds:
    // order 2 gives pageCSI 0 and pageCE 1, order 3 gives 1 for both. emptyIsNotSpace follows the
    // same bit as pageCSI.
    ordered.header.pageCSI = order & 1;
    ordered.header.pageCE = (order >> 1) & 1;
    ordered.header.emptyIsNotSpace = order & 1;
    ordered.header.clearStatusRow = 1;
    ordered.header.startCursor = order;
    ordered.header.restoreAtEnd = 1;
    ordered.header.endRow = 23;
    ordered.header.endColumn = 39;
    ordered.header.endCursor = 2;
    pages.emplace_back("page-order" + std::to_string(order),
                       PageFileOf(ordered, SCREEN_REPEAT_RUNS));
  }
  PageImage chained = page;
  chained.header.chainFiles = 1;
  SetStoredText(chained.chainList, "C+C.VDT");
  pages.emplace_back("page-chained", PageFileOf(chained, SCREEN_EMPTY_RUNS));

  const std::string full = PageFileOf(page, SCREEN_RAW);
  // Each seed is the first cut bytes of the raw page. A cut past the end would leave the file
  // whole, so the largest must stay below the raw file's size.
  for (const std::size_t cut : {3, 7, 20, 1500})
    pages.emplace_back("page-cut" + std::to_string(cut), full.substr(0, cut));
  // The size is given because the signature is an array of bytes, not a text ended by a zero.
  const std::string alt(reinterpret_cast<const char*>(PAGE_SIGNATURE_ALT), PAGE_SIGNATURE_SIZE);
  pages.emplace_back("page-alt-signature",
                     PageBuilder(alt, 7, "preamble")
                         .Screen({SubChunk(SCREEN_EMPTY_RUNS, Literal('A', ATTR_DEFAULT))})
                         .Bytes());
  // The header's five bytes include zeros, at which a plain C string would end, so their count
  // goes with them. The prefix text has five characters but is passed with 300.
  pages.emplace_back("page-odd-chunks",
                     PageBuilder()
                         .Header("\x01\x01\x00\x01\x00", 5)
                         .Chunk(9, "skipped")
                         .Chunk(2, "also")
                         .String(CHUNK_PREFIX, "'abc'", 300)
                         .Screen({SubChunk(SCREEN_REPEAT_RUNS, Literal('A', ATTR_DEFAULT) +
                                                                   RepeatRun(3) + EmptyRun(10)),
                                  SubChunk(7, "xx"), SubChunk(SCREEN_EMPTY_RUNS, "A\x07", 2)},
                                 4)
                         .Bytes());
  // No chunk is added here: the seed is what the builder gives by itself.
  pages.emplace_back("page-bare", PageBuilder().Bytes());
  return pages;
}

// The byte streams that the decoder scripts push, one seed a test.
std::vector<std::pair<std::string, std::string>> ScriptStreams(const fs::path& scriptsDir) {
  // Each seed joins the pushes between one "test " line and the next, and is named after the file
  // and the test's number. Other lines are ignored. A missing folder gives no seeds.
  std::vector<std::pair<std::string, std::string>> streams;
  if (!fs::is_directory(scriptsDir)) return streams;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(scriptsDir))
    if (entry.path().extension() == ".vt") files.push_back(entry.path());
  // A directory is listed in no set order; sorting keeps the order of the streams the same from
  // run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::istringstream lines(ReadWhole(file));
    std::string line;
    std::string stream;
    int test = 0;
    // Ends the current test's stream. A test without pushes gives no seed but still uses up its
    // number, so the numbers in the names may have gaps.
    const auto flush = [&] {
      if (!stream.empty())
        streams.emplace_back(file.stem().string() + "-" + std::to_string(test), stream);
      stream.clear();
    };
    while (std::getline(lines, line)) {
      if (line.rfind("test ", 0) == 0) {
        // The flush comes before the count goes up, so the bytes are named after the test that
        // pushed them. Pushes ahead of the first test line would be numbered 0.
        flush();
        ++test;
      } else if (line.rfind("push ", 0) == 0) {
        // The text after "push " mixes quoted characters with pairs of hex digits: push "AB" 0d 0a
        // adds A, B, 0x0D and 0x0A. Quoted text is taken as it stands, with no escapes.
        for (std::size_t i = 5; i < line.size();) {
          if (line[i] == ' ') {
            ++i;
          } else if (line[i] == '"') {
            // Without a closing quote, close is npos: the substring then runs to the end of the
            // line and i moves there too, which ends the loop.
            const std::size_t close = line.find('"', i + 1);
            stream += line.substr(i + 1, close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
          } else {
            // Exactly two characters are read as one byte. Text that does not start with a hex
            // digit makes stoi throw, which ends the program.
            stream += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
            i += 2;
          }
        }
      }
    }
    // No "test " line follows the last test, so its stream is flushed here.
    flush();
  }
  return streams;
}

// Reads the matching files of one folder, without its subfolders, sorted by name. ext must be in
// lower case and include the dot; the file's own extension is lowered before the comparison, so
// PAGE.VDT matches ".vdt". A missing folder gives an empty list, which is how VDT_DIR may be
// absent.
std::vector<std::pair<std::string, std::string>> FilesWithExtension(const fs::path& dir,
                                                                    std::string_view ext) {
  std::vector<std::pair<std::string, std::string>> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string e = entry.path().extension().string();
    // The parameter is an unsigned char because tolower is undefined for negative values.
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
    if (entry.is_regular_file() && e == ext)
      files.emplace_back(entry.path().filename().string(), ReadWhole(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The codes the compiler makes of a page file with the default options, or
// nothing when it does not load or compile.
std::string CompiledCodes(const fs::path& dir, const std::string& name) {
  // Made before the page is prepared, so that messages about pages broken on purpose do not mix
  // with the tool's own output.
  ConsoleCapture quiet;
  ProgramOptions options;
  MarkUndecidedOptions(options);
  std::unique_ptr<PageImage> page;
  // The directory ends with its slash and the name has no extension: callers store the page as
  // P.ZEP and pass "P".
  const PageFileName pageFile{.pageDir = dir.string() + "/", .pageName = name};
  if (!PreparePage(options, pageFile, page)) return {};
  // The caller's folder holds only the page itself, so chaining is switched off before the
  // compilation looks for other files.
  page->header.chainFiles = 0;
  CodeBuffer codes;
  if (!CompilePage(*page, options, codes).Ok()) return {};
  return CodeBytes(codes);
}

// Gives the low byte first, the order in which InputReader::Word reads it: 300 becomes 0x2C, 0x01.
// Only 16 bits are kept, so n must not exceed 65535.
std::string Word16(std::size_t n) {
  return std::string{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF)};
}

// The option lines: every option once, the usage screen's examples, values
// and faults.
const std::vector<std::string> OPTION_LINES = {
    "/SV=C:\\VDT\\ /CH=C:\\CHAINE;D:\\ /EX=BIN PAGE.ZEP",
    "/E+ /ET- /ER+ /EI- /EC+ /MM-",
    "/OIG+/OIT-/OR+/ORX-/ORC+/OSG-/OST+/OST2-",
    "/OM+ /OMC- /CSI+ /CE- /VE+ /FDG- /FDT+ /DC-",
    "-MHB -MBH -MGD -MDG -MRM -MRD -MI+ -MZZ-",
    "/csi+ /mrm /mi- c:\\pages\\accueil.zep",
    "/SV=" + std::string(90, 'S'),
    "/CH=;;A;B; /EX=",
    "/XYZ+",
    "/SV+",
    "/MHB-",
    "PAGE1 PAGE2",
    "/ /- /= -- /OR-/CE+-",
};

// Small pictures in every kind of PNG and JPEG: eight colour bands over a
// grey gradient, a checkerboard and a one-pixel picture.
std::vector<std::pair<std::string, std::string>> SeedPictures() {
  // Makes interleaved samples, row by row. The upper half holds the bands, the lower half a
  // gradient from left to right, and a fourth channel is an alpha that grows from top to bottom.
  const auto samples = [](int w, int h, int channels) {
    std::vector<std::uint8_t> s;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int k = 0; k < channels; ++k) {
          // The rank of the band, 0 to 7 across the width: with w = 48, x = 13 gives 104 / 48 = 2.
          const int rank = 8 * x / w;
          const bool band = y < h / 2;
          // Bit 1 of the rank lights red, bit 2 green and bit 0 blue, so rank 2 is red and rank 6
          // yellow. With one channel the mask 7 makes every band but the first white.
          const int bit = channels >= 3 ? (k == 0 ? 2 : k == 1 ? 4 : 1) : 7;
          s.push_back(static_cast<std::uint8_t>(k == 3 ? 255 * y / h
                                                : band ? ((rank & bit) ? 255 : 0)
                                                       : 255 * x / w));
        }
    return s;
  };
  // One palette index per pixel, in tiles 2 wide and 3 high: x = 2, y = 0 gives 1, and x = 2, y =
  // 3 gives 0 again. The remainder keeps the index within the two palette entries.
  std::vector<std::uint8_t> board;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x)
      board.push_back(static_cast<std::uint8_t>(((x / 2 + y / 3) % 2)));
  const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 255}};
  // The sample lists carry no dimensions, so each samples call must use the same width, height and
  // channel count as the encoder call around it.
  return {
      {"bands-rgb.png", EncodePng(48, 36, PNG_COLOR_TYPE_RGB, 8, samples(48, 36, 3))},
      {"bands-rgba.png", EncodePng(48, 36, PNG_COLOR_TYPE_RGBA, 8, samples(48, 36, 4))},
      {"bands-grey.png", EncodePng(48, 36, PNG_COLOR_TYPE_GRAY, 8, samples(48, 36, 1))},
      {"bands-interlaced.png",
       EncodePng(48, 36, PNG_COLOR_TYPE_RGB, 8, samples(48, 36, 3), {}, true)},
      {"board-palette.png", EncodePng(16, 12, PNG_COLOR_TYPE_PALETTE, 8, board, palette)},
      {"dot.png", EncodePng(1, 1, PNG_COLOR_TYPE_GRAY, 8, {200})},
      {"bands.jpg", EncodeJpeg(48, 36, 3, samples(48, 36, 3), 75)},
      {"bands-grey.jpg", EncodeJpeg(48, 36, 1, samples(48, 36, 1), 75)},
      {"bands-progressive.jpg", EncodeJpeg(48, 36, 3, samples(48, 36, 3), 75, true)},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_seeds SOURCE_DIR VDT_DIR OUT_DIR\n");
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path vdtDir = argv[2];
  SeedWriter seeds(argv[3]);

  const auto builderPages = BuilderPages();
  const auto examplePages = FilesWithExtension(source / "examples", ".zep");
  auto vdtFiles = FilesWithExtension(vdtDir, ".vdt");
  for (const auto& [name, bytes] : FilesWithExtension(source / "examples", ".vdt"))
    vdtFiles.emplace_back("example-" + name, bytes);
  const auto scripts = ScriptStreams(source / "tests" / "scripts");

  std::vector<std::pair<std::string, std::string>> pages = builderPages;
  pages.insert(pages.end(), examplePages.begin(), examplePages.end());
  for (const auto& [name, bytes] : pages)
    seeds.Add("page_reader_fuzzer", SafeName(name), bytes);

  // The literals: the syntax's cases and those of every page.
  std::vector<std::string> literals = {"",     "#27'['",     "#$1B'['", "#%11011'['", "#127",
                                       "#$7f", "#%1111111",  "#128",    "#%10000000", "#0065",
                                       "''''", "'A' 'B'",    "'abc",    "#",          "#x",
                                       "#$",   "'\x01\x1b'", "'\x80'",  "#$1b#10'x'", "'ab''cd'"};
  for (const auto& [name, bytes] : pages) {
    const fs::path dir = fs::temp_directory_path() / "zepc-seeds";
    fs::create_directories(dir);
    std::ofstream(dir / "P.ZEP", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    auto page = std::make_unique<PageImage>();
    ClearPageImage(*page);
    (void)LoadPage((dir / "P.ZEP").string(), *page);
    literals.push_back(StoredText(page->prefixLiteral));
    literals.push_back(StoredText(page->suffixLiteral));
    fs::remove_all(dir);
  }
  std::sort(literals.begin(), literals.end());
  literals.erase(std::unique(literals.begin(), literals.end()), literals.end());
  for (std::size_t i = 0; i < literals.size(); ++i)
    seeds.Add("code_literal_fuzzer", "literal-" + std::to_string(i), literals[i]);

  // Option lines as one parameter, as argv, and as a configuration file.
  std::string configFile;
  for (std::size_t i = 0; i < OPTION_LINES.size(); ++i) {
    seeds.Add("option_line_fuzzer", "param-" + std::to_string(i), '\0' + OPTION_LINES[i]);
    std::string argvForm = OPTION_LINES[i];
    std::replace(argvForm.begin(), argvForm.end(), ' ', '\0');
    seeds.Add("option_line_fuzzer", "argv-" + std::to_string(i), '\1' + argvForm);
    if (i < 6) configFile += OPTION_LINES[i] + (i % 2 ? "\r\n" : "\n");
  }
  seeds.Add("option_line_fuzzer", "config", '\2' + configFile);
  seeds.Add("option_line_fuzzer", "config-end-mark", std::string("\2/CSI+\r\n\x1a/XYZ\n", 15));
  seeds.Add("option_line_fuzzer", "config-no-line-end", "\2/OR- /CE+");

  // The emulator: real pages, the scripts' streams, our own compiled pages,
  // each under no option and under all four.
  std::vector<std::pair<std::string, std::string>> streams = vdtFiles;
  streams.insert(streams.end(), scripts.begin(), scripts.end());
  for (const auto& [name, bytes] : builderPages) {
    const fs::path dir = fs::temp_directory_path() / "zepc-seeds";
    fs::create_directories(dir);
    std::ofstream(dir / "P.ZEP", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string codes = CompiledCodes(dir, "P");
    if (!codes.empty()) streams.emplace_back("compiled-" + name, codes);
    fs::remove_all(dir);
  }
  for (const auto& [name, bytes] : examplePages) {
    const fs::path dir = fs::temp_directory_path() / "zepc-seeds";
    fs::create_directories(dir);
    std::ofstream(dir / "P.ZEP", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string codes = CompiledCodes(dir, "P");
    if (!codes.empty()) streams.emplace_back("compiled-" + name, codes);
    fs::remove_all(dir);
  }
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::string name = SafeName(streams[i].first);
    seeds.Add("emulator_fuzzer", name, '\0' + streams[i].second);
    seeds.Add("emulator_fuzzer", name + "-options", '\x0f' + streams[i].second);
    seeds.Add("import_fuzzer", name, streams[i].second);
    // The optimiser runs about one input a second when instrumented, and
    // libFuzzer plays every seed before it looks at the clock: a few short
    // streams only.
    if (streams[i].second.size() <= 384 && i % 6 == 0)
      seeds.Add("optimise_fuzzer", name, '\0' + streams[i].second);
  }
  // Downloads: operations as the download target reads them (0 a download:
  // set, first code, patterns, then groups; 1 a designation; 3 characters;
  // 4 a move), a text and a mosaic one.
  seeds.Add("download_fuzzer", "text-set",
            std::string("\0\0\0\0\2\x3f\x3f\x01\x05\1\0\4\0\0\3\3\0\1\2", 19));
  seeds.Add("download_fuzzer", "mosaic-set",
            std::string("\1\0\1\x20\1\x0e\x3f\x3f\x3f\x3f\x3f\x3f\x3f\x3f\x3f\x3f\x3f"
                        "\x3f\x3f\x3f\0\0\2\0\0\1\2\3\2\x21\x22",
                        31));

  // The whole compilation: each page with a chained file and option text,
  // the pairs chosen in turn so that every page and file comes once.
  const std::vector<std::string> compileOptions = {
      "",
      "/CSI+ /CE+ /VE+",
      "/MRM /OM+ /ORX+",
      "/MRD /DC+ /FDG+ /FDT+ /MM+",
      "/MGD /MI+ /MZZ+ /OSG+ /OST+",
      "/MDG /OMC+ /ET+ /ER+ /EI+ /EC+",
      "/MBH /E- /OIG+ /OIT+ /OST2+ /ORC-",
  };
  std::vector<std::string> chainedFiles = {""};
  for (const auto& [name, bytes] : vdtFiles)
    chainedFiles.push_back(bytes);
  const std::size_t rounds = std::max(pages.size(), chainedFiles.size());
  for (std::size_t i = 0; i < rounds; ++i) {
    const std::string& optionText = compileOptions[i % compileOptions.size()];
    const std::string& chainedFile = chainedFiles[i % chainedFiles.size()];
    const auto& [name, page] = pages[i % pages.size()];
    const char flags = static_cast<char>(i % 4);
    seeds.Add("compile_fuzzer", SafeName(name) + "-" + std::to_string(i),
              flags + Word16(optionText.size()) + optionText + Word16(chainedFile.size()) +
                  chainedFile + page);
  }
  // Pictures, each under a few of the fuzzer's flags and rectangles: fit in
  // colour from the top left corner, its stream made and checked; fill, grey
  // and dithered at the bottom right; stretched in the middle.
  auto pictures = SeedPictures();
  for (const std::string ext : {".png", ".jpg", ".jpeg"})
    for (const auto& [name, bytes] : FilesWithExtension(source / "examples", ext))
      if (bytes.size() <= 16384) pictures.emplace_back("example-" + name, bytes);
  for (const auto& [name, bytes] : pictures) {
    seeds.Add("picture_fuzzer", SafeName(name), std::string("\x10\0\0\xff\xff", 5) + bytes);
    seeds.Add("picture_fuzzer", SafeName(name) + "-fill-grey-dither",
              std::string("\x0d\x0c\x14\xff\xff", 5) + bytes);
    seeds.Add("picture_fuzzer", SafeName(name) + "-stretch",
              std::string("\x02\x05\x0a\x07\x0d", 5) + bytes);
  }
  seeds.PrintCounts();
  return 0;
}
