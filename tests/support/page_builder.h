// Page files made in memory for tests: any chunk layout, well-formed or not,
// as the bytes of a file.
//
// The pieces are byte strings. A screen sub-chunk is one string made by
// SubChunk from a body; a run-coded body is the concatenation of its entries
// (Literal, EmptyRun, RepeatRun) or is encoded from a whole page of cells.
// PageBuilder appends the file's start and then chunks in the order asked.
// Every length word is by default the size of what follows, and can be given
// instead, to make it lie.
//
//   std::string file = PageBuilder()
//                          .Screen({SubChunk(SCREEN_EMPTY_RUNS, Literal('A', ATTR_DEFAULT))})
//                          .String(CHUNK_PREFIX, "'abc'")
//                          .Bytes();
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pagefile/page_format.h"
#include "pagefile/page_image.h"
#include "screen/cell.h"

namespace zepc::testing {

// A length word or count that is the size of what follows.
constexpr int LENGTH_OF_BODY = -1;

// A 16-bit number, low byte first.
std::string Word(int value);

// Screen sub-chunk entries for sub-types 1 and 2.
std::string Literal(std::uint8_t ch, Attr attr);  // ch, attr low, attr high
std::string EmptyRun(int n);                      // RUN_EMPTY n
std::string RepeatRun(int n);                     // RUN_REPEAT n

// The 2880 bytes of a raw sub-chunk body.
std::string RawCells(const Cell (&cells)[PAGE_CELLS]);
// Entries that give these cells in sub-type 1 (runs of empty cells) or 2 (also
// runs of copies of the previous cell), runs split at 255; the trailing empty
// cells are left out, since the reader fills them. A cell the sub-type cannot
// store as a literal (character RUN_EMPTY, or RUN_REPEAT in sub-type 2) fails
// the current test.
std::string EncodeEmptyRuns(const Cell (&cells)[PAGE_CELLS]);
std::string EncodeRepeatRuns(const Cell (&cells)[PAGE_CELLS]);

// One screen sub-chunk: sub-type, sub-length (by default the body's size), body.
std::string SubChunk(int subType, std::string_view body, int subLength = LENGTH_OF_BODY);
// The sub-chunk of the given sub-type that gives these cells.
std::string ScreenSubChunk(int subType, const Cell (&cells)[PAGE_CELLS]);

class PageBuilder {
 public:
  // "zep" 0x1A, byte 4 = 0 and an empty preamble.
  PageBuilder();
  // Any signature bytes (normally 4), byte 4, the preamble and its length word.
  PageBuilder(std::string_view signature, std::uint8_t byte4, std::string_view preamble = {},
              int preambleLength = LENGTH_OF_BODY);

  // Any chunk: type, length word, body.
  PageBuilder& Chunk(int type, std::string_view body, int length = LENGTH_OF_BODY);
  // A screen chunk of these sub-chunks; count (by default their number) and
  // length word (by default the body's size) can be given.
  PageBuilder& Screen(const std::vector<std::string>& subChunks, int count = LENGTH_OF_BODY,
                      int length = LENGTH_OF_BODY);
  // A header chunk of any body, or of the 18 bytes of a header.
  PageBuilder& Header(std::string_view body, int length = LENGTH_OF_BODY);
  PageBuilder& Header(const PageHeader& header);
  // A string chunk (CHUNK_CHAIN_LIST, CHUNK_PREFIX, CHUNK_SUFFIX) holding the
  // stored form of text (at most 255 characters).
  PageBuilder& String(int type, std::string_view text, int length = LENGTH_OF_BODY);
  // Bytes appended as they are.
  PageBuilder& Append(std::string_view bytes);

  const std::string& Bytes() const { return bytes_; }
  // The first n bytes of the file.
  std::string Cut(std::size_t n) const { return bytes_.substr(0, n); }

 private:
  std::string bytes_;
};

// The characters of a stored string.
std::string StoredText(const StoredString& s);
// Sets a stored string (text cut at 255 characters).
void SetStoredText(StoredString& s, std::string_view text);

// An image as a fresh load leaves it: every cell empty, the default header and
// three empty strings.
PageImage DefaultPage();
// Writes text from (col, pageRow) on, one cell a character, all with attr.
void PutText(PageImage& page, int col, int pageRow, std::string_view text, Attr attr);

// A well-formed file holding the whole image: one screen chunk with one
// sub-chunk of the given sub-type, the header, then the chain list, prefix and
// suffix strings.
std::string PageFileOf(const PageImage& page, int subType = SCREEN_RAW);

}  // namespace zepc::testing
