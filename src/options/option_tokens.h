// The splitting of one configuration line or command-line parameter into
// option tokens.
#pragma once

#include <string_view>
#include <vector>

namespace zepc {

// Words are separated by spaces only (runs of spaces give nothing). A token
// starts at the first character of a word or at a "/" or "-", and runs to the
// next "/" or "-". A "-" that ends the word or comes before a "/" or "-" is the
// suffix of the token it ends, not the start of a new one.
std::vector<std::string_view> SplitOptionTokens(std::string_view line);

}  // namespace zepc
