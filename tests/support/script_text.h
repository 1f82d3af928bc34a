// The byte notation of the test scripts: quoted strings with \xNN, \\ and \"
// escapes, and bare hex bytes.
#pragma once

#include <sstream>
#include <string>

namespace zepc::testing {

// Reads one quoted string; false on bad syntax.
bool ParseQuoted(std::istringstream& in, std::string& bytes);

// Reads quoted strings and hex bytes up to the end of the line, concatenated;
// false on bad syntax.
bool ParseBytes(std::istringstream& in, std::string& bytes);

// The bytes as a script would write them, for messages: printable ASCII as
// it is, everything else as \xNN.
std::string Printable(const std::string& bytes);

}  // namespace zepc::testing
