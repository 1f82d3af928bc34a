/*
 * Runs the parser on tables of parameter lists, one for accepted command lines and one for refused
 * ones. Every case starts from a fresh ViewerArgs, so the values expected for options not given
 * are the defaults.
 */
#include "render/viewer_args.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

TEST(ViewerArgs, OptionsInEveryForm) {
  struct Case {
    std::vector<std::string_view> params;
    std::vector<std::string> files;
    std::string output;
    int scale;
    bool mono;
    bool reveal;
    bool help;
  };
  // Two cases depend on order: "-ox.png" followed by "--output y.png" keeps the later name, and
  // after "--" both "-o" and "--help" are files.
  const Case cases[] = {
      {{"a.vdt"}, {"a.vdt"}, "", 1, false, false, false},
      {{"-o", "x.png", "--scale", "3", "--mono", "a", "--reveal", "b"},
       {"a", "b"},
       "x.png",
       3,
       true,
       true,
       false},
      {{"--output=x.png", "--scale=16", "a"}, {"a"}, "x.png", 16, false, false, false},
      {{"-ox.png", "--output", "y.png", "a"}, {"a"}, "y.png", 1, false, false, false},
      {{"-", "--", "-o", "--help"}, {"-", "-o", "--help"}, "", 1, false, false, false},
      {{"--help"}, {}, "", 1, false, false, true},
      {{"a", "-h", "--scale", "2"}, {"a"}, "", 2, false, false, true},
  };
  for (const Case& c : cases) {
    ViewerArgs args;
    std::string error;
    ASSERT_TRUE(ParseViewerArgs(c.params, args, error)) << error;
    // The first parameter labels a failure, so each case in this table needs at least one.
    EXPECT_EQ(args.files, c.files) << c.params[0];
    EXPECT_EQ(args.outputPath, c.output) << c.params[0];
    EXPECT_EQ(args.render.scale, c.scale) << c.params[0];
    EXPECT_EQ(args.render.grey, c.mono) << c.params[0];
    EXPECT_EQ(args.render.reveal, c.reveal) << c.params[0];
    EXPECT_EQ(args.help, c.help) << c.params[0];
  }
}

TEST(ViewerArgs, WrongCommandLines) {
  // Spells out 16, so this test also fails if RENDER_SCALE_MAX changes.
  const std::string scaleError = "option '--scale' needs a whole number from 1 to 16";
  struct Case {
    std::vector<std::string_view> params;
    std::string error;
  };
  // The "-1" after "--scale" is consumed as its value, so the error concerns the scale and not an
  // unknown option. The first case has no parameters, which is why the loop below labels failures
  // with the error text.
  const Case cases[] = {
      {{}, "no file to show"},
      {{"-o", "x.png"}, "no file to show"},
      {{"-x", "a"}, "unknown option '-x'"},
      {{"--mono=1", "a"}, "unknown option '--mono=1'"},
      {{"a", "-o"}, "option '-o' needs a file name"},
      {{"--output=", "a"}, "option '--output' needs a file name"},
      {{"a", "--scale"}, scaleError},
      {{"--scale", "0", "a"}, scaleError},
      {{"--scale=17", "a"}, scaleError},
      {{"--scale", "2x", "a"}, scaleError},
      {{"--scale", "-1", "a"}, scaleError},
  };
  for (const Case& c : cases) {
    ViewerArgs args;
    std::string error;
    EXPECT_FALSE(ParseViewerArgs(c.params, args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace zepc
