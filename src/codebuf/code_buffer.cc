/*
 * Bytes are written at the tail block and read from the head along the next links, so appending
 * needs no walk and moves no stored byte. A new tail is chained as soon as one fills, which lets
 * the appends write without first testing for room. Readers keep a raw block pointer and an index,
 * and every read ends in Step, which leaves a finished block.
 */
#include "codebuf/code_buffer.h"

#include <algorithm>
#include <cstring>

namespace zepc {

CodeBuffer::CodeBuffer() : head_(std::make_unique<CodeBlock>()), tail_(head_.get()) {}

// Blocks are freed one by one so that a long chain does not recurse deeply.
CodeBuffer::~CodeBuffer() {
  // Each move assignment detaches the successor before deleting the old block, whose next is then
  // null.
  std::unique_ptr<CodeBlock> block = std::move(head_);
  while (block)
    block = std::move(block->next);
}

void CodeBuffer::ChainNewTail() {
  tail_->next = std::make_unique<CodeBlock>();
  tail_ = tail_->next.get();
}

void CodeBuffer::AppendByte(std::uint8_t b) {
  tail_->data[tail_->count++] = b;
  if (tail_->count >= CODE_BLOCK_DATA) ChainNewTail();
}

void CodeBuffer::AppendBlock(const std::uint8_t* source, std::size_t n) {
  while (n != 0) {
    // With 200 bytes in the tail, 300 new ones are split into 56 that fill it and 244 for its
    // successor.
    const std::size_t piece = std::min<std::size_t>(n, CODE_BLOCK_DATA - tail_->count);
    std::memcpy(tail_->data + tail_->count, source, piece);
    tail_->count = static_cast<std::uint16_t>(tail_->count + piece);
    if (tail_->count >= CODE_BLOCK_DATA) ChainNewTail();
    n -= piece;
    source += piece;
  }
}

std::uint64_t CodeBuffer::CodeCount() const {
  std::uint64_t total = 0;
  for (const CodeBlock* block = head_.get(); block; block = block->next.get()) {
    total += block->count;
  }
  return total;
}

CodeReader::CodeReader(const CodeBuffer& codes) : block_(codes.head_.get()) {}

// Past a block once it has been read to its end (an empty tail block is
// passed the same way).
void CodeReader::Step() {
  if (index_ >= block_->count) {
    block_ = block_->next.get();
    index_ = 0;
  }
}

std::span<const std::uint8_t> CodeReader::NextPiece() {
  // Only an empty tail has nothing unread; it is not passed, as in NextCode.
  if (block_ == nullptr || index_ >= block_->count) return {};
  const std::span<const std::uint8_t> piece(block_->data + index_,
                                            static_cast<std::size_t>(block_->count - index_));
  index_ = block_->count;
  Step();
  return piece;
}

std::uint8_t CodeReader::NextCode() {
  // A stored 0 looks the same as this end value, so callers that must tell them apart use
  // NextPiece or ReadCodes.
  if (block_ == nullptr || index_ >= block_->count) return 0;
  const std::uint8_t b = block_->data[index_++];
  Step();
  return b;
}

std::size_t CodeReader::ReadCodes(std::uint8_t* destination, std::size_t n) {
  std::size_t copied = 0;
  while (n != 0 && block_ != nullptr) {
    // On an empty tail the piece is 0 bytes, and Step then sets block_ to null, which ends the
    // loop.
    const std::size_t piece = std::min<std::size_t>(n, block_->count - index_);
    std::memcpy(destination + copied, block_->data + index_, piece);
    copied += piece;
    index_ = static_cast<std::uint16_t>(index_ + piece);
    n -= piece;
    Step();
  }
  return copied;
}

std::string CodeBytes(const CodeBuffer& codes) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(codes.CodeCount()));
  CodeReader reader(codes);
  for (auto piece = reader.NextPiece(); !piece.empty(); piece = reader.NextPiece())
    bytes.append(reinterpret_cast<const char*>(piece.data()), piece.size());
  return bytes;
}

}  // namespace zepc
