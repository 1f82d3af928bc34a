// Whole files read into memory.
#pragma once

#include <string>

namespace zepc {

// The whole content of a file, or of standard input for "-". False with a
// message in error ("cannot read x.vdt: No such file or directory").
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

}  // namespace zepc
