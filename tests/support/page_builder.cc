/*
 * Builds page files as byte strings from the inside out: cells become run entries or raw triples,
 * these become a sub-chunk body, and PageBuilder appends the chunks to one growing string. Lengths
 * pass through LengthOr, so a test can store a false one while the body is still written in full.
 * Mistakes in the test data are reported with ADD_FAILURE, which marks the test as failed but lets
 * the building go on.
 */
#include "support/page_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace zepc::testing {

namespace {

constexpr int RUN_MAX = 255;

bool SameCell(const Cell& a, const Cell& b) {
  return a.ch == b.ch && a.attr == b.attr;
}

char Byte(int value) {
  return static_cast<char>(value & 0xFF);
}

// LENGTH_OF_BODY is -1, so that value cannot itself be asked for as a false length; 65535 gives
// the same two bytes.
int LengthOr(int given, std::size_t size) {
  return given == LENGTH_OF_BODY ? static_cast<int>(size) : given;
}

// Cells from i on that equal c, at most RUN_MAX.
int RunLength(const Cell (&cells)[PAGE_CELLS], int i, const Cell& c) {
  int n = 0;
  while (i + n < PAGE_CELLS && n < RUN_MAX && SameCell(cells[i + n], c))
    ++n;
  return n;
}

// Gives -1 for a page with no drawn cell, which makes EncodeRuns return an empty string.
int LastDrawnCell(const Cell (&cells)[PAGE_CELLS]) {
  int last = PAGE_CELLS - 1;
  while (last >= 0 && SameCell(cells[last], EMPTY_PAGE_CELL))
    --last;
  return last;
}

// Walks the cells up to the last drawn one. With repeatRuns, the cells A A A, two empty, B become
// Literal A, RepeatRun 2, EmptyRun 2, Literal B: 10 bytes for 6 cells. Without it each A is a
// literal of its own.
std::string EncodeRuns(const Cell (&cells)[PAGE_CELLS], bool repeatRuns) {
  std::string out;
  Cell previous = EMPTY_PAGE_CELL;
  const int end = LastDrawnCell(cells) + 1;
  int i = 0;
  while (i < end) {
    const Cell& c = cells[i];
    int n = 0;
    if (SameCell(c, EMPTY_PAGE_CELL)) {
      n = RunLength(cells, i, c);
      out += EmptyRun(n);
      // An empty run also changes what the previous cell is, so an A after it is written as a
      // literal again, not as a repeat of the A before it.
      previous = EMPTY_PAGE_CELL;
    } else if (repeatRuns && SameCell(c, previous)) {
      // The literal has already given the first cell, so 300 equal cells take a literal and
      // repeats of 255 and 44. previous stays as it is between them.
      n = RunLength(cells, i, c);
      out += RepeatRun(n);
    } else {
      // These characters open a run entry, so a literal beginning with one would be read as a run.
      if (c.ch == RUN_EMPTY || (repeatRuns && c.ch == RUN_REPEAT)) {
        ADD_FAILURE() << "cell " << i << " holds character " << int{c.ch}
                      << ", which this sub-type cannot store";
      }
      n = 1;
      out += Literal(c.ch, c.attr);
      previous = c;
    }
    i += n;
  }
  return out;
}

}  // namespace

// 0x1234 gives the bytes 0x34 0x12; bits above the low 16 are dropped. The braced list keeps zero
// bytes, which a C string would end at.
std::string Word(int value) {
  return {Byte(value), Byte(value >> 8)};
}

std::string Literal(std::uint8_t ch, Attr attr) {
  return static_cast<char>(ch) + Word(attr);
}
std::string EmptyRun(int n) {
  // The count is one byte: 256 would be stored as 0, so callers split longer runs first.
  return {Byte(RUN_EMPTY), Byte(n)};
}
std::string RepeatRun(int n) {
  return {Byte(RUN_REPEAT), Byte(n)};
}

std::string RawCells(const Cell (&cells)[PAGE_CELLS]) {
  std::string out;
  for (const Cell& c : cells)
    out += Literal(c.ch, c.attr);
  return out;
}

std::string EncodeEmptyRuns(const Cell (&cells)[PAGE_CELLS]) {
  return EncodeRuns(cells, false);
}
std::string EncodeRepeatRuns(const Cell (&cells)[PAGE_CELLS]) {
  return EncodeRuns(cells, true);
}

std::string SubChunk(int subType, std::string_view body, int subLength) {
  return Byte(subType) + Word(LengthOr(subLength, body.size())) + std::string(body);
}

std::string ScreenSubChunk(int subType, const Cell (&cells)[PAGE_CELLS]) {
  switch (subType) {
    case SCREEN_RAW:
      return SubChunk(subType, RawCells(cells));
    case SCREEN_EMPTY_RUNS:
      return SubChunk(subType, EncodeEmptyRuns(cells));
    case SCREEN_REPEAT_RUNS:
      return SubChunk(subType, EncodeRepeatRuns(cells));
  }
  ADD_FAILURE() << "no cells are stored in sub-type " << subType;
  return {};
}

// The size is passed along because the signature is a byte array, not a terminated string.
PageBuilder::PageBuilder()
    : PageBuilder(
          std::string_view(reinterpret_cast<const char*>(PAGE_SIGNATURE), PAGE_SIGNATURE_SIZE), 0) {
}

PageBuilder::PageBuilder(std::string_view signature, std::uint8_t byte4, std::string_view preamble,
                         int preambleLength) {
  bytes_ += signature;
  bytes_ += static_cast<char>(byte4);
  bytes_ += Word(LengthOr(preambleLength, preamble.size()));
  bytes_ += preamble;
}

PageBuilder& PageBuilder::Chunk(int type, std::string_view body, int length) {
  bytes_ += Byte(type);
  bytes_ += Word(LengthOr(length, body.size()));
  bytes_ += body;
  return *this;
}

PageBuilder& PageBuilder::Screen(const std::vector<std::string>& subChunks, int count, int length) {
  // The count is a single byte, followed by the sub-chunks with nothing between them.
  std::string body(1, Byte(LengthOr(count, subChunks.size())));
  for (const std::string& s : subChunks)
    body += s;
  return Chunk(CHUNK_SCREEN, body, length);
}

PageBuilder& PageBuilder::Header(std::string_view body, int length) {
  return Chunk(CHUNK_HEADER, body, length);
}

// Copies the struct's memory as it stands, so the order and size of the fields in PageHeader are
// those of the file.
PageBuilder& PageBuilder::Header(const PageHeader& header) {
  return Header(std::string_view(reinterpret_cast<const char*>(&header), sizeof header));
}

PageBuilder& PageBuilder::String(int type, std::string_view text, int length) {
  if (text.size() > 255) ADD_FAILURE() << "a stored string holds at most 255 characters";
  return Chunk(type, Byte(static_cast<int>(text.size())) + std::string(text), length);
}

PageBuilder& PageBuilder::Append(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

std::string StoredText(const StoredString& s) {
  return std::string(reinterpret_cast<const char*>(s.chars), s.length);
}

// Characters beyond the new length keep their old content; readers must go by length, as
// StoredText does.
void SetStoredText(StoredString& s, std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), sizeof s.chars);
  s.length = static_cast<std::uint8_t>(n);
  std::memcpy(s.chars, text.data(), n);
}

PageImage DefaultPage() {
  PageImage page{};
  std::memcpy(&page.header, PAGE_DEFAULT_HEADER, PAGE_HEADER_SIZE);
  return page;
}

// Text running past the end of a row goes on in the next one, and what would pass the last cell of
// the page is dropped.
void PutText(PageImage& page, int col, int pageRow, std::string_view text, Attr attr) {
  int i = PAGE_COLS * pageRow + col;
  for (const char ch : text) {
    if (i >= PAGE_CELLS) break;
    page.cells[i++] = Cell{static_cast<std::uint8_t>(ch), attr};
  }
}

// Bytes refers into the temporary builder, so the result is returned by value, copied before the
// builder is destroyed.
std::string PageFileOf(const PageImage& page, int subType) {
  return PageBuilder()
      .Screen({ScreenSubChunk(subType, page.cells)})
      .Header(page.header)
      .String(CHUNK_CHAIN_LIST, StoredText(page.chainList))
      .String(CHUNK_PREFIX, StoredText(page.prefixLiteral))
      .String(CHUNK_SUFFIX, StoredText(page.suffixLiteral))
      .Bytes();
}

}  // namespace zepc::testing
