/*
 * Checks the texts that go with an output file, without touching the disk: the statistics line
 * joined to the size difference behind it, and the output name built from options and page name.
 * Both tests walk a table of cases and compare whole strings, so spacing and rounding count too.
 */
#include "compile/output_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zepc {
namespace {

TEST(OutputFile, StatisticsLine) {
  struct {
    std::uint64_t n;
    bool oldExists;
    std::uint64_t oldSize;
    std::string_view text;
  } const cases[] = {
      {0, false, 0, "0 codes (0.00s) dans 'P.VDT' ... "},
      {1, false, 0, "1 codes (0.01s) dans 'P.VDT' ... "},
      {9, false, 0, "9 codes (0.08s) dans 'P.VDT' ... "},
      {15, false, 0, "15 codes (0.13s) dans 'P.VDT' ... "},
      {100, false, 0, "100 codes (0.83s) dans 'P.VDT' ... "},
      {120, false, 0, "120 codes (1.00s) dans 'P.VDT' ... "},
      {250, false, 0, "250 codes (2.08s) dans 'P.VDT' ... "},
      {600, false, 0, "600 codes (5.00s) dans 'P.VDT' ... "},
      {1500, true, 1500, "1500 codes (12.50s) dans 'P.VDT'  (0) ... "},
      {1500, true, 1000, "1500 codes (12.50s) dans 'P.VDT'  (+500) ... "},
      {1000, true, 1500, "1000 codes (8.33s) dans 'P.VDT'  (-500) ... "},
      {0, true, 0, "0 codes (0.00s) dans 'P.VDT'  (0) ... "},
      // Counts are not cut to 16 bits.
      {65546, true, 10, "65546 codes (546.22s) dans 'P.VDT'  (+65536) ... "},
      {3, true, 70000, "3 codes (0.03s) dans 'P.VDT'  (-69997) ... "},
      {70000, true, 70000, "70000 codes (583.33s) dans 'P.VDT'  (0) ... "},
      {1000000000000, false, 0, "1000000000000 codes (8333333333.33s) dans 'P.VDT' ... "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    // Joining both texts also fixes the gap between them: one space before the dots without a
    // previous file, two before the bracket with one. 15 codes take 12.5 hundredths, which must
    // round up to 0.13s.
    EXPECT_EQ(StatisticsText(c.n, "P.VDT") + SizeDifferenceText(c.n, c.oldExists, c.oldSize),
              c.text);
  }
}

TEST(OutputFile, NameIsDestinationPageAndExtensionInUpperCase) {
  struct {
    std::string_view SV, pageName, EX, name;
  } const cases[] = {
      {"", "page", "vdx", "PAGE.VDX"},
      {"out\\sub\\", "Page1", "VDT", "OUT\\SUB\\PAGE1.VDT"},
      {"c:/tmp/", "caf\x82", "v", "C:/TMP/CAF\x82.V"},
      {"", "p", "", "P."},
      {"r\u00e9p\\", "\u00e9t\u00e9", "v\u00e9", "R\u00c9P\\\u00c9T\u00c9.V\u00c9"},
  };
  for (const auto& c : cases) {
    ProgramOptions options;
    options.SV = c.SV;
    options.EX = c.EX;
    // The directory in the first member must not show in the result, which takes its directory
    // from SV alone. The lone byte 0x82 is not valid UTF-8 and has to pass unchanged.
    EXPECT_EQ(OutputName(options, {"ignored\\dir\\", std::string(c.pageName)}), c.name);
  }
}

}  // namespace
}  // namespace zepc
