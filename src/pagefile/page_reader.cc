#include "pagefile/page_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "pagefile/page_format.h"
#include "platform/file_io.h"

namespace zepc {

namespace {

void ResetPageSettings(PageImage& page) {
  std::memcpy(&page.header, PAGE_DEFAULT_HEADER, PAGE_HEADER_SIZE);
  page.chainList.length = 0;
  page.prefixLiteral.length = 0;
  page.suffixLiteral.length = 0;
}

// Where the reader takes its bytes from: an open file or bytes in memory.
class PageByteSource {
 public:
  virtual ~PageByteSource() = default;
  // One byte: DOS_OK, DOS_READ_PAST_END at the end, or another error number.
  virtual int ReadByte(std::uint8_t& b) = 0;
  // Moves forward; beyond the end is allowed.
  virtual void Skip(std::uint64_t n) = 0;
  virtual bool AtEnd() const = 0;
};

class FileSource : public PageByteSource {
 public:
  explicit FileSource(InputFile& input) : file(input) {}
  int ReadByte(std::uint8_t& b) override { return file.ReadByte(b); }
  void Skip(std::uint64_t n) override { file.Skip(n); }
  bool AtEnd() const override { return file.Position() >= file.Size(); }

 private:
  InputFile& file;
};

class MemorySource : public PageByteSource {
 public:
  explicit MemorySource(std::string_view data) : bytes(data) {}
  int ReadByte(std::uint8_t& b) override {
    if (AtEnd()) return DOS_READ_PAST_END;
    b = static_cast<std::uint8_t>(bytes[position++]);
    return DOS_OK;
  }
  void Skip(std::uint64_t n) override { position += n; }
  bool AtEnd() const override { return position >= bytes.size(); }

 private:
  std::string_view bytes;
  std::uint64_t position = 0;
};

// The state of one load: the byte source and the read latch. Once a read has
// failed, every later read gives 0 without touching the source, so the
// decoding loops run out on their own and only the first error is kept.
class PageFileReader {
 public:
  explicit PageFileReader(PageByteSource& input) : file(input) {}

  // Decodes the whole source; the signature error, if any, and the first
  // read error go into errors.
  void ReadPageChunks(PageImage& page, PageLoadErrors& errors);

 private:
  bool CheckPageMagic();
  void ReadScreenChunk(PageImage& page);
  void ReadRawCells(PageImage& page);
  void ReadEmptyRunCells(PageImage& page, int subLength);
  void ReadRepeatRunCells(PageImage& page, int subLength);
  void ReadRunCells(PageImage& page, int subLength, bool repeatRuns);
  void ReadFixedField(std::uint8_t* field, int fieldSize, int bodyLength);
  std::uint8_t ReadPageByte();
  std::uint16_t ReadPageWord();
  void SkipPageBytes(int n) { file.Skip(static_cast<std::uint64_t>(n)); }
  bool AtEnd() const { return file.AtEnd(); }

  PageByteSource& file;
  bool readFailed = false;
  int readErrorCode = DOS_OK;
};

std::uint8_t PageFileReader::ReadPageByte() {
  if (readFailed) return 0;
  std::uint8_t b = 0;
  const int error = file.ReadByte(b);
  if (error != DOS_OK) {
    readFailed = true;
    readErrorCode = error;
    return 0;
  }
  return b;
}

std::uint16_t PageFileReader::ReadPageWord() {
  const int low = ReadPageByte();
  const int high = ReadPageByte();
  return static_cast<std::uint16_t>(low + 256 * high);
}

bool PageFileReader::CheckPageMagic() {
  // All four bytes are read even when the first one already differs, so a
  // file shorter than the signature also latches its read error.
  // Compared byte by byte as they come: g++ 12 with link-time optimisation
  // mistakes a store into a 4-byte array here for one past its end.
  bool signature = true;
  bool alternative = true;
  for (int i = 0; i < PAGE_SIGNATURE_SIZE; ++i) {
    const std::uint8_t b = ReadPageByte();
    signature = signature && b == PAGE_SIGNATURE[i];
    alternative = alternative && b == PAGE_SIGNATURE_ALT[i];
  }
  return signature || alternative;
}

void PageFileReader::ReadPageChunks(PageImage& page, PageLoadErrors& errors) {
  if (!CheckPageMagic()) {
    errors.signature = ERR_NOT_A_PAGE;
    errors.file = readErrorCode;
    return;
  }
  ResetPageSettings(page);
  ReadPageByte();  // the byte at offset 4 has no meaning for the reader
  SkipPageBytes(ReadPageWord());

  while (!AtEnd() && !readFailed) {
    const std::uint8_t type = ReadPageByte();
    const int length = ReadPageWord();
    switch (type) {
      case CHUNK_SCREEN:
        ReadScreenChunk(page);  // delimits itself; its length word is not used
        break;
      case CHUNK_HEADER:
        ReadFixedField(reinterpret_cast<std::uint8_t*>(&page.header), PAGE_HEADER_SIZE, length);
        break;
      case CHUNK_CHAIN_LIST:
        ReadFixedField(reinterpret_cast<std::uint8_t*>(&page.chainList), PAGE_STRING_SIZE, length);
        break;
      case CHUNK_PREFIX:
        ReadFixedField(reinterpret_cast<std::uint8_t*>(&page.prefixLiteral), PAGE_STRING_SIZE,
                       length);
        break;
      case CHUNK_SUFFIX:
        ReadFixedField(reinterpret_cast<std::uint8_t*>(&page.suffixLiteral), PAGE_STRING_SIZE,
                       length);
        break;
      default:
        SkipPageBytes(length);
        break;
    }
  }
  errors.file = readErrorCode;
}

void PageFileReader::ReadScreenChunk(PageImage& page) {
  for (int count = ReadPageByte(); count > 0 && !readFailed; --count) {
    const std::uint8_t subType = ReadPageByte();
    const int subLength = ReadPageWord();
    switch (subType) {
      case SCREEN_RAW:
        ReadRawCells(page);
        break;
      case SCREEN_EMPTY_RUNS:
        ReadEmptyRunCells(page, subLength);
        break;
      case SCREEN_REPEAT_RUNS:
        ReadRepeatRunCells(page, subLength);
        break;
      default:
        SkipPageBytes(subLength);
        break;
    }
  }
}

void PageFileReader::ReadRawCells(PageImage& page) {
  for (Cell& cell : page.cells) {
    const std::uint8_t ch = ReadPageByte();
    cell = Cell{ch, ReadPageWord()};
  }
}

void PageFileReader::ReadEmptyRunCells(PageImage& page, int subLength) {
  ReadRunCells(page, subLength, /*repeatRuns=*/false);
}

void PageFileReader::ReadRepeatRunCells(PageImage& page, int subLength) {
  ReadRunCells(page, subLength, /*repeatRuns=*/true);
}

// The two run sub-types differ only in the byte RUN_REPEAT: a literal cell's
// character in the first, a run of copies of the previous cell in the second.
void PageFileReader::ReadRunCells(PageImage& page, int subLength, bool repeatRuns) {
  int i = 0;
  int consumed = 0;
  Cell previous = EMPTY_PAGE_CELL;
  while (i < PAGE_CELLS && consumed < subLength) {
    const std::uint8_t b = ReadPageByte();
    if (b == RUN_EMPTY || (repeatRuns && b == RUN_REPEAT)) {
      const int n = ReadPageByte();
      const Cell fill = b == RUN_EMPTY ? EMPTY_PAGE_CELL : previous;
      // A run that would reach past the last cell stops there: the bytes
      // after the cells are the header.
      const int end = std::min(i + n, PAGE_CELLS);
      for (; i < end; ++i)
        page.cells[i] = fill;
      if (b == RUN_EMPTY) previous = EMPTY_PAGE_CELL;
      consumed += 2;
    } else {
      const Cell literal{b, ReadPageWord()};
      page.cells[i++] = literal;
      previous = literal;
      consumed += 3;
    }
  }
  // An entry that ran past the sub-length leaves the position beyond the
  // sub-chunk's declared end; nothing is skipped back.
  if (consumed < subLength) SkipPageBytes(subLength - consumed);
  for (; i < PAGE_CELLS; ++i)
    page.cells[i] = EMPTY_PAGE_CELL;
}

void PageFileReader::ReadFixedField(std::uint8_t* field, int fieldSize, int bodyLength) {
  const int k = std::min(bodyLength, fieldSize);
  for (int j = 0; j < k; ++j)
    field[j] = ReadPageByte();
  if (bodyLength > fieldSize) SkipPageBytes(bodyLength - fieldSize);
}

}  // namespace

void ClearPageImage(PageImage& page) {
  ResetPageSettings(page);
  page.reserved[0] = 0;
  page.reserved[sizeof(page.reserved) - 1] = 0;
  for (Cell& cell : page.cells)
    cell = EMPTY_PAGE_CELL;
}

PageLoadErrors LoadPage(std::string_view path, PageImage& page) {
  PageLoadErrors errors;
  if (path.empty()) {
    errors.file = ERR_EMPTY_NAME;
    return errors;
  }
  InputFile file;
  errors.file = file.Open(path);
  if (errors.file != DOS_OK) return errors;
  FileSource source(file);
  PageFileReader(source).ReadPageChunks(page, errors);
  // A failed read is the error told; closing is told only without one.
  const int closeError = file.Close();
  if (errors.file == DOS_OK) errors.file = closeError;
  return errors;
}

PageLoadErrors LoadPageBytes(std::string_view bytes, PageImage& page) {
  PageLoadErrors errors;
  MemorySource source(bytes);
  PageFileReader(source).ReadPageChunks(page, errors);
  return errors;
}

bool StartsWithPageSignature(std::string_view bytes) {
  if (bytes.size() < PAGE_SIGNATURE_SIZE) return false;
  return std::memcmp(bytes.data(), PAGE_SIGNATURE, PAGE_SIGNATURE_SIZE) == 0 ||
         std::memcmp(bytes.data(), PAGE_SIGNATURE_ALT, PAGE_SIGNATURE_SIZE) == 0;
}

}  // namespace zepc
