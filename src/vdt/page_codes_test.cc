/*
 * Checks how page files are told from videotex files and how they become codes. Most pages start
 * as a default page in memory, get a field or two changed, and go through PageFileOf to
 * CompilePageBytes as file bytes. Files on disk are needed only for the chained file test, since
 * the page itself is passed as bytes. Successes are judged on the plain bytes from CodeBytes,
 * failures on the exact message.
 */
#include "vdt/page_codes.h"

#include <gtest/gtest.h>

#include "pagefile/page_format.h"
#include "support/page_builder.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

// The explicit length keeps a zero byte from ending the string early.
std::string Signature(const std::uint8_t (&bytes)[PAGE_SIGNATURE_SIZE]) {
  return std::string(reinterpret_cast<const char*>(bytes), PAGE_SIGNATURE_SIZE);
}

TEST(PageCodes, PageFilesByNameOrSignature) {
  EXPECT_TRUE(IsPageFile("dir/HOME.ZEP", ""));
  EXPECT_TRUE(IsPageFile("home.zEp", "\x0c"));
  EXPECT_TRUE(IsPageFile("home.vdt", Signature(PAGE_SIGNATURE) + "..."));
  // A path under four characters skips the extension test, so the signature alone decides.
  EXPECT_TRUE(IsPageFile("-", Signature(PAGE_SIGNATURE_ALT)));
  EXPECT_FALSE(IsPageFile("home.vdt", "\x0czep\x1a"));
  EXPECT_FALSE(IsPageFile("zep", "zep"));
}

TEST(PageCodes, CompiledAsZepcSendsThem) {
  PageImage page = testing::DefaultPage();
  testing::PutText(page, 0, 0, "AB", ATTR_DEFAULT);
  CodeBuffer codes;
  std::string error;
  ASSERT_TRUE(CompilePageBytes("p.zep", testing::PageFileOf(page), codes, error)) << error;
  const std::string bytes = CodeBytes(codes);
  // The default header clears the screen; the encoder starts at home.
  EXPECT_TRUE(bytes.starts_with("\x0c")) << bytes;
  EXPECT_NE(bytes.find("AB"), std::string::npos) << bytes;
}

TEST(PageCodes, ChainedFilesAreFoundBesideThePage) {
  testing::TempDir dir;
  dir.WriteFile("FRAME.VDT",
                "\x1f\x45\x41"
                "FRAME");
  PageImage page = testing::DefaultPage();
  page.header.chainFiles = 1;
  // With the screen clearing left on, its code would come before the chained bytes and starts_with
  // would fail.
  page.header.clearScreen = 0;
  // The list gives no extension, so the lookup has to find FRAME.VDT from FRAME.
  testing::SetStoredText(page.chainList, "FRAME");
  // The path must keep its directory: CompilePageBytes cuts it after the last slash to know where
  // else to look.
  const std::string path = dir.WriteFile("chain.zep", testing::PageFileOf(page));
  CodeBuffer codes;
  std::string error;
  ASSERT_TRUE(CompilePageBytes(path, testing::PageFileOf(page), codes, error)) << error;
  const std::string bytes = CodeBytes(codes);
  EXPECT_TRUE(
      bytes.starts_with("\x1f\x45\x41"
                        "FRAME"))
      << bytes;
}

TEST(PageCodes, FailuresNameTheFileAndTheReason) {
  PageImage chained = testing::DefaultPage();
  chained.header.chainFiles = 1;
  testing::SetStoredText(chained.chainList, "NOTHERE.VDT");
  PageImage emptyName = chained;
  // The plus sign separates names, so a leading one makes the first name empty.
  testing::SetStoredText(emptyName.chainList, "+NOTHERE.VDT");
  PageImage badOrder = testing::DefaultPage();
  badOrder.header.pageDisplayOrder = 9;
  struct Case {
    std::string bytes;
    std::string message;
  };
  // The 40-byte piece still holds the signature, so it fails as cut short and not as a foreign
  // file.
  const Case cases[] = {
      {"no page here", "cannot load p.zep: not a page file (no page file signature)"},
      {testing::PageFileOf(testing::DefaultPage()).substr(0, 40),
       "cannot load p.zep: the page file is cut short"},
      {testing::PageFileOf(badOrder),
       "cannot compile p.zep: unknown display order in the page header"},
      {testing::PageFileOf(chained), "cannot compile p.zep: chained file NOTHERE.VDT not found"},
      {testing::PageFileOf(emptyName),
       "cannot compile p.zep: an empty name in the list of chained files"},
  };
  for (const Case& c : cases) {
    CodeBuffer codes;
    std::string error;
    EXPECT_FALSE(CompilePageBytes("p.zep", c.bytes, codes, error)) << c.message;
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
}  // namespace zepc
