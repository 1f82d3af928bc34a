// Whole files read into memory, and written whole.
#pragma once

#include <string>
#include <string_view>

namespace zepc {

// The whole content of a file, or of standard input for "-". False with a
// message in error ("cannot read x.vdt: No such file or directory").
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes the bytes to a new file beside path and renames it over path, so
// that a failed write leaves any earlier file as it was. False with a message
// in error ("cannot write x.vdt: No space left on device").
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace zepc
