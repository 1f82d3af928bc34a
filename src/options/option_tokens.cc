#include "options/option_tokens.h"

#include <algorithm>

namespace zepc {
namespace {

bool IsTokenStart(char c) {
  return c == '/' || c == '-';
}

// Appends the tokens of one word, which is not empty.
void SplitWord(std::string_view word, std::vector<std::string_view>& tokens) {
  std::size_t start = 0;
  // The first character of a token belongs to it whatever it is.
  std::size_t i = 1;
  while (i < word.size()) {
    const char c = word[i];
    if (c == '-' && (i + 1 == word.size() || IsTokenStart(word[i + 1]))) {
      tokens.push_back(word.substr(start, i + 1 - start));
      start = i + 1;
      i = start + 1;
    } else if (IsTokenStart(c)) {
      tokens.push_back(word.substr(start, i - start));
      start = i;
      i = start + 1;
    } else {
      ++i;
    }
  }
  if (start < word.size()) tokens.push_back(word.substr(start));
}

}  // namespace

std::vector<std::string_view> SplitOptionTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ') {
      ++pos;
      continue;
    }
    const std::size_t end = std::min(line.find(' ', pos), line.size());
    SplitWord(line.substr(pos, end - pos), tokens);
    pos = end;
  }
  return tokens;
}

}  // namespace zepc
