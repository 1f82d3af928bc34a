// The store of every code a run produces: a chain of 256-byte blocks that is
// appended to, and read through read-only views (CodeReader): in pieces for
// the replay and the output file, whole for callers that hold it as a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "codebuf/code_string.h"

namespace zepc {

constexpr int CODE_BLOCK_DATA = 256;

struct CodeBlock {
  std::uint16_t count = 0;  // data bytes in use, 0..256
  std::uint8_t data[CODE_BLOCK_DATA];
  std::unique_ptr<CodeBlock> next;
};

class CodeBuffer;

// A read-only view of a buffer's bytes with a read position of its own, so
// that reading needs no mutable buffer and several readers can coexist. Valid
// while the buffer lives; bytes appended after the reader has passed the end
// are not seen.
class CodeReader {
 public:
  explicit CodeReader(const CodeBuffer& codes);

  // The unread bytes of the current block, which are then counted as read;
  // empty once the end is reached. The pieces hold every byte once, in order.
  std::span<const std::uint8_t> NextPiece();
  // The next unread byte, or 0 once the end is reached.
  std::uint8_t NextCode();
  // Copies up to n unread bytes to destination; fewer only at the end.
  std::size_t ReadCodes(std::uint8_t* destination, std::size_t n);

 private:
  void Step();

  const CodeBlock* block_ = nullptr;
  std::uint16_t index_ = 0;
};

// The invariants: every block before the tail is full, and the tail always has
// room (a block that fills up at once gets an empty successor).
class CodeBuffer {
 public:
  CodeBuffer();  // one empty block
  ~CodeBuffer();
  CodeBuffer(const CodeBuffer&) = delete;
  CodeBuffer& operator=(const CodeBuffer&) = delete;

  void AppendByte(std::uint8_t b);
  void AppendBlock(const std::uint8_t* source, std::size_t n);
  void AppendString(const CodeString& s) { AppendBlock(s.bytes, s.length); }

  // The total of stored bytes, counted wide so that nothing wraps.
  std::uint64_t CodeCount() const;

 private:
  friend class CodeReader;
  void ChainNewTail();

  std::unique_ptr<CodeBlock> head_;
  CodeBlock* tail_ = nullptr;
};

// Every stored byte, in order, as the characters of a string.
std::string CodeBytes(const CodeBuffer& codes);

}  // namespace zepc
