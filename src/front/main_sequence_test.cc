#include "front/main_sequence.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/page_builder.h"
#include "support/program_run.h"
#include "support/shell_run.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

const std::string BANNER_LINE = std::string(MSG_BANNER) + "\r\n";

using testing::ProgramRun;

// Runs the built program in dir with this standard input: "</dev/null" or
// "<&-" (closed).
ProgramRun RunZepcWithInput(const testing::TempDir& dir, const std::string& args,
                            const std::string& stdinRedirect) {
  return testing::RunShell(testing::ZepcCommand(dir.Path(), args) + " " + stdinRedirect);
}

std::set<std::string> Entries(const testing::TempDir& dir) {
  return testing::Entries(dir.Path());
}

// One version number, the project's, is the one the banner shows.
TEST(MainSequence, BannerCarriesTheProjectVersion) {
  EXPECT_EQ(ZEPC_VERSION, "1.2");
  EXPECT_EQ(MSG_BANNER, "ZEPC v1.2  compilateur de pages Minitel");
}

TEST(MainSequence, NoParameterShowsUsageEvenWithAConfigFile) {
  testing::TempDir dir;
  dir.WriteFile("ZEPC.CFG", "/FOO\r\n");
  for (const std::string redirect : {"</dev/null", "<&-"}) {
    const ProgramRun run = RunZepcWithInput(dir, "", redirect);
    EXPECT_EQ(run.status, 0) << redirect;
    EXPECT_TRUE(run.output.starts_with(BANNER_LINE + "Usage: ZEPC [options] nom_de_fichier"))
        << redirect;
    EXPECT_NE(run.output.find("Appuyez une touche pour continuer ... \r"), std::string::npos);
    EXPECT_TRUE(run.output.ends_with("monfichier /EX=VDX\r\n\r\n")) << redirect;
    EXPECT_EQ(run.output.find("Option inconnu"), std::string::npos);
  }
  EXPECT_EQ(Entries(dir), std::set<std::string>{"ZEPC.CFG"});
}

// A directory with a well-formed page and one whose display order is unknown;
// each case is a command line and the lines printed after the banner.
class MainSequenceRuns : public ::testing::Test {
 protected:
  struct Case {
    std::string args;
    std::string lines;
    int status = STATUS_OK;
  };

  MainSequenceRuns() {
    dir_.WriteFile("PAGE.ZEP", testing::PageBuilder().Bytes());
    PageHeader unknownOrder = testing::DefaultPage().header;
    unknownOrder.pageDisplayOrder = 9;
    dir_.WriteFile("BAD.ZEP", testing::PageBuilder().Header(unknownOrder).Bytes());
  }

  void ExpectRuns(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      const ProgramRun run = RunZepc(dir_, c.args);
      EXPECT_EQ(run.status, c.status) << c.args;
      EXPECT_EQ(run.output, BANNER_LINE + c.lines) << c.args;
    }
  }

  testing::TempDir dir_;
};

// The console lines are the same whatever the status; the status is not 0
// whenever the videotex file was not written.
TEST_F(MainSequenceRuns, EachFailurePrintsOneLineAndEndsWithAStatusOtherThanZero) {
  ExpectRuns({
      {"/FOO",
       "Option inconnu   param.n\xF8"
       "1\r\n",
       STATUS_BAD_OPTIONS},
      {"page /OR+ other",
       "Syntaxe incorrecte   param.n\xF8"
       "3\r\n",
       STATUS_BAD_OPTIONS},
      {"/MHB+ page",
       "Option mal utilis\x82"
       "e   param.n\xF8"
       "1\r\n",
       STATUS_BAD_OPTIONS},
      {"/MGD", "Nom du fichier ZEP manquant\r\n", STATUS_FAILED},
      {"nothere", "disk error : 2\r\nImpossible de charger le fichier ZEP\r\n", STATUS_FAILED},
      {"bad.zep", "Mode d'affichage inconnu !\r\n", STATUS_FAILED},
      {"/SV=nodir\\\\ page",
       "1 codes (0.01s) dans 'NODIR\\PAGE.VDT' ... Disque erreur n\xF8"
       "3\r\n",
       STATUS_FAILED},
  });
  EXPECT_EQ(Entries(dir_), (std::set<std::string>{"BAD.ZEP", "PAGE.ZEP"}));
}

// A token with an empty base name names no page: the next one does.
TEST_F(MainSequenceRuns, TokenWithAnEmptyBaseNameLeavesThePageToTheNextToken) {
  ExpectRuns({
      {".zep page", "1 codes (0.01s) dans 'PAGE.VDT' ... Ok.\r\n"},
      {"'sub\\' page", "1 codes (0.01s) dans 'PAGE.VDT'  (0) ... Ok.\r\n"},
      {"page .zep",
       "Syntaxe incorrecte   param.n\xF8"
       "2\r\n",
       STATUS_BAD_OPTIONS},
  });
}

TEST_F(MainSequenceRuns, OptionsWinOverThePageAndTheTypedExtensionIsReplaced) {
  ExpectRuns({
      // The page decides nothing that an option has decided.
      {"/MGD bad", "1 codes (0.01s) dans 'BAD.VDT' ... Ok.\r\n"},
      // The extension typed is replaced by .ZEP.
      {"page.txt", "1 codes (0.01s) dans 'PAGE.VDT' ... Ok.\r\n"},
      {"PAGE", "1 codes (0.01s) dans 'PAGE.VDT'  (0) ... Ok.\r\n"},
  });
  EXPECT_EQ(Entries(dir_), (std::set<std::string>{"BAD.VDT", "BAD.ZEP", "PAGE.VDT", "PAGE.ZEP"}));
}

TEST(MainSequence, ConfigFileErrorStopsTheRun) {
  testing::TempDir dir;
  dir.WriteFile("PAGE.ZEP", testing::PageBuilder().Bytes());
  dir.WriteFile("ZEPC.CFG", "/OR+\r\n\r\n/CE+ /FOO\r\n");
  const ProgramRun run = RunZepc(dir, "page");
  EXPECT_EQ(run.status, STATUS_BAD_OPTIONS);
  EXPECT_EQ(run.output, BANNER_LINE +
                            "Option inconnu   n\xF8"
                            "3  param.n\xF8"
                            "2\r\n");
}

// A reader that goes away, as `zepc | head -1` does, does not change the
// exit status.
TEST(MainSequence, ClosedOutputPipeStillEndsWithStatusZero) {
  testing::TempDir dir;
  const std::string command = "cd '" + dir.Path() + "' && { sleep 1; echo; } | '" +
                              testing::ProgramPath() + "' | true; echo \"${PIPESTATUS[1]}\"";
  const std::string script = dir.WriteFile("run.sh", command + "\n");
  EXPECT_EQ(testing::RunCommand("bash '" + script + "'").output, "0\n");
}

}  // namespace
}  // namespace zepc
