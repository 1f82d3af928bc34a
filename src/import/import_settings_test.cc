#include "import/import_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/import_videotex.h"
#include "import/recompile.h"

namespace zepc {
namespace {

// Concealed text and mosaics on rows 17 to 23, each row reached by direct
// positioning, then the screen unmasked: after a positioning the encoder
// takes conceal as still on where the terminal has reset it, so under the
// default settings the rows after the first come back shown.
std::string ConcealedRows() {
  std::string s = "\x0c";
  for (int row = 17; row <= 23; ++row) {
    s += {'\x1f', static_cast<char>(0x40 + row), '\x43'};
    s += "\x1bX\x0e\x1b"
         "B#\x7f"
         "0\x0f\x1bT text";
  }
  return s + "\x1b# _";
}

// Double-height text on row 3, then mosaics over its upper half on row 2:
// top-down the text is drawn last and covers them again.
const std::string MOSAICS_OVER_TALL_TEXT =
    "\x0c\x1f\x43\x41\x1bMBIG\x1f\x42\x41\x0e\x1b"
    "C\x7f\x7f\x7f";

struct Imported {
  std::unique_ptr<ScreenGrid> grid = std::make_unique<ScreenGrid>();
  std::unique_ptr<PageImage> page = std::make_unique<PageImage>();
  DisplayState display;
  std::vector<std::string> warnings;
};

Imported Import(const std::string& stream) {
  Imported in;
  ImportVideotex({stream}, *in.grid, *in.page, in.warnings, &in.display);
  return in;
}

std::uint64_t BytesUnder(const PageImage& page) {
  auto shown = std::make_unique<ScreenGrid>();
  DisplayState display;
  std::uint64_t bytes = 0;
  EXPECT_TRUE(RecompiledScreen(page, DefaultOptionsFor(page), *shown, display, bytes));
  return bytes;
}

TEST(ImportSettings, ChosenSetDrawsTheScreenInTheFewestBytes) {
  const struct {
    const char* name;
    std::string stream;
    bool defaultDraws;  // the page's default settings already draw the screen
  } cases[] = {
      {"concealed rows", ConcealedRows(), false},
      {"mosaics over double-height text", MOSAICS_OVER_TALL_TEXT, false},
      {"plain text and mosaics",
       "\x0c\x1b"
       "ATitle\x0d\x0a\x0e\x1bZ!5",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Imported in = Import(c.stream);
    Recompiled before;
    ASSERT_TRUE(Recompile(*in.page, DefaultOptionsFor(*in.page), *in.grid, before));
    EXPECT_EQ(before.pageIdentical, c.defaultDraws) << before.pageDifference;

    const SettingsChoice choice =
        ChooseImportSettings({*in.grid, in.display}, *in.page, CellsThatDiffer, in.warnings);
    EXPECT_TRUE(choice.same) << DescribeCells(choice.differing);
    EXPECT_TRUE(in.warnings.empty()) << in.warnings.front();
    Recompiled after;
    ASSERT_TRUE(Recompile(*in.page, DefaultOptionsFor(*in.page), *in.grid, after));
    EXPECT_TRUE(after.pageIdentical) << after.pageDifference;
    EXPECT_EQ(after.bytes, choice.bytes);
    if (c.defaultDraws) {
      EXPECT_LE(choice.bytes, before.bytes);
    }
    // No other set that draws the screen is shorter.
    for (std::uint8_t order = 0; order < 4; ++order)
      for (std::uint8_t csi = 0; csi < 2; ++csi) {
        PageImage other = *in.page;
        other.header.pageDisplayOrder = order;
        other.header.pageCSI = csi;
        Recompiled r;
        ASSERT_TRUE(Recompile(other, DefaultOptionsFor(other), *in.grid, r));
        if (r.pageIdentical) {
          EXPECT_GE(r.bytes, choice.bytes) << int{order} << " " << int{csi};
        }
      }
  }
}

// Where no set draws the screen, the closest is kept and the warning tells
// the cells; the comparison decides what counts as different.
TEST(ImportSettings, NoSetDrawsTheScreenAndTheWarningTellsTheCells) {
  Imported in = Import(
      "\x0c\x1b"
      "ABC");
  const ScreenComparison someCellsDiffer = [](const ShownGrid&, const ShownGrid&) {
    CellSet cells;
    for (const int i : {0, 1 * 40 + 2, 1 * 40 + 3, 1 * 40 + 4, 1 * 40 + 9, 12 * 40 + 39})
      cells.set(i);
    return cells;
  };
  const SettingsChoice choice =
      ChooseImportSettings({*in.grid, in.display}, *in.page, someCellsDiffer, in.warnings);
  EXPECT_FALSE(choice.same);
  EXPECT_EQ(choice.differing.count(), 5u);  // the status row is not the page's
  ASSERT_EQ(in.warnings.size(), 1u);
  EXPECT_EQ(in.warnings[0],
            "the recompiled page draws 5 cells differently under every page setting: "
            "row 1: columns 3-5, 10; row 12: column 40");
  EXPECT_EQ(BytesUnder(*in.page), choice.bytes);
}

// A screen left unmasked keeps its concealed cells showing through the
// page's closing code literal; a masked one, or one with nothing concealed,
// needs none.
TEST(ImportSettings, UnmaskedScreenWithConcealedCellsEndsUnmasked) {
  const struct {
    std::string stream;
    bool unmasks;
  } cases[] = {
      {"\x0c\x1bX\x1bT secret\x1b# _", true},
      {"\x0c\x1bX\x1bT secret", false},
      {"\x0c plain\x1b# _", false},
  };
  for (const auto& c : cases) {
    auto grid = std::make_unique<ScreenGrid>();
    auto page = std::make_unique<PageImage>();
    std::vector<std::string> warnings;
    DisplayState original;
    ImportVideotex({c.stream}, *grid, *page, warnings, &original);
    ChooseImportSettings({*grid, original}, *page, CellsThatDiffer, warnings);
    const std::string literal(reinterpret_cast<const char*>(page->suffixLiteral.chars),
                              page->suffixLiteral.length);
    EXPECT_EQ(literal, c.unmasks ? UNMASK_LITERAL : "") << c.stream;
    auto shown = std::make_unique<ScreenGrid>();
    DisplayState display;
    std::uint64_t bytes = 0;
    ASSERT_TRUE(RecompiledScreen(*page, DefaultOptionsFor(*page), *shown, display, bytes));
    EXPECT_EQ(display.masked, !c.unmasks) << c.stream;
    EXPECT_EQ(original.masked, c.stream.ends_with("secret")) << c.stream;
  }
}

}  // namespace
}  // namespace zepc
