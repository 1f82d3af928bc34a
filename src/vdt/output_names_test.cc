/*
 * Checks the texts that OutputNameMismatch and PageNameWarning return for a range of output names.
 * Each test walks a table of paths, and an empty result means that the name is accepted. The paths
 * are only passed as text and no file is written; /dev/null stands for the devices, which take any
 * kind.
 */
#include "vdt/output_names.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

// A picture's name ends in its own extension; a stream's or a page's may be
// anything but the extension of another kind. Standard output and devices
// fit everything.
TEST(OutputNames, NameMustFitWhatIsWritten) {
  struct Case {
    std::string path;
    WrittenKind kind;
    bool fits;
  };
  // "dir.zep/A.PNG" fits because only the last part of the path gives the extension, and its case
  // does not count. "new.vtx" fits a stream because .vtx belongs to no known kind, while a picture
  // needs its own extension, so "picture" and "x.jpg" are refused for a PNG.
  const Case cases[] = {
      {"a.png", WrittenKind::PNG, true},
      {"dir.zep/A.PNG", WrittenKind::PNG, true},
      {"mosaic.zep", WrittenKind::PNG, false},
      {"x.jpg", WrittenKind::PNG, false},
      {"picture", WrittenKind::PNG, false},
      {"T.GIF", WrittenKind::GIF, true},
      {"T.zep", WrittenKind::GIF, false},
      {"t.png", WrittenKind::GIF, false},
      {"new.vdt", WrittenKind::STREAM, true},
      {"new", WrittenKind::STREAM, true},
      {"new.vtx", WrittenKind::STREAM, true},
      {"mosaic.ZEP", WrittenKind::STREAM, false},
      {"mosaic.png", WrittenKind::STREAM, false},
      {"mosaic.jpeg", WrittenKind::STREAM, false},
      {"page.zep", WrittenKind::PAGE, true},
      {"page", WrittenKind::PAGE, true},
      {"page.Vdt", WrittenKind::PAGE, false},
      {"page.gif", WrittenKind::PAGE, false},
      {"-", WrittenKind::PNG, true},
      {"/dev/null", WrittenKind::GIF, true},
      {"/dev/null", WrittenKind::PAGE, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OutputNameMismatch(c.path, c.kind).empty(), c.fits) << c.path;
  // The table tests only whether there is a message; these two pin its wording.
  EXPECT_EQ(OutputNameMismatch("mosaic.zep", WrittenKind::PNG),
            "the output mosaic.zep would hold a PNG picture: give it a name ending in .png");
  EXPECT_EQ(OutputNameMismatch("P.png", WrittenKind::STREAM),
            "the output P.png would hold a videotex stream: give it a name ending in .vdt");
}

TEST(OutputNames, PagesZepcCannotLoadAreTold) {
  const std::string rule =
      " (a page name has at most 8 characters before .ZEP, and no '.', '-', '/' or space)";
  struct Case {
    std::string path;
    std::string warning;
  };
  // "long_name" is cut to its first eight characters, LONG_NAM, and "my-page" ends at the dash,
  // MY, with the directory kept in front. "-x" has nothing before the dash, so there is no file to
  // name. "title" is warned about for want of the extension.
  const Case cases[] = {
      {"title.zep", ""},
      {"pages/BWANAF~1.ZEP", ""},
      {"/dev/null", ""},
      {"long_name.zep",
       "zepc cannot load long_name.zep by that name: it would look for LONG_NAM.ZEP" + rule},
      {"pages/my-page.zep",
       "zepc cannot load pages/my-page.zep by that name: it would look for pages/MY.ZEP" + rule},
      {"title", "zepc cannot load title by that name: it would look for TITLE.ZEP" + rule},
      {"-x.zep", "zepc cannot load -x.zep by that name: it would read no page name from it" + rule},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PageNameWarning(c.path), c.warning) << c.path;
}

}  // namespace
}  // namespace zepc
