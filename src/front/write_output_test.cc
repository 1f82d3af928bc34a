#include "front/write_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "compile/output_file.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs in a temporary directory as the current directory, where the output
// file of page "page" is written.
class WriteOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
  }
  void TearDown() override {
    SetOutputBlockWriter(nullptr);
    ASSERT_EQ(chdir(previous_), 0);
    free(previous_);
  }
  void Fill(std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      const auto b = static_cast<std::uint8_t>(i * 13 + i / 256);
      content_ += static_cast<char>(b);
      codes_.AppendByte(b);
    }
  }
  bool Write() {
    ConsoleCapture capture;
    const bool ok = WriteOutputFile(options_, pageFile_, codes_);
    output_ = capture.Text();
    return ok;
  }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  testing::TempDir dir_;
  char* previous_ = nullptr;
  ProgramOptions options_;
  PageFileName pageFile_{"", "page"};
  CodeBuffer codes_;
  std::string content_;
  std::string output_;
};

TEST_F(WriteOutput, FirstWriteCreatesTheFile) {
  Fill(3000);
  EXPECT_TRUE(Write());
  EXPECT_EQ(output_, "3000 codes (25.00s) dans 'PAGE.VDT' ... ");
  EXPECT_EQ(Entries(), std::set<std::string>{"PAGE.VDT"});
  EXPECT_EQ(ReadWhole(dir_.Path() + "/PAGE.VDT"), content_);
}

TEST_F(WriteOutput, EmptyBufferGivesAnEmptyFile) {
  EXPECT_TRUE(Write());
  EXPECT_EQ(output_, "0 codes (0.00s) dans 'PAGE.VDT' ... ");
  EXPECT_EQ(ReadWhole(dir_.Path() + "/PAGE.VDT"), "");
}

TEST_F(WriteOutput, ReplacesTheFileFoundWithoutRegardToCase) {
  dir_.WriteFile("page.vdt", std::string(70000, 'x'));
  ASSERT_EQ(chmod((dir_.Path() + "/page.vdt").c_str(), 0640), 0);
  Fill(10);
  EXPECT_TRUE(Write());
  EXPECT_EQ(output_, "10 codes (0.08s) dans 'PAGE.VDT'  (-69990) ... ");
  EXPECT_EQ(Entries(), std::set<std::string>{"page.vdt"});
  EXPECT_EQ(ReadWhole(dir_.Path() + "/page.vdt"), content_);
  struct stat info;
  ASSERT_EQ(stat((dir_.Path() + "/page.vdt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(WriteOutput, DestinationDirectoryAndExtensionFromTheOptions) {
  std::filesystem::create_directory(dir_.Path() + "/Out");
  options_.SV = "out\\";
  options_.EX = "vdx";
  dir_.WriteFile("Out/PAGE.VDX", "abc");
  Fill(5);
  EXPECT_TRUE(Write());
  EXPECT_EQ(output_, "5 codes (0.04s) dans 'OUT\\PAGE.VDX'  (+2) ... ");
  EXPECT_EQ(ReadWhole(dir_.Path() + "/Out/PAGE.VDX"), content_);
}

TEST_F(WriteOutput, DestinationThatCannotBeWritten) {
  dir_.WriteFile("afile", "f");
  std::filesystem::create_directory(dir_.Path() + "/isdir");
  std::filesystem::create_directory(dir_.Path() + "/isdir/PAGE.VDT");
  std::filesystem::create_directory(dir_.Path() + "/fifo");
  ASSERT_EQ(mkfifo((dir_.Path() + "/fifo/PAGE.VDT").c_str(), 0666), 0);
  struct {
    std::string_view SV;
    int number;
  } const cases[] = {
      {"nodir\\", DOS_PATH_NOT_FOUND},
      {"afile\\", DOS_PATH_NOT_FOUND},
      {"isdir\\", DOS_ACCESS_DENIED},
      {"fifo\\", DOS_ACCESS_DENIED},
  };
  Fill(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.SV));
    options_.SV = c.SV;
    EXPECT_FALSE(Write());
    EXPECT_EQ(output_, "4 codes (0.03s) dans '" + OutputName(options_, pageFile_) +
                           "' ... Disque erreur n\xF8" + std::to_string(c.number) + "\r\n");
  }
  EXPECT_EQ(Entries(), (std::set<std::string>{"afile", "isdir", "fifo"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path() + "/isdir/PAGE.VDT"));
}

// A disk that fills up after the first block: the writer stores half of the
// second block and reports the full disk.
int blocksWritten = 0;
int FailOnSecondBlock(OutputFile& file, const std::uint8_t* bytes, std::size_t n) {
  if (++blocksWritten < 2) return file.Write(bytes, n);
  file.Write(bytes, n / 2);
  return DOS_DISK_WRITE_ERROR;
}

TEST_F(WriteOutput, FailedWriteKeepsThePreviousFile) {
  dir_.WriteFile("PAGE.VDT", "previous");
  Fill(3000);
  blocksWritten = 0;
  SetOutputBlockWriter(FailOnSecondBlock);
  EXPECT_FALSE(Write());
  EXPECT_EQ(blocksWritten, 2);
  EXPECT_EQ(output_,
            "3000 codes (25.00s) dans 'PAGE.VDT'  (+2992) ... Disque erreur n\xF8"
            "101\r\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"PAGE.VDT"});
  EXPECT_EQ(ReadWhole(dir_.Path() + "/PAGE.VDT"), "previous");

  // The next run, with a working disk, replaces it.
  SetOutputBlockWriter(nullptr);
  EXPECT_TRUE(Write());
  EXPECT_EQ(ReadWhole(dir_.Path() + "/PAGE.VDT"), content_);
}

}  // namespace
}  // namespace zepc
