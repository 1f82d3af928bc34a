/*
 * Builds page files byte by byte, loads them and compares the image and the error numbers with
 * what the format prescribes. The fixture fills its image with a pattern before each test, so that
 * bytes the reader left alone can be told from bytes it set. Its Load sends every file through
 * both LoadPage and LoadPageBytes and expects the same result from the two. The tests lead from
 * defaults and whole pages through single chunks and run entries to damaged, cut and random files.
 */
#include "pagefile/page_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pagefile/page_format.h"
#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using namespace std::string_literals;
using testing::EmptyRun;
using testing::Literal;
using testing::PageBuilder;
using testing::RawCells;
using testing::RepeatRun;
using testing::StoredText;
using testing::SubChunk;

constexpr Cell A = {'A', ATTR_DEFAULT};
// Differs from A in the character and in both attribute bytes, so a repeat that copies the wrong
// one of the two is noticed.
constexpr Cell B = {'B', 0x2D13};
constexpr Cell E = EMPTY_PAGE_CELL;
constexpr std::uint8_t PATTERN = 0xA5;  // what the image held before the load

// The errors of a load as "191;100;": each error number that is not DOS_OK.
std::string Told(const PageLoadErrors& errors) {
  std::string text;
  for (const int number : {errors.signature, errors.file})
    if (number != DOS_OK) text += std::to_string(number) + ";";
  return text;
}

// What Told gives for a read past the end. With ERROR_191 in front it stands for a file too short
// to hold a signature.
const std::string ERROR_100 = "100;";
const std::string ERROR_191 = "191;";

// B gives "42/2D13": seven characters and the closing zero, which fit in the 16 bytes.
std::string Describe(const Cell& c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X/%04X", c.ch, c.attr);
  return text;
}

// The cells from index 0 on are `expected`, and every later one is `rest`.
::testing::AssertionResult CellsAre(const PageImage& page, const std::vector<Cell>& expected,
                                    Cell rest = E) {
  // Stops at the first cell that differs, so a failure names one index. Entries of expected beyond
  // cell 959 would go unnoticed.
  for (int i = 0; i < PAGE_CELLS; ++i) {
    const Cell want = i < static_cast<int>(expected.size()) ? expected[i] : rest;
    const Cell& got = page.cells[i];
    if (got.ch != want.ch || got.attr != want.attr) {
      return ::testing::AssertionFailure()
             << "cell " << i << " is " << Describe(got) << ", expected " << Describe(want);
    }
  }
  return ::testing::AssertionSuccess();
}

std::vector<int> HeaderBytes(const PageHeader& header) {
  // PageHeader is packed to 18 bytes, so the view as a byte array meets no padding. Held as int,
  // the values are printed as numbers when a comparison fails.
  const auto* p = reinterpret_cast<const std::uint8_t*>(&header);
  return std::vector<int>(p, p + PAGE_HEADER_SIZE);
}

std::vector<int> DefaultHeader() {
  return std::vector<int>(PAGE_DEFAULT_HEADER, PAGE_DEFAULT_HEADER + PAGE_HEADER_SIZE);
}

// The signatures have no closing zero, so the length has to be passed along.
std::string Signature(const std::uint8_t (&signature)[PAGE_SIGNATURE_SIZE]) {
  return std::string(reinterpret_cast<const char*>(signature), PAGE_SIGNATURE_SIZE);
}

// A page that uses every way of storing cells: text, a long run of one
// mosaic character, empty gaps, a character 0 that is not an empty cell, and a
// last cell that is drawn.
PageImage SamplePage() {
  PageImage page = testing::DefaultPage();
  testing::PutText(page, 3, 0, "Bonjour \x82t\x82 !", ATTR_DEFAULT | (3 << 3));
  for (int c = 0; c < PAGE_COLS; ++c)
    page.cells[PAGE_COLS * 1 + c] = Cell{0x7F, 0x2214};
  // Neighbours in a row always differ, since c % 8 goes into the attribute. The characters run
  // from 0x20 to 0x79 and so never look like a run byte. Row 2, column 0 gives (14 + 0) % 90 = 14,
  // which is character 0x2E with attribute 0x0210.
  for (int r = 2; r < 22; ++r) {
    for (int c = 0; c < PAGE_COLS; ++c) {
      page.cells[PAGE_COLS * r + c] = Cell{static_cast<std::uint8_t>(0x20 + (r * 7 + c) % 90),
                                           static_cast<Attr>(0x0200 | (c % 8) | ((r % 8) << 3))};
    }
  }
  // Only the attribute sets this cell apart from EMPTY_PAGE_CELL; a coding that looked at the
  // character alone would lose it.
  page.cells[PAGE_COLS * 22 + 5] = Cell{0x00, ATTR_DEFAULT};
  // With cell 959 drawn, the entries have to reach the very end of the page and cannot lean on the
  // reader's filling with empty cells.
  page.cells[PAGE_CELLS - 1] = Cell{'Z', ATTR_DOUBLE_WIDTH | ATTR_DEFAULT};
  // Each of the 18 values differs from its default, so a byte that is not copied shows up.
  const std::uint8_t header[PAGE_HEADER_SIZE] = {1, 1,  0,  1,    9,    2, 0, 1, 0,
                                                 1, 22, 39, 0x47, 0x21, 2, 1, 8, 7};
  std::memcpy(&page.header, header, PAGE_HEADER_SIZE);
  testing::SetStoredText(page.chainList, "INTRO.VDT+LOGO.VDT");
  // 255 is the longest text a length byte can state; together with that byte it fills the 256-byte
  // field.
  testing::SetStoredText(page.prefixLiteral, std::string(255, '#'));
  testing::SetStoredText(page.suffixLiteral, "'fin'#13#$0A");
  return page;
}

class PageReaderTest : public ::testing::Test {
 protected:
  // Covers the reserved bytes and the unused string characters too, so that whole images can be
  // compared with memcmp.
  PageReaderTest() { std::memset(&page, PATTERN, sizeof page); }

  // Writes the bytes as a page file and loads it into `page`; loading the
  // same bytes from memory must give the same errors and the same image.
  bool Load(const std::string& bytes) {
    // The second image starts as a copy of page, not as a fresh one: a load leaves alone what the
    // file does not describe, and those bytes must match as well.
    auto fromMemory = std::make_unique<PageImage>();
    std::memcpy(fromMemory.get(), &page, sizeof page);
    errors = LoadPage(dir.WriteFile("PAGE.ZEP", bytes), page);
    const PageLoadErrors memoryErrors = LoadPageBytes(bytes, *fromMemory);
    EXPECT_EQ(Told(memoryErrors), Told(errors)) << "from memory";
    EXPECT_EQ(std::memcmp(fromMemory.get(), &page, sizeof page), 0) << "from memory";
    return errors.Ok();
  }
  // Tells the latest Load only. A test that loads several times and asks once at the end relies on
  // the result of Load for the earlier ones.
  std::string Printed() const { return Told(errors); }

  testing::TempDir dir;
  PageLoadErrors errors;
  // Not refilled between two loads of one test: the later load starts on what the earlier one
  // left.
  PageImage page;
};

TEST(PageImage, ClearGivesDefaultsAndEmptyCells) {
  PageImage page;
  std::memset(&page, PATTERN, sizeof page);
  ClearPageImage(page);
  EXPECT_TRUE(CellsAre(page, {}));
  EXPECT_EQ(HeaderBytes(page.header), DefaultHeader());
  EXPECT_EQ(page.chainList.length, 0);
  EXPECT_EQ(page.prefixLiteral.length, 0);
  EXPECT_EQ(page.suffixLiteral.length, 0);
  // ClearPageImage writes only the first and the last of the 14 reserved bytes, so just these two
  // are checked.
  EXPECT_EQ(page.reserved[0], 0);
  EXPECT_EQ(page.reserved[13], 0);
}

TEST_F(PageReaderTest, FileWithoutChunksGivesDefaultsAndKeepsCells) {
  EXPECT_TRUE(Load(PageBuilder().Bytes()));
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(HeaderBytes(page.header), DefaultHeader());
  EXPECT_EQ(page.chainList.length, 0);
  EXPECT_EQ(page.prefixLiteral.length, 0);
  EXPECT_EQ(page.suffixLiteral.length, 0);
  // No screen chunk, so the cells still hold the pattern: 0xA5 as the character and 0xA5 * 0x101 =
  // 0xA5A5 as the attribute.
  EXPECT_TRUE(CellsAre(page, {}, Cell{PATTERN, PATTERN * 0x101}));
}

TEST_F(PageReaderTest, PreambleIsSkippedAndMayReachPastTheEnd) {
  // The byte at offset 4 may have any value: 0xFF here, 0 in the load below.
  EXPECT_TRUE(Load(PageBuilder(Signature(PAGE_SIGNATURE), 0xFF, "\x03\x05\x00zzzzz")
                       .String(CHUNK_PREFIX, "after")
                       .Bytes()));
  EXPECT_EQ(StoredText(page.prefixLiteral), "after");

  // The length word claims 60000 bytes. Skip may move beyond the end without an error, after which
  // AtEnd holds and no chunk is read.
  EXPECT_TRUE(Load(PageBuilder(Signature(PAGE_SIGNATURE), 0, "\x03\x01\x00\x07", 60000).Bytes()));
  EXPECT_EQ(HeaderBytes(page.header), DefaultHeader());
  EXPECT_EQ(Printed(), "");
}

// The signature is told apart by its address: PrintTo and RoundTripName compare the pointer with
// PAGE_SIGNATURE, not the bytes. A case must therefore point to one of the two constants; a copy
// of the first would be listed as the alternative.
struct RoundTripCase {
  const std::uint8_t* signature;
  int subType;
};

// GoogleTest finds this function through the parameter's namespace; without it a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << (c.signature == PAGE_SIGNATURE ? "signature" : "alternative signature") << ", sub-type "
      << c.subType;
}

// Names the case in test listings, e.g. "AltSignatureRepeatRuns".
std::string RoundTripName(const ::testing::TestParamInfo<RoundTripCase>& info) {
  // Indexed by subType, so the order follows SCREEN_RAW 0, SCREEN_EMPTY_RUNS 1 and
  // SCREEN_REPEAT_RUNS 2. A sub-type above 2 would read beyond the table. GoogleTest accepts no
  // spaces in these names.
  static const char* const CODINGS[] = {"RawCells", "EmptyRuns", "RepeatRuns"};
  return std::string(info.param.signature == PAGE_SIGNATURE ? "Signature" : "AltSignature") +
         CODINGS[info.param.subType];
}

class PageReaderRoundTrip : public PageReaderTest,
                            public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PageReaderRoundTrip, WholePageLoadsAsWritten) {
  const PageImage sample = SamplePage();
  std::string file = testing::PageFileOf(sample, GetParam().subType);
  // Four bytes replace four bytes, so everything behind the signature keeps its offset.
  file.replace(0, PAGE_SIGNATURE_SIZE, reinterpret_cast<const char*>(GetParam().signature),
               PAGE_SIGNATURE_SIZE);
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(Printed(), "");
  EXPECT_TRUE(CellsAre(page, std::vector<Cell>(sample.cells, sample.cells + PAGE_CELLS)));
  EXPECT_EQ(HeaderBytes(page.header), HeaderBytes(sample.header));
  EXPECT_EQ(StoredText(page.chainList), StoredText(sample.chainList));
  EXPECT_EQ(StoredText(page.prefixLiteral), StoredText(sample.prefixLiteral));
  EXPECT_EQ(StoredText(page.suffixLiteral), StoredText(sample.suffixLiteral));
}

INSTANTIATE_TEST_SUITE_P(SignaturesAndScreenCodings, PageReaderRoundTrip,
                         ::testing::Values(RoundTripCase{PAGE_SIGNATURE, SCREEN_RAW},
                                           RoundTripCase{PAGE_SIGNATURE, SCREEN_EMPTY_RUNS},
                                           RoundTripCase{PAGE_SIGNATURE, SCREEN_REPEAT_RUNS},
                                           RoundTripCase{PAGE_SIGNATURE_ALT, SCREEN_RAW},
                                           RoundTripCase{PAGE_SIGNATURE_ALT, SCREEN_EMPTY_RUNS},
                                           RoundTripCase{PAGE_SIGNATURE_ALT, SCREEN_REPEAT_RUNS}),
                         RoundTripName);

TEST_F(PageReaderTest, HeaderChunkFillsOnlyWhatItHolds) {
  // 0 and 5 stop short of the 18-byte field, 18 fills it, and 20 leaves two bytes to skip. With 5
  // the header starts 0x40 to 0x44 and keeps its defaults from byte 5 on. Each load sets the
  // defaults anew, so nothing is left over from the round before.
  for (const int length : {0, 5, 18, 20}) {
    SCOPED_TRACE("header chunk of " + std::to_string(length) + " bytes");
    std::string body;
    for (int k = 0; k < length; ++k)
      body += static_cast<char>(0x40 + k);
    ASSERT_TRUE(Load(PageBuilder().Header(body).String(CHUNK_SUFFIX, "next").Bytes()));
    std::vector<int> expected = DefaultHeader();
    for (int k = 0; k < length && k < PAGE_HEADER_SIZE; ++k)
      expected[k] = 0x40 + k;
    EXPECT_EQ(HeaderBytes(page.header), expected);
    EXPECT_EQ(StoredText(page.suffixLiteral), "next");  // read right after the body
  }
  EXPECT_EQ(Printed(), "");
}

TEST_F(PageReaderTest, LongStringChunkKeepsItsFirst256Bytes) {
  // The body has 300 bytes: the length byte 255 and 299 characters. The field takes 256 of them,
  // which makes 255 characters, and the other 44 must be skipped for the prefix chunk to be found.
  std::string body(1, '\xFF');
  for (int k = 1; k < 300; ++k)
    body += static_cast<char>('a' + k % 26);
  ASSERT_TRUE(Load(PageBuilder().Chunk(CHUNK_CHAIN_LIST, body).String(CHUNK_PREFIX, "p").Bytes()));
  EXPECT_EQ(StoredText(page.chainList), body.substr(1, 255));
  EXPECT_EQ(StoredText(page.prefixLiteral), "p");
  EXPECT_EQ(Printed(), "");
}

TEST_F(PageReaderTest, ChunksComeInAnyOrderAndEachOverwritesWhatItDescribes) {
  ASSERT_TRUE(Load(PageBuilder()
                       .String(CHUNK_PREFIX, "one")
                       .Header(std::string(PAGE_HEADER_SIZE, '\x11'))
                       .Chunk(2, "\x03\x01\x00\x07")
                       .Screen({SubChunk(SCREEN_EMPTY_RUNS, Literal('A', ATTR_DEFAULT))})
                       .Header("\x22\x22")
                       .String(CHUNK_PREFIX, "two")
                       .Screen({SubChunk(SCREEN_REPEAT_RUNS, Literal('B', 0x2D13) + RepeatRun(1))})
                       .Bytes()));
  // The second header chunk has two bytes, so the other 16 keep what the first one set: the
  // defaults are set once per load, not once per chunk.
  std::vector<int> header(PAGE_HEADER_SIZE, 0x11);
  header[0] = header[1] = 0x22;
  EXPECT_EQ(HeaderBytes(page.header), header);
  EXPECT_EQ(StoredText(page.prefixLiteral), "two");
  // Nothing remains of the first screen chunk, because a run sub-chunk sets all 960 cells, the
  // ones its entries do not reach included.
  EXPECT_TRUE(CellsAre(page, {B, B}));
}

struct RunCase {
  const char* title;
  int subType;
  std::string entries;
  std::vector<Cell> cells;  // the first cells; all later ones are empty
};

TEST_F(PageReaderTest, RunEntriesGiveTheirCells) {
  // In sub-type 2 an empty run of 0 still counts: after A it sets no cell but makes the previous
  // cell empty, so the repeat of 2 gives two empty cells and B lands in cell 3. A repeat of 0
  // changes neither the cells nor the previous cell.
  const RunCase cases[] = {
      {"one literal cell", SCREEN_EMPTY_RUNS, Literal('A', ATTR_DEFAULT), {A}},
      {"an empty run of 0 sets nothing",
       SCREEN_EMPTY_RUNS,
       EmptyRun(0) + Literal('A', 0x0207),
       {A}},
      {"byte 2 is a literal in sub-type 1",
       SCREEN_EMPTY_RUNS,
       Literal(2, 0x2D13) + EmptyRun(2) + Literal('A', 0x0207),
       {{2, 0x2D13}, E, E, A}},
      {"repeat the last literal",
       SCREEN_REPEAT_RUNS,
       Literal('A', 0x0207) + RepeatRun(3),
       {A, A, A, A}},
      {"a first repeat copies an empty cell",
       SCREEN_REPEAT_RUNS,
       RepeatRun(5) + Literal('B', 0x2D13),
       {E, E, E, E, E, B}},
      {"the previous cell is the latest literal",
       SCREEN_REPEAT_RUNS,
       Literal('A', 0x0207) + Literal('B', 0x2D13) + RepeatRun(2),
       {A, B, B, B}},
      {"an empty run resets the previous cell",
       SCREEN_REPEAT_RUNS,
       Literal('A', 0x0207) + EmptyRun(2) + RepeatRun(1) + Literal('B', 0x2D13),
       {A, E, E, E, B}},
      {"even an empty run of 0",
       SCREEN_REPEAT_RUNS,
       Literal('A', 0x0207) + EmptyRun(0) + RepeatRun(2) + Literal('B', 0x2D13),
       {A, E, E, B}},
      {"a repeat of 0 sets nothing",
       SCREEN_REPEAT_RUNS,
       Literal('A', 0x0207) + RepeatRun(0) + Literal('B', 0x2D13),
       {A, B}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Puts the pattern back, so that the empty cells behind the entries must come from this load
    // and not from the case before.
    std::memset(page.cells, PATTERN, sizeof page.cells);
    ASSERT_TRUE(Load(PageBuilder().Screen({SubChunk(c.subType, c.entries)}).Bytes()));
    EXPECT_TRUE(CellsAre(page, c.cells));
  }
  EXPECT_EQ(Printed(), "");
}

TEST_F(PageReaderTest, RunStopsAtTheLastCellAndTheRestOfTheSubChunkIsSkipped) {
  std::string literals;
  // Leaves five cells free, so that a run of 10 would reach index 965 if it were not stopped at
  // 960.
  for (int i = 0; i < 955; ++i)
    literals += Literal('A', ATTR_DEFAULT);
  // Six bytes the loop never reaches, as the page is full by then. The entries used come to 955 *
  // 3 + 2 = 2867 of 2873 bytes, and the difference must be skipped for the suffix chunk to be
  // found.
  const std::string unread = Literal('!', 0x0101) + Literal('!', 0x0101);
  const std::vector<Cell> first955(955, A);
  std::vector<Cell> repeated(PAGE_CELLS, A);

  ASSERT_TRUE(Load(PageBuilder()
                       .Screen({SubChunk(SCREEN_EMPTY_RUNS, literals + EmptyRun(10) + unread)})
                       .String(CHUNK_SUFFIX, "next")
                       .Bytes()));
  EXPECT_TRUE(CellsAre(page, first955));
  // The header follows cell 959 directly in the image, so a run written past the cells would
  // change it.
  EXPECT_EQ(HeaderBytes(page.header), DefaultHeader());
  EXPECT_EQ(StoredText(page.suffixLiteral), "next");

  ASSERT_TRUE(Load(PageBuilder()
                       .Screen({SubChunk(SCREEN_REPEAT_RUNS, literals + RepeatRun(10) + unread)})
                       .String(CHUNK_SUFFIX, "next")
                       .Bytes()));
  EXPECT_TRUE(CellsAre(page, repeated));
  EXPECT_EQ(HeaderBytes(page.header), DefaultHeader());
  EXPECT_EQ(StoredText(page.suffixLiteral), "next");
  EXPECT_EQ(Printed(), "");
}

TEST_F(PageReaderTest, EntryThatRunsPastTheSubLengthIsReadWhole) {
  // The sub-length says 2, but a literal takes 3 bytes. The entry is read to its end, consumed
  // becomes 3, and nothing is skipped or taken back, so the sub-chunk of type 9 is read from the
  // byte after the literal.
  ASSERT_TRUE(Load(
      PageBuilder()
          .Screen({SubChunk(SCREEN_EMPTY_RUNS, Literal('A', ATTR_DEFAULT), 2), SubChunk(9, "xyz")})
          .String(CHUNK_SUFFIX, "next")
          .Bytes()));
  EXPECT_TRUE(CellsAre(page, {A}));
  EXPECT_EQ(StoredText(page.suffixLiteral), "next");
  EXPECT_EQ(Printed(), "");
}

TEST_F(PageReaderTest, ScreenChunkIgnoresRawSubLengthAndSkipsUnknownSubTypes) {
  const PageImage sample = SamplePage();
  // Taken at its word, the raw sub-length of 0 would leave the 2880 cell bytes to be read as
  // further sub-chunks. The type 7 sub-chunk and the suffix are found only if the reader takes all
  // 960 cells regardless.
  ASSERT_TRUE(Load(
      PageBuilder()
          .Screen({SubChunk(SCREEN_RAW, RawCells(sample.cells), 0), SubChunk(7, "\x01\x05\x00")},
                  testing::LENGTH_OF_BODY, 0)
          .String(CHUNK_SUFFIX, "next")
          .Bytes()));
  EXPECT_TRUE(CellsAre(page, std::vector<Cell>(sample.cells, sample.cells + PAGE_CELLS)));
  EXPECT_EQ(StoredText(page.suffixLiteral), "next");

  // A count of 0 is the count byte alone: the cells are not touched.
  std::memset(page.cells, PATTERN, sizeof page.cells);
  ASSERT_TRUE(Load(PageBuilder().Screen({}).String(CHUNK_SUFFIX, "zero").Bytes()));
  EXPECT_TRUE(CellsAre(page, {}, Cell{PATTERN, PATTERN * 0x101}));
  EXPECT_EQ(StoredText(page.suffixLiteral), "zero");
  EXPECT_EQ(Printed(), "");
}

// A file and the errors its load must give; when printed is empty, the load has to succeed.
struct DamageCase {
  const char* title;
  std::string file;
  std::string printed;
};

TEST_F(PageReaderTest, DamagedFilesReportTheFirstReadError) {
  // Bytes that are read and run out give 100, whereas a body that is skipped past the end gives
  // nothing, since Skip reports no error. The first two files give both numbers because
  // CheckPageMagic asks for four bytes in any case, which latches the read error next to the
  // signature error.
  const DamageCase cases[] = {
      {"empty file", "", ERROR_191 + ERROR_100},
      {"file shorter than a signature", "zep", ERROR_191 + ERROR_100},
      {"unknown signature", "zeP\x1a\x00\x00\x00"s, ERROR_191},
      {"signature alone", "zep\x1a", ERROR_100},
      {"cut in the preamble length", "zep\x1a\x00\x05", ERROR_100},
      {"cut in a chunk's length word", PageBuilder().Append("\x03\x05").Bytes(), ERROR_100},
      {"string past the end", PageBuilder().String(CHUNK_PREFIX, "abc", 10).Bytes(), ERROR_100},
      {"header past the end", PageBuilder().Header("\x01\x02", 18).Bytes(), ERROR_100},
      {"more sub-chunks counted than written", PageBuilder().Screen({}, 3).Bytes(), ERROR_100},
      {"run entries short of their sub-length",
       PageBuilder().Screen({SubChunk(SCREEN_REPEAT_RUNS, Literal('A', 0x0207), 100)}).Bytes(),
       ERROR_100},
      {"raw cells cut short", PageBuilder().Screen({SubChunk(SCREEN_RAW, "A\x07\x02")}).Bytes(),
       ERROR_100},
      {"unknown chunk past the end", PageBuilder().Chunk(9, "abc", 1000).Bytes(), ""},
      {"type 2 chunk past the end", PageBuilder().Chunk(2, "", 65535).Bytes(), ""},
      {"unknown sub-chunk past the end", PageBuilder().Screen({SubChunk(7, "", 500)}).Bytes(), ""},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(Load(c.file), c.printed.empty());
    EXPECT_EQ(Printed(), c.printed);
  }
}

TEST_F(PageReaderTest, ReadErrorFillsTheCellsStillToBeDecodedWithZeros) {
  std::string raw;
  for (int i = 0; i < PAGE_CELLS; ++i)
    raw += Literal('r', 0x0207);
  const std::string file = PageBuilder().Screen({SubChunk(SCREEN_RAW, raw)}).Bytes();
  // The raw cells are the last thing in the file, so they start at its size less their 2880 bytes.
  const std::size_t cellsStart = file.size() - raw.size();
  EXPECT_FALSE(Load(file.substr(0, cellsStart + 3 * 100 + 1)));  // inside cell 100's Attr
  EXPECT_EQ(Printed(), ERROR_100);
  std::vector<Cell> expected(100, Cell{'r', 0x0207});
  // Cell 100 keeps the character it had read, while both attribute bytes come out as 0 after the
  // failure. The cells behind it become all zero, which equals the empty cell CellsAre expects
  // there.
  expected.push_back(Cell{'r', 0x0000});
  EXPECT_TRUE(CellsAre(page, expected));
}

TEST_F(PageReaderTest, UnopenableFilesReportTheSystemErrorAndLeaveThePage) {
  PageImage before;
  std::memcpy(&before, &page, sizeof page);
  // The empty path is turned away by LoadPage itself; the other numbers come from opening the
  // file.
  const struct {
    std::string path;
    std::string printed;
  } cases[] = {
      {"", "190;"},
      {dir.Path() + "/MISSING.ZEP", "2;"},
      {dir.Path(), "5;"},
      {dir.Path() + "/NODIR/PAGE.ZEP", "3;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("path \"" + c.path + "\"");
    // Calls LoadPage directly, since Load would first write a file to open.
    EXPECT_EQ(Told(LoadPage(c.path, page)), c.printed);
    // The load ends before the settings are reset, so every byte must still be the fixture's
    // pattern.
    EXPECT_EQ(std::memcmp(&before, &page, sizeof page), 0);
  }
}

TEST_F(PageReaderTest, TruncationAtEveryByteNeverCrashes) {
  // Every kind of field once; raw cells are left out, as every cut inside
  // them is alike.
  PageImage small = SamplePage();
  // Keeps rows 0 to 2 and the last cell. This shortens the file, which is loaded once for each of
  // its lengths.
  for (int i = 3 * PAGE_COLS; i < PAGE_CELLS - 1; ++i)
    small.cells[i] = E;
  const std::string file =
      PageBuilder(Signature(PAGE_SIGNATURE), 0, "pre")
          .Screen({testing::ScreenSubChunk(SCREEN_EMPTY_RUNS, small.cells), SubChunk(7, "xy"),
                   testing::ScreenSubChunk(SCREEN_REPEAT_RUNS, small.cells)})
          .Header(small.header)
          .String(CHUNK_CHAIN_LIST, StoredText(small.chainList))
          .String(CHUNK_PREFIX, "'abc'")
          .String(CHUNK_SUFFIX, StoredText(small.suffixLiteral))
          .Chunk(9, "tail")
          .Bytes();
  // Runs up to the size itself, so the last round loads the whole file.
  for (std::size_t n = 0; n <= file.size(); ++n) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    const bool loaded = Load(file.substr(0, n));
    const std::string printed = Printed();
    if (n < 4) {
      // A missing byte reads as 0, which fits neither signature in the places cut off here, so the
      // signature error joins the read error.
      EXPECT_EQ(printed, ERROR_191 + ERROR_100);
    } else if (n < 7 || n >= file.size() - 4) {
      // The byte at offset 4 and the preamble length are read; the tail's
      // body is skipped.
      EXPECT_EQ(printed, n < 7 ? ERROR_100 : "");
    } else {
      // A cut between two chunks or inside a skipped body is no error, as the chunk loop simply
      // ends; a cut inside bytes that are read gives 100.
      EXPECT_TRUE(printed.empty() || printed == ERROR_100) << printed;
    }
    EXPECT_EQ(loaded, printed.empty());
  }
}

// A page image between two guard blocks, to catch a write past either end.
struct GuardedPage {
  // PageImage is packed and needs no alignment, so the guards touch it on both sides without a
  // gap.
  std::uint8_t before[64];
  PageImage page;
  std::uint8_t after[64];
};

TEST_F(PageReaderTest, RandomFilesLoadWithoutHarm) {
  // The fixed seed gives the same files in every run, so the round number in a failure leads back
  // to its file.
  std::mt19937 rng(20240611);
  const std::string valid = testing::PageFileOf(SamplePage(), SCREEN_REPEAT_RUNS);
  for (int round = 0; round < 3000; ++round) {
    std::string file;
    if (round % 2 == 0) {
      // A valid start, then bytes biased to chunk types, sub-types and run
      // bytes so that the chunk paths are taken.
      file = PageBuilder(Signature(round % 4 == 0 ? PAGE_SIGNATURE_ALT : PAGE_SIGNATURE), 0,
                         std::string(rng() % 3, 'p'))
                 .Bytes();
      const int length = static_cast<int>(rng() % 4000);
      for (int k = 0; k < length; ++k) {
        // About half of the bytes fall in 0 to 7, where the known types and the run bytes lie.
        // Evenly spread bytes would mostly name unknown chunks, which are just skipped.
        file += static_cast<char>(rng() % 2 ? rng() % 8 : rng() % 256);
      }
    } else {
      // A valid file with a few bytes changed, cut somewhere.
      file = valid.substr(0, rng() % (valid.size() + 1));
      // Up to five changes. A file cut to nothing gets none, as the modulus below would be 0.
      for (int k = static_cast<int>(rng() % 6); k > 0 && !file.empty(); --k) {
        file[rng() % file.size()] = static_cast<char>(rng() % 256);
      }
    }
    const std::string path = dir.WriteFile("FUZZ.ZEP", file);

    // Load fills only the fixture's page, so both loads are made by hand here, each into its own
    // guarded image.
    GuardedPage guarded;
    std::memset(&guarded, PATTERN, sizeof guarded);
    const PageLoadErrors loadErrors = LoadPage(path, guarded.page);
    const std::string printed = Told(loadErrors);
    GuardedPage fromMemory;
    std::memset(&fromMemory, PATTERN, sizeof fromMemory);
    ASSERT_EQ(Told(LoadPageBytes(file, fromMemory.page)), printed) << "round " << round;
    // Takes in the guards as well. Both images start from the same pattern, so bytes that neither
    // load reached are equal too.
    ASSERT_EQ(std::memcmp(&fromMemory, &guarded, sizeof guarded), 0) << "round " << round;
    // The file exists, so only a wrong signature, a read past the end or the two together are
    // accepted.
    ASSERT_TRUE(printed.empty() || printed == ERROR_100 || printed == ERROR_191 ||
                printed == ERROR_191 + ERROR_100)
        << "round " << round << ": " << printed;
    for (int k = 0; k < 64; ++k) {
      ASSERT_EQ(guarded.before[k], PATTERN) << "round " << round;
      ASSERT_EQ(guarded.after[k], PATTERN) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace zepc
