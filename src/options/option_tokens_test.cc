#include "options/option_tokens.h"

#include <gtest/gtest.h>

#include <string>

namespace zepc {
namespace {

// The tokens joined with "|" so that a table row reads at a glance.
std::string Joined(std::string_view line) {
  std::string out;
  for (std::string_view token : SplitOptionTokens(line)) {
    if (!out.empty()) out += '|';
    out += token;
  }
  return out;
}

TEST(OptionTokens, SplitsWordsAndGluedOptions) {
  struct Case {
    std::string_view line;
    std::string_view tokens;
  };
  const Case cases[] = {
      {"", ""},
      {"    ", ""},
      {"/OR+", "/OR+"},
      {"  /OR+   /CSI-  ", "/OR+|/CSI-"},
      {"/OR+/CSI+", "/OR+|/CSI+"},
      {"/OR+-CSI+", "/OR+|-CSI+"},
      // A "-" before "/" or "-", or at the end of the word, is a suffix.
      {"/OR-/CSI+", "/OR-|/CSI+"},
      {"-OR--CSI+", "-OR-|-CSI+"},
      {"/OR-", "/OR-"},
      // Any other "-" starts a token.
      {"/OR-CSI+", "/OR|-CSI+"},
      {"/SV=D:\\A-B", "/SV=D:\\A|-B"},
      {"page.zep/E-", "page.zep|/E-"},
      {"dir\\my-page", "dir\\my|-page"},
      // The first character of a token belongs to it whatever it is.
      {"-", "-"},
      {"/", "/"},
      {"--", "--"},
      {"//", "/|/"},
      {"/OR---", "/OR-|--"},
      {"-/", "-|/"},
      // Only the space separates words.
      {"/OR+\t/CE+", "/OR+\t|/CE+"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Joined(c.line), c.tokens) << "line: " << c.line;
}

}  // namespace
}  // namespace zepc
