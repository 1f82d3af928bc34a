#include "options/page_settings.h"

#include <gtest/gtest.h>

#include "support/page_builder.h"
#include "support/page_options.h"

namespace zepc {
namespace {

using testing::HeaderWith;
using testing::Settled;

constexpr int U = OPTION_UNDECIDED;

// The record with the five page bytes as the options left them.
ProgramOptions OptionsWith(int order, int csi, int ve, int ce, int orByte) {
  ProgramOptions options;
  options.displayOrder = static_cast<DisplayOrder>(order);
  options.encoder.CSI = static_cast<std::uint8_t>(csi);
  options.encoder.VE = static_cast<std::uint8_t>(ve);
  options.encoder.CE = static_cast<std::uint8_t>(ce);
  options.encoder.OR = static_cast<std::uint8_t>(orByte);
  return options;
}

TEST(PageSettings, SettleUndecidedOptionsFromHeader) {
  struct Case {
    ProgramOptions options;
    PageHeader header;
    std::string_view settled;  // empty: refused
  };
  const Case cases[] = {
      {OptionsWith(U, U, U, U, U), testing::DefaultPage().header, "0 0 0 0 1"},
      {OptionsWith(U, U, U, U, U), HeaderWith(3, 1, 0, 1, 0), "3 1 1 1 0"},
      // Header bytes are taken unchanged, even outside 0 and 1.
      {OptionsWith(U, U, U, U, U), HeaderWith(2, 7, 5, 9, 4), "2 7 0 9 4"},
      // An explicit option wins over the page: /VE-, /MGD, /CSI+ /CE- /OR-.
      {OptionsWith(U, U, 0, U, U), HeaderWith(0, 0, 0, 0, 1), "0 0 0 0 1"},
      {OptionsWith(4, U, U, U, U), HeaderWith(9, 0, 1, 0, 1), "4 0 0 0 1"},
      {OptionsWith(3, 1, U, 0, 0), HeaderWith(9, 0, 1, 1, 1), "3 1 0 0 0"},
      // The page can only name orders 0 to 3.
      {OptionsWith(U, U, U, U, U), HeaderWith(4, 0, 1, 0, 1), ""},
      {OptionsWith(U, 1, 1, 1, 1), HeaderWith(9, 0, 1, 0, 1), ""},
  };
  for (const Case& c : cases) {
    ProgramOptions options = c.options;
    const bool ok = SettleOptionsFromPage(options, c.header);
    const std::string where = "header order " + std::to_string(c.header.pageDisplayOrder);
    EXPECT_EQ(ok, !c.settled.empty()) << where;
    EXPECT_EQ(Settled(options), ok ? c.settled : Settled(c.options)) << where;
  }
}

TEST(PageSettings, DefaultOptionsForAPage) {
  ProgramOptions options;
  EXPECT_TRUE(DefaultOptionsForPage(HeaderWith(3, 1, 0, 1, 0), options));
  EXPECT_EQ(Settled(options), "3 1 1 1 0");
  EXPECT_EQ(options.encoder.ORC, 1);
  // An order the page cannot name: the default order, the other bytes settled.
  EXPECT_FALSE(DefaultOptionsForPage(HeaderWith(7, 1, 0, 1, 0), options));
  EXPECT_EQ(Settled(options), "0 1 1 1 0");
}

}  // namespace
}  // namespace zepc
