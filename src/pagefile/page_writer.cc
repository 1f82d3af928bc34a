/*
 * Builds the whole page file in memory, then hands it to ReplaceFileContent in one call. The cells
 * are coded first, into a separate buffer, because their size is written ahead of them; RunCodable
 * chooses between run entries and raw cells. The header and the three strings follow in a fixed
 * order.
 */
#include "pagefile/page_writer.h"

#include "pagefile/page_format.h"

namespace zepc {
namespace {

constexpr int RUN_MAX = 255;

// Low byte first: 0x1234 goes out as 34 12. Bits above the sixteenth are dropped.
void PutWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void PutCellBytes(std::string& out, const Cell& cell) {
  out += static_cast<char>(cell.ch);
  PutWord(out, Attr{cell.attr});
}

bool SameCell(const Cell& a, const Cell& b) {
  return a.ch == b.ch && Attr{a.attr} == Attr{b.attr};
}

bool IsEmptyCell(const Cell& cell) {
  return SameCell(cell, EMPTY_PAGE_CELL);
}

// A literal entry starts with its character, so one equal to a run marker would read as a run.
// Empty cells are exempt because they go out as runs or are trimmed, never as literals.
bool RunCodable(const PageImage& page) {
  for (const Cell& cell : page.cells)
    if (!IsEmptyCell(cell) && (cell.ch == RUN_EMPTY || cell.ch == RUN_REPEAT)) return false;
  return true;
}

// Entries of sub-type 2; the empty cells at the end are left to the reader.
std::string RepeatRunEntries(const PageImage& page) {
  int end = PAGE_CELLS;
  while (end > 0 && IsEmptyCell(page.cells[end - 1]))
    --end;
  std::string out;
  Cell previous = EMPTY_PAGE_CELL;
  int i = 0;
  while (i < end) {
    const Cell& cell = page.cells[i];
    const bool empty = IsEmptyCell(cell);
    // The first of several equal cells is a literal and the rest are copies: 600 equal cells give
    // one literal and runs of 255, 255 and 89.
    if (empty || (SameCell(cell, previous) && !IsEmptyCell(previous))) {
      int n = 1;
      while (i + n < end && n < RUN_MAX && SameCell(page.cells[i + n], cell))
        ++n;
      out += static_cast<char>(empty ? RUN_EMPTY : RUN_REPEAT);
      out += static_cast<char>(n);
      // After a gap the copy source is empty again, so an equal cell beyond it is written as a new
      // literal.
      if (empty) previous = EMPTY_PAGE_CELL;
      i += n;
      continue;
    }
    PutCellBytes(out, cell);
    previous = cell;
    ++i;
  }
  return out;
}

void PutStringChunk(std::string& out, std::uint8_t type, const StoredString& s) {
  out += static_cast<char>(type);
  // The length includes the length byte itself: an empty string gives 1.
  PutWord(out, 1 + s.length);
  out += static_cast<char>(s.length);
  out.append(reinterpret_cast<const char*>(s.chars), s.length);
}

}  // namespace

std::string PageFileBytes(const PageImage& page) {
  std::string out(reinterpret_cast<const char*>(PAGE_SIGNATURE), PAGE_SIGNATURE_SIZE);
  out += '\0';      // byte 4
  PutWord(out, 0);  // no preamble

  std::string sub;
  if (RunCodable(page)) {
    const std::string entries = RepeatRunEntries(page);
    sub += static_cast<char>(SCREEN_REPEAT_RUNS);
    PutWord(sub, static_cast<int>(entries.size()));
    sub += entries;
  } else {
    sub += static_cast<char>(SCREEN_RAW);
    PutWord(sub, SCREEN_RAW_BYTES);
    for (const Cell& cell : page.cells)
      PutCellBytes(sub, cell);
  }
  out += static_cast<char>(CHUNK_SCREEN);
  // The extra 1 is the count byte in front of the sub-chunk.
  PutWord(out, static_cast<int>(sub.size() + 1));
  out += '\1';  // one sub-chunk
  out += sub;

  out += static_cast<char>(CHUNK_HEADER);
  PutWord(out, PAGE_HEADER_SIZE);
  out.append(reinterpret_cast<const char*>(&page.header), PAGE_HEADER_SIZE);
  PutStringChunk(out, CHUNK_CHAIN_LIST, page.chainList);
  PutStringChunk(out, CHUNK_PREFIX, page.prefixLiteral);
  PutStringChunk(out, CHUNK_SUFFIX, page.suffixLiteral);
  return out;
}

bool SavePage(const std::string& path, const PageImage& page, std::string& error,
              const ReplaceOptions& replace) {
  const int failure = ReplaceFileContent(path, PageFileBytes(page), replace);
  if (failure == REPLACE_OK) return true;
  error = "cannot write " + path + ": " + ReplaceErrorText(failure);
  return false;
}

}  // namespace zepc
