#include "compile/output_file.h"

#include <cerrno>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/file_io.h"
#include "platform/utf8_text.h"

namespace zepc {
namespace {

constexpr std::size_t IO_BLOCK_SIZE = 1024;
// The Minitel receives 120 bytes a second.
constexpr std::uint64_t SEND_BYTES_PER_SECOND = 120;

int WriteBlock(FileReplacement& file, const std::uint8_t* bytes, std::size_t n) {
  return file.Write(bytes, n);
}

OutputBlockWriter blockWriter = WriteBlock;

// Hundredths of a second to send n bytes, rounded half up: (100 n + 60) / 120,
// split so that no count is too large for it.
std::uint64_t SendingHundredths(std::uint64_t n) {
  return n / SEND_BYTES_PER_SECOND * 100 +
         (n % SEND_BYTES_PER_SECOND * 100 + SEND_BYTES_PER_SECOND / 2) / SEND_BYTES_PER_SECOND;
}

// The DOS number of a failure of the replacement. Opening, a missing entry
// is the destination directory (3); later it is the file, whose directory
// went away during the write (2). What a created file could not replace
// either (one of the run's own inputs, a directory, a device or pipe) is
// access denied.
int DosErrorOfReplacement(int error, bool opening) {
  if (error == REPLACE_IS_AN_INPUT || error == REPLACE_NOT_A_FILE) return DOS_ACCESS_DENIED;
  if (opening && error == ENOENT) return DOS_PATH_NOT_FOUND;
  return DosErrorFromErrno(error);
}

// Copies every code into the open file; 0 or an errno value.
int CopyCodes(FileReplacement& file, const CodeBuffer& codes) {
  std::uint8_t block[IO_BLOCK_SIZE];
  CodeReader reader(codes);
  for (;;) {
    const std::size_t k = reader.ReadCodes(block, IO_BLOCK_SIZE);
    if (k == 0) return REPLACE_OK;
    const int error = blockWriter(file, block, k);
    if (error != REPLACE_OK) return error;
  }
}

}  // namespace

OutputBlockWriter SetOutputBlockWriter(OutputBlockWriter writer) {
  const OutputBlockWriter previous = blockWriter;
  blockWriter = writer != nullptr ? writer : WriteBlock;
  return previous;
}

std::string OutputName(const ProgramOptions& options, const PageFileName& pageFile) {
  return UpperCaseUtf8(options.SV + pageFile.pageName + "." + options.EX);
}

std::string StatisticsText(std::uint64_t n, std::string_view outputName) {
  std::string text = StatisticsTextBeforeName(n);
  text += outputName;
  text += "'";
  return text;
}

std::string StatisticsTextBeforeName(std::uint64_t n) {
  const std::uint64_t hundredths = SendingHundredths(n);
  const char fraction[] = {static_cast<char>('0' + hundredths / 10 % 10),
                           static_cast<char>('0' + hundredths % 10), '\0'};
  std::string text = std::to_string(n) + " codes (" + std::to_string(hundredths / 100) + "." +
                     fraction + "s) dans '";
  return text;
}

std::string SizeDifferenceText(std::uint64_t n, bool oldExists, std::uint64_t oldSize) {
  if (!oldExists) return " ... ";
  const std::int64_t d = static_cast<std::int64_t>(n) - static_cast<std::int64_t>(oldSize);
  return std::string(d > 0 ? "  (+" : "  (") + std::to_string(d) + ") ... ";
}

int WriteCodesToFile(const std::string& outputName, const CodeBuffer& codes,
                     const std::vector<FileId>& inputs) {
  const std::string target = ResolveDosPath(outputName);
  if (target.empty()) return DOS_FILE_NOT_FOUND;
  ReplaceOptions replace;
  replace.inputs = inputs;
  FileReplacement file(replace);
  int error = file.Open(target);
  if (error != REPLACE_OK) return DosErrorOfReplacement(error, true);
  error = CopyCodes(file, codes);
  if (error == REPLACE_OK) error = file.Commit();
  return DosErrorOfReplacement(error, false);
}

bool ExistingFileSize(const std::string& name, std::uint64_t& size) {
  InputFile old;
  const bool exists = old.Open(name) == DOS_OK;
  size = exists ? old.Size() : 0;
  old.Close();
  return exists;
}

}  // namespace zepc
