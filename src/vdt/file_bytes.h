// Whole files read into memory, up to a limit, and written whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"
#include "platform/file_replacement.h"

namespace zepc {

// The most a file read whole may hold by default, so that an endless input
// (/dev/zero, a pipe that never ends) is refused rather than filling memory.
constexpr std::size_t WHOLE_FILE_BYTES_MAX = 16 * 1024 * 1024;

// What a message calls path: "standard input" for "-".
std::string InputName(const std::string& path);

// The whole content of a file, or of standard input for "-". False with a
// message in error ("cannot read x.vdt: No such file or directory", or
// "cannot read x.vdt: larger than 16777216 bytes" beyond limit).
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t limit = WHOLE_FILE_BYTES_MAX);

// The rest of an open stream appended to bytes, up to limit bytes in all;
// false with a message in error as above.
bool ReadRest(ByteStream& stream, const std::string& path, std::string& bytes, std::string& error,
              std::size_t limit);

// Writes the bytes to a new file beside path and renames it over path, so
// that a failed write leaves any earlier file as it was (see
// file_replacement.h). False with a message in error ("cannot write x.vdt: No
// space left on device").
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error,
                    const ReplaceOptions& replace = {});

}  // namespace zepc
