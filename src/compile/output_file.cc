#include "compile/output_file.h"

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos_error.h"
#include "platform/dos_path.h"
#include "platform/utf8_text.h"

namespace zepc {
namespace {

constexpr std::size_t IO_BLOCK_SIZE = 1024;
// The Minitel receives 120 bytes a second.
constexpr std::uint64_t SEND_BYTES_PER_SECOND = 120;

int WriteBlock(OutputFile& file, const std::uint8_t* bytes, std::size_t n) {
  return file.Write(bytes, n);
}

OutputBlockWriter blockWriter = WriteBlock;

// Hundredths of a second to send n bytes, rounded half up: (100 n + 60) / 120,
// split so that no count is too large for it.
std::uint64_t SendingHundredths(std::uint64_t n) {
  return n / SEND_BYTES_PER_SECOND * 100 +
         (n % SEND_BYTES_PER_SECOND * 100 + SEND_BYTES_PER_SECOND / 2) / SEND_BYTES_PER_SECOND;
}

// Refuses to replace what a created file could not replace either: a
// directory, a device or pipe, a file that may not be written. 0 when the name
// is free or an ordinary writable file; mode receives the old file's mode.
int CheckReplaceable(const std::string& target, bool& exists, mode_t& mode) {
  struct stat info;
  exists = stat(target.c_str(), &info) == 0;
  if (!exists) return DOS_OK;
  if (!S_ISREG(info.st_mode)) return DOS_ACCESS_DENIED;
  if (access(target.c_str(), W_OK) != 0) return DosErrorFromErrno(errno);
  mode = info.st_mode & 07777;
  return DOS_OK;
}

// Copies every code into the open file.
int CopyCodes(OutputFile& file, const CodeBuffer& codes) {
  std::uint8_t block[IO_BLOCK_SIZE];
  CodeReader reader(codes);
  for (;;) {
    const std::size_t k = reader.ReadCodes(block, IO_BLOCK_SIZE);
    if (k == 0) return DOS_OK;
    const int error = blockWriter(file, block, k);
    if (error != DOS_OK) return error;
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

int WriteCodesToFile(const std::string& outputName, const CodeBuffer& codes) {
  const std::string target = ResolveDosPath(outputName);
  if (target.empty()) return DOS_FILE_NOT_FOUND;
  bool exists = false;
  mode_t mode = 0;
  int error = CheckReplaceable(target, exists, mode);
  if (error != DOS_OK) return error;

  // The codes go to a new file in the same directory, which then takes the
  // old one's place in one step: a failed write leaves the old file whole.
  const std::string temporaryName = outputName + "." + std::to_string(getpid()) + ".TMP";
  OutputFile file;
  error = file.Create(temporaryName);
  if (error != DOS_OK) return error;
  const std::string temporary = ResolveDosPath(temporaryName);
  // A handle on the directory finds the temporary file again even if the
  // directory is moved while the codes are written.
  const std::size_t slash = temporary.rfind('/');
  const std::string directory =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : temporary.substr(0, slash));
  const std::string temporaryBase =
      slash == std::string::npos ? temporary : temporary.substr(slash + 1);
  const int directoryFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (exists) chmod(temporary.c_str(), mode);
  error = CopyCodes(file, codes);
  const int closeError = file.Close();
  if (error == DOS_OK) error = closeError;
  if (error == DOS_OK && std::rename(temporary.c_str(), target.c_str()) != 0)
    error = DosErrorFromErrno(errno);
  if (error != DOS_OK) {
    if (directoryFd >= 0)
      unlinkat(directoryFd, temporaryBase.c_str(), 0);
    else
      unlink(temporary.c_str());
  }
  if (directoryFd >= 0) close(directoryFd);
  return error;
}

bool ExistingFileSize(const std::string& name, std::uint64_t& size) {
  InputFile old;
  const bool exists = old.Open(name) == DOS_OK;
  size = exists ? old.Size() : 0;
  old.Close();
  return exists;
}

}  // namespace zepc
