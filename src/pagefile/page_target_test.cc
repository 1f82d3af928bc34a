#include "pagefile/page_target.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"

namespace zepc {
namespace {

// An existing page, in the case written or another, is taken only with
// force; a new name or a device is taken as it is.
TEST(PageTarget, ExistingPageTakenOnlyWhenForced) {
  testing::TempDir dir;
  dir.WriteFile("title.zep", "page");
  const std::string title = dir.Path() + "/title.zep";
  struct Case {
    std::string output;
    bool force;
    bool taken;
    std::string target;
  };
  const Case cases[] = {
      {dir.Path() + "/new.zep", false, true, dir.Path() + "/new.zep"},
      {title, false, false, title},
      {dir.Path() + "/TITLE.ZEP", false, false, title},
      {title, true, true, title},
      {dir.Path() + "/TITLE.ZEP", true, true, title},
      {"/dev/null", false, true, "/dev/null"},
  };
  for (const Case& c : cases) {
    std::string target;
    std::string error;
    EXPECT_EQ(ChoosePageTarget(c.output, c.force, target, error), c.taken) << c.output;
    EXPECT_EQ(target, c.target) << c.output;
    EXPECT_EQ(error.empty(), c.taken) << c.output;
  }
  std::string target;
  std::string error;
  ChoosePageTarget(dir.Path() + "/TITLE.ZEP", false, target, error);
  EXPECT_EQ(error, dir.Path() + "/TITLE.ZEP (as " + title +
                       ") already exists: give --force to replace it, or another name with -o");
}

}  // namespace
}  // namespace zepc
