/*
 * Table-driven checks of how page-file tokens are split and which path a bare file name leads to.
 * In the tables, the input is streamed into each assertion so that a failure names its row. Length
 * limits are tried with two-byte characters as well as ASCII, because a cut counted in bytes would
 * still pass the ASCII rows.
 */
#include "options/page_file_name.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

TEST(PageFileName, SplitsDirectoryAndBaseName) {
  struct Case {
    std::string_view token;
    std::string_view pageDir;
    std::string_view pageName;
  };
  const Case cases[] = {
      {"page", "", "page"},
      {"page.zep", "", "page"},
      {"PAGE.TXT", "", "PAGE"},
      {"DIR\\VERYLONGNAME.XYZ", "DIR\\", "VERYLONG"},
      {"C:PAGE", "C:", "PAGE"},
      {"C:\\A\\B\\page.x.y", "C:\\A\\B\\", "page"},
      {"a.b\\c", "a.b\\", "c"},
      {"../pages/p1", "../pages/", "p1"},
      {"sub/x\\y.zep", "sub/x\\", "y"},
      {"dir\\", "dir\\", ""},
      {".zep", "", ""},
      // Lengths count UTF-8 characters.
      {"\u00e9t\u00e9printemps.zep", "", "\u00e9t\u00e9print"},
      {"r\u00e9p\\\u00e9t\u00e9", "r\u00e9p\\", "\u00e9t\u00e9"},
  };
  for (const Case& c : cases) {
    const PageFileName parts = SplitPageFileName(c.token);
    EXPECT_EQ(parts.pageDir, c.pageDir) << c.token;
    EXPECT_EQ(parts.pageName, c.pageName) << c.token;
  }
}

TEST(PageFileName, DirectoryIsCutTo67) {
  // The directory has 71 characters with its separator, so the cut drops three letters and the "\"
  // itself; the base name is found before the cut and stays whole.
  const std::string dir = std::string(70, 'd') + "\\";
  const PageFileName parts = SplitPageFileName(dir + "page");
  EXPECT_EQ(parts.pageDir, dir.substr(0, 67));
  EXPECT_EQ(parts.pageName, "page");
  // 67 characters of two bytes each.
  std::string accented;
  for (int i = 0; i < 70; ++i)
    accented += "\u00e9";
  // 67 characters of two bytes make 134 bytes, hence the doubled length in substr.
  EXPECT_EQ(SplitPageFileName(accented + "\\page").pageDir, accented.substr(0, 2 * 67));
}

// The name zepc looks for when a file's name is typed as the page, and
// whether that finds the file itself: the cut to 8, the extension replaced,
// "-" and "/" starting options, a space ending the name.
TEST(PageFileName, PageLookedForFromAFileName) {
  struct Case {
    std::string_view fileName;
    std::string_view lookedFor;
    bool loads;
  };
  // A row can give back its own base name and still not load: "title" gains an extension it lacks,
  // and "a\b.zep" matches apart from case but is refused for its "\". Eight characters still load,
  // nine do not.
  const Case cases[] = {
      {"title.zep", "title.ZEP", true},
      {"TITLE.ZEP", "TITLE.ZEP", true},
      {"Page1.Zep", "Page1.ZEP", true},
      {"12345678.zep", "12345678.ZEP", true},
      {"123456789.zep", "12345678.ZEP", false},
      {"long_name.zep", "long_nam.ZEP", false},
      {"bwanaf~1.ZEP", "bwanaf~1.ZEP", true},
      {"title.vdt", "title.ZEP", false},
      {"title", "title.ZEP", false},
      {"a.b.zep", "a.ZEP", false},
      {"my-page.zep", "my.ZEP", false},
      {"my page.zep", "my.ZEP", false},
      {"a\\b.zep", "a\\b.ZEP", false},
      {"-page.zep", "", false},
      {".zep", "", false},
      {"", "", false},
      {"\u00e9t\u00e9.zep", "\u00e9t\u00e9.ZEP", true},
      {"\u00c9T\u00c9.ZEP", "\u00c9T\u00c9.ZEP", true},
      {"\u00e9t\u00e9printemps.zep", "\u00e9t\u00e9print.ZEP", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageFileLookedFor(c.fileName), c.lookedFor) << c.fileName;
    EXPECT_EQ(ZepcLoadsPageNamed(c.fileName), c.loads) << c.fileName;
  }
}

}  // namespace
}  // namespace zepc
