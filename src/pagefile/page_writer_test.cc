/*
 * Saves pages with SavePage, loads them back with LoadPage and compares cells, header and strings.
 * Each entry of CASES fills a cleared page in its own way, and the round trip gives them all the
 * same header values and strings. Two further tests pin exact file sizes and the message for a
 * path that cannot be created.
 */
#include "pagefile/page_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pagefile/page_format.h"
#include "pagefile/page_reader.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

// The length is one byte, so text may hold at most 255 bytes; no terminator is stored.
void SetString(StoredString& s, const std::string& text) {
  s.length = static_cast<std::uint8_t>(text.size());
  std::memcpy(s.chars, text.data(), text.size());
}

// Pages that exercise each way of storing cells.
struct WriterCase {
  const char* name;
  void (*fill)(PageImage& page);
};

const WriterCase CASES[] = {
    {"empty page", [](PageImage&) {}},
    {"literals, copies and empty runs longer than a run",
     [](PageImage& page) {
       for (int i = 0; i < 600; ++i)
         page.cells[i] = Cell{'=', 0x2D13};
       page.cells[600] = Cell{'A', ATTR_DEFAULT};
       page.cells[601] = Cell{'A', 0x0217};  // same character, other attributes
       // Cells 602 to 899 stay empty: 298 of them, split into runs of 255 and 43.
       page.cells[900] = Cell{CHAR_COVERED, 0x02C7};
       page.cells[959] = Cell{'z', ATTR_DEFAULT};
     }},
    {"a character 0 with attributes is not an empty cell",
     [](PageImage& page) {
       page.cells[5] = Cell{CHAR_EMPTY, ATTR_BLANK};
       page.cells[6] = Cell{CHAR_EMPTY, ATTR_BLANK};
     }},
    {"characters the run coding cannot hold go raw",
     [](PageImage& page) {
       // Either of these characters alone makes RunCodable false, and the plain cell after them is
       // then stored raw as well.
       page.cells[0] = Cell{RUN_EMPTY, ATTR_DEFAULT};
       page.cells[1] = Cell{RUN_REPEAT, ATTR_DEFAULT};
       page.cells[2] = Cell{'x', 0x8207};
     }},
};

TEST(PageWriter, WhatIsWrittenLoadsBackTheSame) {
  testing::TempDir dir;
  for (const WriterCase& c : CASES) {
    SCOPED_TRACE(c.name);
    PageImage page;
    ClearPageImage(page);
    c.fill(page);
    page.header.clearScreen = 0;
    page.header.endAttr = 0x1234;
    page.header.reserved17 = 9;
    SetString(page.chainList, "A.VDT+B.VDT");
    SetString(page.prefixLiteral, "'x'#27");
    // The longest string a length byte allows; its chunk length is 256, which needs the high byte
    // of the word.
    SetString(page.suffixLiteral, std::string(255, 'q'));
    const std::string path = dir.Path() + "/page.zep";
    std::string error;
    ASSERT_TRUE(SavePage(path, page, error)) << error;
    PageImage loaded;
    // Filled with junk so that a compared byte LoadPage leaves unset shows up as a difference.
    std::memset(&loaded, 0xA5, sizeof loaded);
    ASSERT_TRUE(LoadPage(path, loaded).Ok());
    EXPECT_EQ(std::memcmp(loaded.cells, page.cells, sizeof page.cells), 0);
    EXPECT_EQ(std::memcmp(&loaded.header, &page.header, PAGE_HEADER_SIZE), 0);
    // Strings are compared up to their length only, as the bytes after it never reach the file.
    for (auto field : {&PageImage::chainList, &PageImage::prefixLiteral, &PageImage::suffixLiteral})
      EXPECT_EQ(
          std::string(reinterpret_cast<const char*>((loaded.*field).chars), (loaded.*field).length),
          std::string(reinterpret_cast<const char*>((page.*field).chars), (page.*field).length));
  }
}

TEST(PageWriter, RunCodingIsSmallAndRawIsWhole) {
  PageImage page;
  ClearPageImage(page);
  for (Cell& cell : page.cells)
    cell = Cell{'-', ATTR_DEFAULT};
  // Start, screen chunk of one sub-chunk of 1 literal and 4 runs of copies,
  // the header and three empty strings.
  EXPECT_EQ(PageFileBytes(page).size(), 7u + 3 + 1 + 3 + 3 + 4 * 2 + 3 + 18 + 3 * 4);
  // One marker character turns the whole page raw, whatever the other cells hold.
  page.cells[0].ch = RUN_REPEAT;
  EXPECT_EQ(PageFileBytes(page).size(), 7u + 3 + 1 + 3 + SCREEN_RAW_BYTES + 3 + 18 + 3 * 4);
}

TEST(PageWriter, AFileThatCannotBeMadeIsAnError) {
  testing::TempDir dir;
  PageImage page;
  ClearPageImage(page);
  std::string error;
  // The parent directories do not exist, so the write has to fail.
  EXPECT_FALSE(SavePage(dir.Path() + "/no/such/dir/p.zep", page, error));
  EXPECT_NE(error.find("cannot write "), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace zepc
