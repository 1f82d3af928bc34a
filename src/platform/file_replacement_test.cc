#include "platform/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace zepc {
namespace {

namespace fs = std::filesystem;
using testing::Entries;
using testing::ReadText;

// Runs body in a child process and gives its wait status, so that a test
// may change limits, signals or end the process without harm to the others.
template <typename Body>
int InChild(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Every test runs with the temporary file unnamed first (O_TMPFILE) and
// named from the start.
class Replacement : public ::testing::TestWithParam<bool> {
 protected:
  ReplaceOptions Options() const {
    ReplaceOptions options;
    options.unnamedTemporary = GetParam();
    return options;
  }
  std::string Target() const { return dir_.Path() + "/OUT.VDT"; }
  // The name a named temporary file of this process gets first.
  std::string FirstTemporary(pid_t pid = getpid()) const {
    return Target() + "." + std::to_string(pid) + ".TMP";
  }

  testing::TempDir dir_;
};

INSTANTIATE_TEST_SUITE_P(Temporary, Replacement, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "Unnamed" : "Named";
                         });

TEST_P(Replacement, ReplacesTheWholeFileAndKeepsItsPermissions) {
  dir_.WriteFile("OUT.VDT", std::string(5000, 'x'));
  ASSERT_EQ(chmod(Target().c_str(), 0640), 0);
  EXPECT_EQ(ReplaceFileContent(Target(), "new", Options()), REPLACE_OK);
  EXPECT_EQ(ReadText(Target()), "new");
  EXPECT_EQ(fs::status(Target()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"OUT.VDT"});
  // A file that did not exist, named relative to the current directory.
  const fs::path previous = fs::current_path();
  fs::current_path(dir_.Path());
  EXPECT_EQ(ReplaceFileContent("NEW.VDT", "abc", Options()), REPLACE_OK);
  fs::current_path(previous);
  EXPECT_EQ(ReadText(dir_.Path() + "/NEW.VDT"), "abc");
  EXPECT_EQ(Entries(dir_.Path()), (std::set<std::string>{"NEW.VDT", "OUT.VDT"}));
}

TEST_P(Replacement, TargetsThatAreRefused) {
  dir_.WriteFile("input.zep", "page");
  dir_.WriteFile("afile", "f");
  fs::create_directory(dir_.Path() + "/adir");
  ASSERT_EQ(mkfifo((dir_.Path() + "/fifo").c_str(), 0666), 0);
  fs::create_hard_link(dir_.Path() + "/input.zep", dir_.Path() + "/hardlink");
  fs::create_symlink("input.zep", dir_.Path() + "/symlink");
  ReplaceOptions options = Options();
  FileId input;
  ASSERT_TRUE(IdentifyPath(dir_.Path() + "/input.zep", input));
  options.inputs.push_back(input);
  const struct {
    std::string name;
    int error;
  } cases[] = {
      {"input.zep", REPLACE_IS_AN_INPUT},
      {"hardlink", REPLACE_IS_AN_INPUT},
      {"symlink", REPLACE_IS_AN_INPUT},
      {"adir", EISDIR},
      {"adir/", EISDIR},
      {"fifo", REPLACE_NOT_A_FILE},
      {"nodir/OUT", ENOENT},
      {"afile/OUT", ENOTDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplaceFileContent(dir_.Path() + "/" + c.name, "new", options), c.error);
  }
  EXPECT_EQ(ReadText(dir_.Path() + "/input.zep"), "page");
  EXPECT_TRUE(fs::is_symlink(dir_.Path() + "/symlink"));
  EXPECT_EQ(Entries(dir_.Path()),
            (std::set<std::string>{"input.zep", "afile", "adir", "fifo", "hardlink", "symlink"}));
  EXPECT_TRUE(fs::is_empty(dir_.Path() + "/adir"));
}

// Also when it is one of the inputs: a device holds no file to lose.
TEST_P(Replacement, DeviceWrittenInPlaceWhenAsked) {
  ReplaceOptions options = Options();
  options.devicesInPlace = true;
  FileId device;
  ASSERT_TRUE(IdentifyPath("/dev/null", device));
  options.inputs.push_back(device);
  EXPECT_EQ(ReplaceFileContent("/dev/null", "bytes", options), REPLACE_OK);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_P(Replacement, ReadOnlyFileIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  dir_.WriteFile("OUT.VDT", "old");
  ASSERT_EQ(chmod(Target().c_str(), 0444), 0);
  EXPECT_EQ(ReplaceFileContent(Target(), "new", Options()), EACCES);
  EXPECT_EQ(ReadText(Target()), "old");
}

// A link planted at the temporary file's name, to a victim file or to no
// file at all, is never followed: the victim keeps its content, the output is
// a file of its own, and the link is left alone.
TEST_P(Replacement, LinkPlantedAtTheTemporaryName) {
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling link" : "link to a victim");
    const std::string victim = dir_.WriteFile("victim", "precious");
    if (dangling) fs::remove(victim);
    fs::remove(FirstTemporary());
    fs::create_symlink(victim, FirstTemporary());
    dir_.WriteFile("OUT.VDT", "old");
    EXPECT_EQ(ReplaceFileContent(Target(), "new", Options()), REPLACE_OK);
    EXPECT_EQ(ReadText(Target()), "new");
    EXPECT_FALSE(fs::is_symlink(Target()));
    EXPECT_TRUE(fs::is_symlink(FirstTemporary()));
    EXPECT_EQ(fs::exists(victim), !dangling);
    if (!dangling) {
      EXPECT_EQ(ReadText(victim), "precious");
    }
    EXPECT_EQ(Entries(dir_.Path()).size(), dangling ? 2u : 3u);
  }
}

// A file-size limit far below the output, its signal ignored: the write
// fails as on a full disk, and the previous file is whole.
TEST_P(Replacement, FailedWriteKeepsThePreviousFile) {
  dir_.WriteFile("OUT.VDT", "previous");
  const int status = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    int error = REPLACE_OK;
    {
      FileReplacement file(Options());
      error = file.Open(Target());
      const std::string block(1024, 'n');
      for (int i = 0; i < 8 && error == REPLACE_OK; ++i)
        error = file.Write(block.data(), block.size());
    }  // not committed: discarded
    _exit(error == EFBIG ? 0 : 2);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadText(Target()), "previous");
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"OUT.VDT"});
}

// Ended by a signal in the middle of the write, the process removes its
// temporary file and ends by that signal; SIGKILL, which no process can
// catch, leaves nothing when the temporary file has no name yet.
TEST_P(Replacement, SignalDuringTheWriteLeavesNoTemporaryFile) {
  std::vector<int> signals = {SIGINT, SIGTERM, SIGHUP};
  if (GetParam()) signals.push_back(SIGKILL);
  for (const int sig : signals) {
    SCOPED_TRACE(strsignal(sig));
    dir_.WriteFile("OUT.VDT", "previous");
    const int status = InChild([&] {
      FileReplacement file(Options());
      if (file.Open(Target()) != REPLACE_OK) _exit(1);
      const std::string block(1 << 20, 'n');
      file.Write(block.data(), block.size());
      raise(sig);
      _exit(2);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_EQ(ReadText(Target()), "previous");
    EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"OUT.VDT"});
  }
}

// A process that has written twenty files and holds twenty more open: a
// signal removes every temporary file, however many there are.
TEST_P(Replacement, SignalRemovesTheTemporaryFilesOfManyAtOnce) {
  std::set<std::string> done;
  for (int i = 0; i < 20; ++i)
    done.insert("DONE" + std::to_string(i));
  const int status = InChild([&] {
    for (const std::string& name : done)
      if (ReplaceFileContent(dir_.Path() + "/" + name, "x", Options()) != REPLACE_OK) _exit(1);
    std::vector<std::unique_ptr<FileReplacement>> open;
    for (int i = 0; i < 20; ++i) {
      open.push_back(std::make_unique<FileReplacement>(Options()));
      if (open.back()->Open(dir_.Path() + "/OPEN" + std::to_string(i)) != REPLACE_OK) _exit(1);
      if (open.back()->Write("y", 1) != REPLACE_OK) _exit(1);
    }
    raise(SIGTERM);
    _exit(2);
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(Entries(dir_.Path()), done);
}

// Started with SIGHUP ignored (nohup), a writer goes on through a hang-up and
// finishes its file.
TEST_P(Replacement, HangUpIgnoredUnderNohupLetsTheWriteFinish) {
  dir_.WriteFile("OUT.VDT", "previous");
  const int status = InChild([&] {
    signal(SIGHUP, SIG_IGN);
    FileReplacement file(Options());
    if (file.Open(Target()) != REPLACE_OK || file.Write("new", 3) != REPLACE_OK) _exit(1);
    raise(SIGHUP);
    if (file.Write("er", 2) != REPLACE_OK) _exit(1);
    _exit(file.Commit() == REPLACE_OK ? 0 : 3);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadText(Target()), "newer");
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"OUT.VDT"});
}

// What the sync seam saw: each flush, of the new file (with its size) or of
// the directory, and what the target held at that moment.
struct Flush {
  bool directory;
  long long size;
  std::string target;
  bool operator==(const Flush&) const = default;
};
std::vector<Flush> flushes;
std::string flushedTarget;
int flushFailure = 0;  // errno given for a file's flush, 0 for none

int RecordFlush(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) return -1;
  const bool directory = S_ISDIR(info.st_mode);
  flushes.push_back(
      {directory, directory ? 0 : static_cast<long long>(info.st_size), ReadText(flushedTarget)});
  if (!directory && flushFailure != 0) {
    errno = flushFailure;
    return -1;
  }
  return fsync(fd);
}

// The new file is flushed before it takes the target's place and the
// directory after; a flush that fails (a disk error) fails the write and
// keeps the previous file. A device written in place is not flushed.
TEST_P(Replacement, FlushedBeforeTheRenameAndTheDirectoryAfter) {
  dir_.WriteFile("OUT.VDT", "previous");
  ReplaceOptions options = Options();
  options.sync = RecordFlush;
  flushedTarget = Target();
  flushes.clear();
  flushFailure = 0;
  EXPECT_EQ(ReplaceFileContent(Target(), "new", options), REPLACE_OK);
  EXPECT_EQ(flushes, (std::vector<Flush>{{false, 3, "previous"}, {true, 0, "new"}}));

  flushes.clear();
  flushFailure = EIO;
  EXPECT_EQ(ReplaceFileContent(Target(), "newer", options), EIO);
  EXPECT_EQ(flushes, (std::vector<Flush>{{false, 5, "new"}}));
  EXPECT_EQ(ReadText(Target()), "new");
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"OUT.VDT"});

  flushes.clear();
  ReplaceOptions device = DevicesInPlace();
  device.sync = RecordFlush;
  EXPECT_EQ(ReplaceFileContent("/dev/null", "x", device), REPLACE_OK);
  EXPECT_TRUE(flushes.empty());
}

// Two processes replace the same file over and over while it is read: every
// read finds one writer's bytes whole.
TEST_P(Replacement, TwoWritersAtOnceNeverMix) {
  constexpr int ROUNDS = 150;
  const std::string a(64 * 1024, 'A');
  const std::string b(64 * 1024, 'B');
  ASSERT_EQ(ReplaceFileContent(Target(), a, Options()), REPLACE_OK);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    if (writers[w] == 0) {
      for (int i = 0; i < ROUNDS; ++i)
        if (ReplaceFileContent(Target(), w == 0 ? a : b, Options()) != REPLACE_OK) _exit(1);
      _exit(0);
    }
  }
  int mixed = 0;
  for (int i = 0; i < ROUNDS; ++i) {
    const std::string seen = ReadText(Target());
    if (seen != a && seen != b) ++mixed;
  }
  for (const pid_t pid : writers) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(mixed, 0);
  const std::string last = ReadText(Target());
  EXPECT_TRUE(last == a || last == b);
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"OUT.VDT"});
}

}  // namespace
}  // namespace zepc
