/*
 * Checks the scanner, the number reader and the help text, mostly with tables of inputs and
 * expected results. One small option table serves the scanning and help tests: a row with both
 * names, a row with only a long name and a row that takes no value. Scanned flattens a result into
 * one string, so a single comparison covers names, values, operands and their order.
 */
#include "vdt/arg_scanner.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

constexpr OptionDef DEFS[] = {
    {'o', "output", "FILE", "a file name", "where to write"},
    {0, "scale", "N", "a number", "how large"},
    {'m', "mono", "", "", "in grey\nover two lines"},
};

// The scanned options as "name=value ..." and the operands as "| a b".
std::string Scanned(const ScannedArgs& args) {
  // The "|" is written even when nothing was scanned, so "--help" alone gives "|"; an option
  // without a value shows as "mono=".
  std::string text;
  for (const ScannedOption& o : args.options)
    text += std::string(o.def->longName) + "=" + o.value + " ";
  text += "|";
  for (const std::string& operand : args.operands)
    text += " " + operand;
  return text;
}

TEST(ArgScanner, OptionsInEveryForm) {
  struct Case {
    std::vector<std::string_view> params;
    std::string scanned;
    bool help;
  };
  const Case cases[] = {
      {{"a.vdt"}, "| a.vdt", false},
      {{"-o", "x.png", "--scale", "3", "-m", "a", "--mono", "b"},
       "output=x.png scale=3 mono= mono= | a b",
       false},
      {{"--output=x.png", "--scale=16", "a"}, "output=x.png scale=16 | a", false},
      {{"-ox.png", "--output", "y.png", "a"}, "output=x.png output=y.png | a", false},
      // A value may start with "-"; "-" alone and everything after "--" are operands.
      {{"--scale", "-1", "-", "--", "-o", "--help"}, "scale=-1 | - -o --help", false},
      {{"--help"}, "|", true},
      {{"a", "-h", "--scale", "2"}, "scale=2 | a", true},
  };
  for (const Case& c : cases) {
    // Fresh for each row, since ScanArgs appends to args without clearing it.
    ScannedArgs args;
    std::string error;
    ASSERT_TRUE(ScanArgs(c.params, DEFS, args, error)) << error;
    EXPECT_EQ(Scanned(args), c.scanned) << c.params[0];
    EXPECT_EQ(args.help, c.help) << c.params[0];
  }
  ScannedArgs args;
  std::string error;
  const std::vector<std::string_view> params{"-o", "a", "--output=b"};
  ASSERT_TRUE(ScanArgs(params, DEFS, args, error));
  EXPECT_TRUE(args.Has("output"));
  EXPECT_FALSE(args.Has("mono"));
  EXPECT_EQ(args.Value("output"), "b");  // the last one wins
  EXPECT_EQ(args.Value("scale"), "");
}

TEST(ArgScanner, WrongCommandLines) {
  struct Case {
    std::vector<std::string_view> params;
    std::string error;
  };
  // "--out" shows that a shortened long name is refused, and "-mo" that short options cannot be
  // grouped. An empty value counts as missing, whether glued or given as its own parameter.
  const Case cases[] = {
      {{"-x", "a"}, "unknown option '-x'"},
      {{"--out", "a"}, "unknown option '--out'"},
      {{"--nothing=1"}, "unknown option '--nothing'"},
      {{"-mo", "a"}, "unknown option '-mo'"},
      {{"--mono=1", "a"}, "option '--mono' takes no value"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"a", "-o"}, "option '-o' needs a file name"},
      {{"-o", "", "a"}, "option '-o' needs a file name"},
      {{"--output=", "a"}, "option '--output' needs a file name"},
      {{"a", "--scale"}, "option '--scale' needs a number"},
  };
  for (const Case& c : cases) {
    ScannedArgs args;
    std::string error;
    EXPECT_FALSE(ScanArgs(c.params, DEFS, args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(ArgScanner, WholeNumbers) {
  struct Case {
    std::string_view text;
    bool ok;
    int value;
  };
  // The range used below is 1 to 16, so 0 and 17 fall just outside it; 99999999999 does not fit an
  // int and fails in from_chars.
  const Case cases[] = {
      {"1", true, 1},   {"16", true, 16}, {"007", true, 7},          {"0", false, 5},
      {"17", false, 5}, {"-1", false, 5}, {"+3", false, 5},          {"2x", false, 5},
      {" 2", false, 5}, {"", false, 5},   {"99999999999", false, 5},
  };
  for (const Case& c : cases) {
    // No row's text reads as 5, so a refused row that still holds 5 shows that value was left
    // alone.
    int value = 5;
    EXPECT_EQ(ParseWholeNumber(c.text, 1, 16, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ArgScanner, HelpListsTheOptionsInOneColumn) {
  // The widest left part, "  -o, --output FILE", has 19 characters and two spaces follow it, so
  // the help texts and the continued line start after 21. The -h row comes from the scanner, not
  // from DEFS.
  EXPECT_EQ(OptionsHelp(DEFS),
            "Options:\n"
            "  -o, --output FILE  where to write\n"
            "      --scale N      how large\n"
            "  -m, --mono         in grey\n"
            "                     over two lines\n"
            "  -h, --help         show this help and exit\n");
}

}  // namespace
}  // namespace zepc
