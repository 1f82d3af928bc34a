/*
 * These tests append known byte patterns and read them back through each way of reading, comparing
 * contents as well as counts. The sizes are chosen around the 256-byte block, where a new tail is
 * chained and a reader moves on. Two helpers drain a buffer, one with ReadCodes and one with
 * NextPiece, and each starts a reader of its own, so one buffer can be drained repeatedly.
 */
#include "codebuf/code_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zepc {
namespace {

// Since 7 is odd, any 256 consecutive values are all different, so bytes displaced within a block
// show up in a comparison.
std::vector<std::uint8_t> Bytes(int n, int seed = 0) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + seed);
  return bytes;
}

// The piece size must be above 0, because a read of 0 bytes ends the loop at once. The last read
// may be short, so just the bytes it delivered are kept.
std::vector<std::uint8_t> ReadAll(const CodeBuffer& buffer, std::size_t piece) {
  std::vector<std::uint8_t> all;
  std::vector<std::uint8_t> chunk(piece);
  CodeReader reader(buffer);
  for (std::size_t got; (got = reader.ReadCodes(chunk.data(), piece)) > 0;)
    all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
  return all;
}

std::vector<std::uint8_t> ReadPieces(const CodeBuffer& buffer) {
  std::vector<std::uint8_t> all;
  CodeReader reader(buffer);
  for (auto piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece())
    all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

TEST(CodeBuffer, NewBufferIsEmpty) {
  CodeBuffer buffer;
  std::uint8_t byte = 0xAA;
  EXPECT_EQ(buffer.CodeCount(), 0u);
  // Each temporary reader starts again at the head, so no check here depends on the one before.
  EXPECT_EQ(CodeReader(buffer).ReadCodes(&byte, 1), 0u);
  EXPECT_EQ(CodeReader(buffer).NextCode(), 0);
  EXPECT_TRUE(CodeReader(buffer).NextPiece().empty());
  EXPECT_EQ(CodeBytes(buffer), "");
  buffer.AppendString(CodeString{});
  EXPECT_EQ(buffer.CodeCount(), 0u);
}

TEST(CodeBuffer, ExactlyOneBlockReadsBackByteByByte) {
  CodeBuffer buffer;
  // The 256th append fills the block and chains an empty tail, which is where the read after the
  // last byte lands.
  const std::vector<std::uint8_t> bytes = Bytes(CODE_BLOCK_DATA, 1);
  for (std::uint8_t b : bytes)
    buffer.AppendByte(b);
  EXPECT_EQ(buffer.CodeCount(), 256u);
  CodeReader reader(buffer);
  for (std::uint8_t b : bytes)
    ASSERT_EQ(reader.NextCode(), b);
  EXPECT_EQ(reader.NextCode(), 0);  // the 257th: past the end
}

// Blocks fill across their boundaries whatever the sizes of the appends.
TEST(CodeBuffer, AppendsOfAnySizeReadBackInOrder) {
  CodeBuffer buffer;
  std::vector<std::uint8_t> expected;
  // The sizes add up to 2043 bytes, seven full blocks and 251 bytes in the eighth. The 0 must add
  // nothing, and 1024 is split over five blocks because it starts 12 bytes before a boundary.
  for (int n : {200, 300, 1, 0, 255, 256, 1024, 7}) {
    const std::vector<std::uint8_t> bytes = Bytes(n, n);
    buffer.AppendBlock(bytes.data(), bytes.size());
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  }
  EXPECT_EQ(buffer.CodeCount(), expected.size());
  EXPECT_EQ(ReadAll(buffer, 1024), expected);
  EXPECT_EQ(ReadAll(buffer, 1), expected);
  EXPECT_EQ(ReadAll(buffer, 256), expected);
  EXPECT_EQ(ReadPieces(buffer), expected);
  EXPECT_EQ(CodeBytes(buffer), std::string(expected.begin(), expected.end()));
}

// Each reader of a const buffer has its own position.
TEST(CodeBuffer, ReadersOfAConstBufferReadIndependently) {
  CodeBuffer buffer;
  const std::vector<std::uint8_t> bytes = Bytes(600);
  buffer.AppendBlock(bytes.data(), bytes.size());
  const CodeBuffer& view = buffer;
  CodeReader other(view);
  EXPECT_EQ(other.NextCode(), bytes[0]);
  CodeReader reader(view);
  EXPECT_EQ(reader.NextCode(), bytes[0]);
  EXPECT_EQ(reader.NextPiece().size(), 255u);  // the rest of the first block
  std::uint8_t chunk[400];
  // The 600 bytes lie in blocks of 256, 256 and 88. The first block is used up by now, so a
  // request for 400 gets the remaining 256 + 88 = 344.
  EXPECT_EQ(reader.ReadCodes(chunk, sizeof chunk), 344u);
  EXPECT_EQ(chunk[0], bytes[256]);
  EXPECT_TRUE(reader.NextPiece().empty());
  EXPECT_EQ(other.NextCode(), bytes[1]);
}

TEST(CodeBuffer, AppendsAfterAReadAreReadByANewReader) {
  CodeBuffer buffer;
  const std::vector<std::uint8_t> first = Bytes(300);
  buffer.AppendBlock(first.data(), first.size());
  EXPECT_EQ(ReadAll(buffer, 1024), first);
  CodeString more{0x41, 0x12, 0x43};
  // The 300 bytes left 44 in the tail, so these three join a partly filled block that has already
  // been read.
  buffer.AppendString(more);
  std::vector<std::uint8_t> expected = first;
  expected.insert(expected.end(), more.begin(), more.end());
  EXPECT_EQ(ReadAll(buffer, 100), expected);
}

// The count is wider than 16 bits: nothing wraps past 65,535 bytes.
TEST(CodeBuffer, LargeContentIsCountedAndReadWhole) {
  CodeBuffer buffer;
  const std::vector<std::uint8_t> bytes = Bytes(70000, 3);
  buffer.AppendBlock(bytes.data(), bytes.size());
  // A 16-bit total would give 70000 - 65536 = 4464 here.
  EXPECT_EQ(buffer.CodeCount(), 70000u);
  EXPECT_EQ(ReadAll(buffer, 1024), bytes);
}

}  // namespace
}  // namespace zepc
