/*
 * Checks how system failures become DOS numbers and how files are read as bytes and as lines. The
 * tests put real files in a temporary directory and open them by DOS-style names, so name lookup
 * and error mapping run together with the reading. TextFile takes its bytes from an InputFile, so
 * what the byte tests establish about opening and the end of the file also holds under the line
 * tests.
 */
#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "platform/dos_error.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

TEST(DosError, FromErrno) {
  struct Case {
    int errnoValue;
    int expected;
  };
  // Expected values written as plain numbers also catch a changed constant in dos_error.h; EIO
  // stands for the values that fall to the default case.
  const Case cases[] = {
      {0, DOS_OK},   {ENOENT, 2},
      {ENOTDIR, 3},  {ENAMETOOLONG, 3},
      {EMFILE, 4},   {ENFILE, 4},
      {EACCES, 5},   {EPERM, 5},
      {EROFS, 5},    {EISDIR, 5},
      {EBADF, 6},    {ENOSPC, 101},
      {EDQUOT, 101}, {EIO, DOS_GENERAL_FAILURE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DosErrorFromErrno(c.errnoValue), c.expected) << c.errnoValue;
}

TEST(FileIo, OpenAndCreateErrors) {
  testing::TempDir dir;
  dir.WriteFile("sub/file.bin", "x");
  const std::string base = dir.Path() + "/";

  InputFile input;
  EXPECT_EQ(input.Open(base + "missing.bin"), DOS_FILE_NOT_FOUND);
  // Both this name and the one above fail with ENOENT; DosErrorForPath tells them apart by
  // checking whether the parent directory exists.
  EXPECT_EQ(input.Open(base + "nodir\\file.bin"), DOS_PATH_NOT_FOUND);
  EXPECT_EQ(input.Open(base + "sub\\file.bin\\x"), DOS_PATH_NOT_FOUND);  // through a file
  EXPECT_EQ(input.Open(base + "SUB"), DOS_ACCESS_DENIED);
  // The descriptor is stored only after the regular-file check, so a refused directory leaves the
  // object closed.
  EXPECT_FALSE(input.IsOpen());
  EXPECT_EQ(input.Open(base + "SUB\\FILE.BIN"), DOS_OK);
  EXPECT_TRUE(input.IsOpen());
  EXPECT_EQ(input.Close(), DOS_OK);

  TextFile text;
  EXPECT_EQ(text.Open(base + "sub"), DOS_ACCESS_DENIED);
  EXPECT_EQ(text.Open(base + "sub\\missing.cfg"), DOS_FILE_NOT_FOUND);
}

// A named pipe is not a file: it is refused at once instead of waiting for a
// writer or a reader that never comes.
TEST(FileIo, NamedPipeIsRefusedWithoutWaiting) {
  testing::TempDir dir;
  const std::string fifo = dir.Path() + "/fifo.zep";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  InputFile input;
  EXPECT_EQ(input.Open(fifo), DOS_ACCESS_DENIED);
  TextFile text;
  EXPECT_EQ(text.Open(fifo), DOS_ACCESS_DENIED);
}

TEST(InputFile, ReadsAcrossBufferBlocksAndSkipsPastTheEnd) {
  testing::TempDir dir;
  std::string bytes;
  // The i / 256 term shifts the pattern every 256 bytes: data from one 4096-byte block too far
  // would differ by 16 instead of looking the same.
  for (int i = 0; i < 10000; ++i)
    bytes.push_back(static_cast<char>(i * 7 + i / 256));
  const std::string path = dir.WriteFile("data.bin", bytes);

  InputFile file;
  ASSERT_EQ(file.Open(dir.Path() + "/DATA.BIN"), DOS_OK);
  EXPECT_EQ(file.Size(), 10000u);
  std::uint8_t b = 0;
  // 5000 reads cross the first 4096-byte block, so the buffer is refilled at position 4096.
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(file.ReadByte(b), DOS_OK);
    ASSERT_EQ(b, static_cast<std::uint8_t>(bytes[i])) << i;
  }
  file.Skip(3000);  // beyond the block that is buffered
  EXPECT_EQ(file.Position(), 8000u);
  ASSERT_EQ(file.ReadByte(b), DOS_OK);
  EXPECT_EQ(b, static_cast<std::uint8_t>(bytes[8000]));

  std::vector<std::uint8_t> block(5000);
  std::size_t got = 0;
  // Starts at 8001 and takes the 191 bytes left in the block that ends at 8191, then 1808 from a
  // new one: 1999 in all.
  EXPECT_EQ(file.Read(block.data(), block.size(), got), DOS_OK);
  EXPECT_EQ(got, 1999u);  // the end is not an error
  EXPECT_EQ(std::string(block.begin(), block.begin() + 1999), bytes.substr(8001));
  EXPECT_EQ(file.ReadByte(b), DOS_READ_PAST_END);

  file.Skip(10);
  EXPECT_EQ(file.Position(), 10010u);
  // The position is compared with the size before the buffer is refilled, since size minus
  // position would wrap around here.
  EXPECT_EQ(file.ReadByte(b), DOS_READ_PAST_END);
  EXPECT_EQ(file.Read(block.data(), 1, got), DOS_OK);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(file.Close(), DOS_OK);
  EXPECT_EQ(file.ReadByte(b), DOS_INVALID_HANDLE);
}

TEST(InputFile, EmptyFileEndsAtOnce) {
  testing::TempDir dir;
  InputFile file;
  ASSERT_EQ(file.Open(dir.WriteFile("empty", "")), DOS_OK);
  EXPECT_EQ(file.Size(), 0u);
  std::uint8_t b;
  EXPECT_EQ(file.ReadByte(b), DOS_READ_PAST_END);
}

TEST(TextFile, LineEnds) {
  struct Case {
    std::string bytes;
    std::size_t maxLength;
    std::vector<std::string> lines;
  };
  using Lines = std::vector<std::string>;
  const Case cases[] = {
      {"a\r\nb\nc", 255, Lines{"a", "b", "c"}},  // last line without a line end
      {"a\rb\r\n", 255, Lines{"a\rb"}},          // a lone CR is a character
      {"x\r\r\ny\r", 255, Lines{"x\r", "y\r"}},
      {"\n\r\n\n", 255, Lines{"", "", ""}},
      {"one\r\ntwo\x1Athree\n", 255, Lines{"one", "two"}},  // 0x1A ends the file
      {"\x1A\n", 255, Lines{}},
      {"", 255, Lines{}},
      {"abcdefgh\nij", 3, Lines{"abc", "ij"}},  // the rest of a long line is skipped
      {"abcdef\r\nxy\r\n", 3, Lines{"abc", "xy"}},
      {"abc\r\n", 3, Lines{"abc"}},
      {"ab\r\r\n", 2, Lines{"ab"}},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    TextFile file;
    ASSERT_EQ(file.Open(dir.WriteFile("t.cfg", c.bytes)), DOS_OK);
    Lines lines;
    // Bounded, so that a file that never ends fails instead of hanging.
    while (!file.AtEnd() && lines.size() < 10)
      lines.push_back(file.ReadLine(c.maxLength));
    EXPECT_EQ(lines, c.lines) << ::testing::PrintToString(c.bytes);
    // ReadLine does not consume the end or the 0x1A, so calling it again gives an empty line and
    // AtEnd stays true.
    EXPECT_EQ(file.ReadLine(c.maxLength), "");
    EXPECT_TRUE(file.AtEnd());
    file.Close();
  }
}

}  // namespace
}  // namespace zepc
