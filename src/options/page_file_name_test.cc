/*
 * Checks how page-file tokens are split, first with a table of separators, dots and accented
 * names, then with directories longer than the limit.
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
  // 71 characters with the backslash, so the cut drops three d's and the separator. The base name
  // still comes out whole, because the token is split before it is cut.
  const std::string dir = std::string(70, 'd') + "\\";
  const PageFileName parts = SplitPageFileName(dir + "page");
  EXPECT_EQ(parts.pageDir, dir.substr(0, 67));
  EXPECT_EQ(parts.pageName, "page");
  // 67 characters of two bytes each.
  std::string accented;
  for (int i = 0; i < 70; ++i)
    accented += "\u00e9";
  // The directory is 141 bytes long here. 67 characters of it are 134 bytes, so a cut that counted
  // bytes would fail.
  EXPECT_EQ(SplitPageFileName(accented + "\\page").pageDir, accented.substr(0, 2 * 67));
}

}  // namespace
}  // namespace zepc
