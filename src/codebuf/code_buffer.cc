#include "codebuf/code_buffer.h"

#include <algorithm>
#include <cstring>

namespace zepc {

CodeBuffer::CodeBuffer() : head_(std::make_unique<CodeBlock>()), tail_(head_.get()) {
  RewindCodes();
}

// Blocks are freed one by one so that a long chain does not recurse deeply.
CodeBuffer::~CodeBuffer() {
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

void CodeBuffer::RewindCodes() {
  readBlock_ = head_.get();
  readIndex_ = 0;
}

std::uint8_t CodeBuffer::NextCode() {
  if (readBlock_ == nullptr || readIndex_ >= readBlock_->count) return 0;
  const std::uint8_t b = readBlock_->data[readIndex_++];
  if (readIndex_ >= readBlock_->count) {
    readBlock_ = readBlock_->next.get();
    readIndex_ = 0;
  }
  return b;
}

std::size_t CodeBuffer::ReadCodes(std::uint8_t* destination, std::size_t n) {
  std::size_t copied = 0;
  while (n != 0 && readBlock_ != nullptr) {
    const std::size_t piece = std::min<std::size_t>(n, readBlock_->count - readIndex_);
    std::memcpy(destination + copied, readBlock_->data + readIndex_, piece);
    copied += piece;
    readIndex_ = static_cast<std::uint16_t>(readIndex_ + piece);
    n -= piece;
    if (readIndex_ >= readBlock_->count) {
      readBlock_ = readBlock_->next.get();
      readIndex_ = 0;
    }
  }
  return copied;
}

}  // namespace zepc
