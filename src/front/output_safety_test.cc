// The output never takes the place of a file the run reads, and is never
// written through a link planted at the temporary file's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "pagefile/page_format.h"
#include "support/page_builder.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

namespace fs = std::filesystem;

// A page that chains the file `chained` (no chaining when empty).
std::string PageBytes(const std::string& chained) {
  PageHeader header = testing::DefaultPage().header;
  header.chainFiles = chained.empty() ? 0 : 1;
  return testing::PageBuilder().Header(header).String(CHUNK_CHAIN_LIST, chained).Bytes();
}

// Every file under dir with its content (a link as "-> target").
std::map<std::string, std::string> Tree(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    if (entry.is_symlink())
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      files[name] = testing::ReadText(entry.path().string());
    else
      files[name] = "(directory)";
  }
  return files;
}

// The output named by the options is the page file itself, reached by
// another case, a hard link or a link; or it is one of the chained files,
// found beside the page or along /CH. The run prints the statistics line and
// the disk error of an access denied file, and changes nothing.
TEST(OutputSafety, OutputThatIsOneOfTheInputsIsRefused) {
  using MakeFiles = void (*)(const testing::TempDir&);
  const struct {
    std::string title;
    MakeFiles setup;
    std::string args;
    std::string outputName;
  } cases[] = {
      {"the page, in another case",
       [](const testing::TempDir& d) { d.WriteFile("title.zep", PageBytes("")); }, "title /EX=ZEP",
       "TITLE.ZEP"},
      {"the page through a hard link",
       [](const testing::TempDir& d) {
         fs::create_hard_link(d.WriteFile("page.zep", PageBytes("")), d.Path() + "/page.lnk");
       },
       "page /EX=LNK", "PAGE.LNK"},
      {"the page through a link",
       [](const testing::TempDir& d) {
         d.WriteFile("page.zep", PageBytes(""));
         fs::create_symlink("page.zep", d.Path() + "/page.sym");
       },
       "page /EX=SYM", "PAGE.SYM"},
      {"the chained file",
       [](const testing::TempDir& d) {
         d.WriteFile("frame.zep", PageBytes("FRAME"));
         d.WriteFile("FRAME.VDT", "chained bytes");
       },
       "frame", "FRAME.VDT"},
      {"the chained file found along /CH",
       [](const testing::TempDir& d) {
         d.WriteFile("c.zep", PageBytes("C"));
         d.WriteFile("SUB/C.VDT", "chained bytes");
       },
       "/CH=sub /SV=sub c", "SUB\\C.VDT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    testing::TempDir dir;
    c.setup(dir);
    const std::map<std::string, std::string> before = Tree(dir.Path());
    const testing::ProgramRun run = testing::RunZepc(dir, c.args);
    const std::string lines = testing::AfterBanner(run.output);
    EXPECT_NE(lines.find(" codes ("), std::string::npos) << lines;
    EXPECT_NE(lines.find(" dans '" + c.outputName + "'  ("), std::string::npos) << lines;
    EXPECT_TRUE(
        lines.ends_with(") ... Disque erreur n\xF8"
                        "5\r\n"))
        << lines;
    EXPECT_EQ(run.status, STATUS_FAILED);
    EXPECT_EQ(Tree(dir.Path()), before);
  }
}

// A link planted where the temporary file would be named (the name holds the
// process number, which exec keeps) is never followed: its target keeps its
// content and the output is a file of its own.
TEST(OutputSafety, LinkPlantedAtTheTemporaryNameIsNotFollowed) {
  testing::TempDir dir;
  dir.WriteFile("page.zep", PageBytes(""));
  dir.WriteFile("victim", "precious");
  const testing::ProgramRun run =
      testing::RunShell("cd '" + dir.Path() + "' && ln -s victim PAGE.VDT.$$.TMP && " +
                        testing::ZepcCommand(dir.Path(), "page"));
  EXPECT_TRUE(run.output.ends_with(" ... Ok.\r\n")) << run.output;
  EXPECT_EQ(testing::ReadText(dir.Path() + "/victim"), "precious");
  EXPECT_FALSE(fs::is_symlink(dir.Path() + "/PAGE.VDT"));
  EXPECT_NE(testing::ReadText(dir.Path() + "/PAGE.VDT"), "precious");
}

// A destination of 84 characters, cut to its 79, would name the parent of
// the directory asked for: it is refused and nothing is written.
TEST(OutputSafety, DestinationLongerThanItsFieldWritesNothing) {
  testing::TempDir dir;
  const std::string inner(77, 'x');
  dir.WriteFile("page.zep", PageBytes(""));
  fs::create_directories(dir.Path() + "/d/" + inner + "/abcd");
  const std::map<std::string, std::string> before = Tree(dir.Path());
  const testing::ProgramRun run = testing::RunZepc(dir, "'/SV=d\\" + inner + "\\abcd' page");
  EXPECT_EQ(testing::AfterBanner(run.output),
            "Option mal utilis\x82"
            "e   param.n\xF8"
            "1\r\n");
  EXPECT_EQ(run.status, STATUS_BAD_OPTIONS);
  EXPECT_EQ(Tree(dir.Path()), before);
}

}  // namespace
}  // namespace zepc
