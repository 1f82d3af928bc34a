// Faults of the output's destination while the program writes it: a disk
// that fills up, a directory or file that may not be written, a path through a
// file or a directory in the way, and a directory that vanishes during the
// write. In each case the program prints its disk error, never "Ok.", and a
// previous output file keeps its content.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "compile/output_file.h"
#include "front/main_sequence.h"
#include "pagefile/page_format.h"
#include "platform/console.h"
#include "support/page_builder.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using testing::ReadText;

const std::string OLD_OUTPUT = "the previous output";
// The chained file makes the output far larger than the size limits below.
constexpr std::size_t CHAINED_SIZE = 64 * 1024;
constexpr std::uint64_t OUTPUT_SIZE = CHAINED_SIZE + 1;  // and the FF of the page

// A page that chains BIG.VDT, the chained file, and a previous output file in
// outDir (relative to dir, "" for dir itself).
void WritePageFiles(const std::string& dir, const std::string& outDir) {
  PageHeader header = testing::DefaultPage().header;
  header.chainFiles = 1;
  const std::string page =
      testing::PageBuilder().Header(header).String(CHUNK_CHAIN_LIST, "BIG").Bytes();
  std::ofstream(dir + "/PAGE.ZEP", std::ios::binary) << page;
  std::ofstream(dir + "/BIG.VDT", std::ios::binary) << std::string(CHAINED_SIZE, 'A');
  if (!outDir.empty()) fs::create_directory(dir + "/" + outDir);
  std::ofstream(dir + "/" + (outDir.empty() ? "" : outDir + "/") + "PAGE.VDT", std::ios::binary)
      << OLD_OUTPUT;
}

// The statistics line up to the point where the file is written, then the
// disk error.
std::string FailedWriteLines(const std::string& name, int error) {
  return std::to_string(OUTPUT_SIZE) + " codes (546.14s) dans '" + name + "'  (+" +
         std::to_string(OUTPUT_SIZE - OLD_OUTPUT.size()) + ") ... Disque erreur n\xF8" +
         std::to_string(error) + "\r\n";
}

TEST(FaultInjection, DiskThatFillsUpDuringTheWrite) {
  testing::TempDir dir;
  WritePageFiles(dir.Path(), "");
  // A file-size limit far below the output; the signal it raises is ignored,
  // so the write fails with the error of a full disk.
  const testing::ProgramRun run = testing::RunShell("ulimit -f 16 && trap \"\" XFSZ && " +
                                                    testing::ZepcCommand(dir.Path(), "page"));
  EXPECT_EQ(run.status, STATUS_FAILED);
  EXPECT_EQ(testing::AfterBanner(run.output), FailedWriteLines("PAGE.VDT", 101));
  EXPECT_EQ(ReadText(dir.Path() + "/PAGE.VDT"), OLD_OUTPUT);
  // The partly written temporary file is gone.
  EXPECT_EQ(testing::Entries(dir.Path()),
            (std::set<std::string>{"BIG.VDT", "PAGE.VDT", "PAGE.ZEP"}));

  // The same run without the limit replaces the file.
  const testing::ProgramRun good = testing::RunZepc(dir, "page");
  EXPECT_TRUE(good.output.ends_with(" ... Ok.\r\n")) << good.output;
  EXPECT_EQ(fs::file_size(dir.Path() + "/PAGE.VDT"), OUTPUT_SIZE);
}

TEST(FaultInjection, DestinationInTheWayOrMissing) {
  testing::TempDir dir;
  WritePageFiles(dir.Path(), "OUT");
  dir.WriteFile("FILE", "a file, not a directory");
  fs::create_directories(dir.Path() + "/DIR/PAGE.VDT/inside");
  const struct {
    std::string title;
    std::string args;
    std::string lines;
  } cases[] = {
      {"a path through a file", "/SV=FILE page",
       std::to_string(OUTPUT_SIZE) +
           " codes (546.14s) dans 'FILE\\PAGE.VDT' ... Disque erreur n\xF8"
           "3\r\n"},
      {"a directory where the file goes", "/SV=DIR page",
       std::to_string(OUTPUT_SIZE) + " codes (546.14s) dans 'DIR\\PAGE.VDT' ... Disque erreur n\xF8"
                                     "5\r\n"},
      {"a directory that does not exist", "/SV=GONE page",
       std::to_string(OUTPUT_SIZE) +
           " codes (546.14s) dans 'GONE\\PAGE.VDT' ... Disque erreur n\xF8"
           "3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const testing::ProgramRun run = testing::RunZepc(dir, c.args);
    EXPECT_EQ(run.status, STATUS_FAILED);
    EXPECT_EQ(testing::AfterBanner(run.output), c.lines);
  }
  EXPECT_EQ(ReadText(dir.Path() + "/FILE"), "a file, not a directory");
  EXPECT_TRUE(fs::is_directory(dir.Path() + "/DIR/PAGE.VDT/inside"));
  EXPECT_FALSE(fs::exists(dir.Path() + "/GONE"));
  EXPECT_EQ(ReadText(dir.Path() + "/OUT/PAGE.VDT"), OLD_OUTPUT);
  EXPECT_EQ(testing::Entries(dir.Path()),
            (std::set<std::string>{"BIG.VDT", "DIR", "FILE", "OUT", "PAGE.ZEP"}));
}

TEST(FaultInjection, DestinationThatMayNotBeWritten) {
  testing::TempDir dir;
  testing::OtherUser other(dir);
  if (!other.Usable()) GTEST_SKIP() << "the program cannot be run as another user here";
  const std::string work = other.WorkDir();
  WritePageFiles(work, "RODIR");
  WritePageFiles(work, "ROFILE");
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec;
  fs::permissions(work + "/RODIR", readOnly);
  fs::permissions(work + "/ROFILE", fs::perms::all);
  fs::permissions(work + "/ROFILE/PAGE.VDT",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const std::string out : {"RODIR", "ROFILE"}) {
    SCOPED_TRACE(out);
    const testing::ProgramRun run = other.Run("/SV=" + out + " page");
    EXPECT_EQ(testing::AfterBanner(run.output), FailedWriteLines(out + "\\PAGE.VDT", 5));
    EXPECT_EQ(ReadText(work + "/" + out + "/PAGE.VDT"), OLD_OUTPUT);
    EXPECT_EQ(testing::Entries(work + "/" + out), std::set<std::string>{"PAGE.VDT"});
  }
  // So that a test run by an ordinary user can remove the directory.
  fs::permissions(work + "/RODIR", fs::perms::all);
}

// In the program's own process: the writing of the output's first block
// takes the destination directory away first.
class VanishingDestination : public ::testing::Test {
 protected:
  void SetUp() override {
    oldCwd_ = fs::current_path();
    if (const char* old = getenv("PATH")) oldPath_ = old;
    fs::current_path(dir_.Path());
    setenv("PATH", "/nonexistent", 1);
  }
  void TearDown() override {
    SetOutputBlockWriter(nullptr);
    fs::current_path(oldCwd_);
    if (oldPath_) {
      setenv("PATH", oldPath_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }

  // Runs the program on the arguments after its name; what it printed. Every
  // run here fails to write its file.
  std::string Run(std::vector<std::string> args) {
    args.insert(args.begin(), "zepc");
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    ConsoleCapture capture;
    EXPECT_EQ(RunProgram(static_cast<int>(args.size()), argv.data()), STATUS_FAILED);
    return testing::AfterBanner(capture.Text());
  }

  static int RemoveDirectoryThenWrite(FileReplacement& file, const std::uint8_t* bytes,
                                      std::size_t n) {
    fs::remove_all("OUT");
    return file.Write(bytes, n);
  }
  static int MoveDirectoryThenWrite(FileReplacement& file, const std::uint8_t* bytes,
                                    std::size_t n) {
    if (fs::exists("OUT")) fs::rename("OUT", "MOVED");
    return file.Write(bytes, n);
  }

  testing::TempDir dir_;
  fs::path oldCwd_;
  std::optional<std::string> oldPath_;
};

TEST_F(VanishingDestination, RemovedDuringTheWrite) {
  WritePageFiles(dir_.Path(), "OUT");
  SetOutputBlockWriter(RemoveDirectoryThenWrite);
  EXPECT_EQ(Run({"/SV=OUT", "page"}), FailedWriteLines("OUT\\PAGE.VDT", 2));
  EXPECT_FALSE(fs::exists("OUT"));
}

TEST_F(VanishingDestination, MovedDuringTheWrite) {
  WritePageFiles(dir_.Path(), "OUT");
  SetOutputBlockWriter(MoveDirectoryThenWrite);
  EXPECT_EQ(Run({"/SV=OUT", "page"}), FailedWriteLines("OUT\\PAGE.VDT", 2));
  EXPECT_FALSE(fs::exists("OUT"));
  EXPECT_EQ(ReadText("MOVED/PAGE.VDT"), OLD_OUTPUT);
}

// The temporary file is removed through a handle on its directory, so it does
// not stay behind when the directory is moved during the write.
TEST_F(VanishingDestination, MovedDuringTheWriteLeavesNoTemporaryFile) {
  WritePageFiles(dir_.Path(), "OUT");
  SetOutputBlockWriter(MoveDirectoryThenWrite);
  Run({"/SV=OUT", "page"});
  EXPECT_EQ(testing::Entries("MOVED"), std::set<std::string>{"PAGE.VDT"});
}

}  // namespace
}  // namespace zepc
