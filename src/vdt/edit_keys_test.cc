/*
 * Feeds terminal bytes to a KeyDecoder and compares the keys that come out, written as short texts
 * so that a failure reads easily. Each case runs twice, once fed whole and once a byte at a time,
 * and must give the same keys: a sequence may be split anywhere between two reads. The last test
 * follows a single Escape through its wait.
 */
#include "vdt/edit_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zepc {
namespace {

// The keys in a text, one letter and its details a key.
std::string Describe(const Key& key) {
  // Codes with details spell them out; the rest give their enum number, which Code() produces in
  // the same way for the expected lists.
  switch (key.code) {
    case KeyCode::CHAR:
      return "char " + std::to_string(static_cast<long>(key.ch));
    case KeyCode::CONTROL:
      return std::string("ctrl ") + static_cast<char>(key.ch);
    case KeyCode::FUNCTION:
      return std::string("F") + std::to_string(key.number);
    case KeyCode::MODE_REPORT:
      return "mode " + std::to_string(key.number) + "=" + std::to_string(key.col);
    case KeyCode::MOUSE:
      return "mouse " + std::to_string(key.button) + " " + std::to_string(key.col) + "," +
             std::to_string(key.row);
    default:
      return "code " + std::to_string(static_cast<int>(key.code));
  }
}

std::vector<std::string> Decode(const std::string& bytes, bool byteByByte) {
  KeyDecoder decoder;
  std::vector<std::string> keys;
  Key key;
  // An empty text would make the step 0, but the loop below then does not run at all.
  const std::size_t step = byteByByte ? 1 : bytes.size();
  for (std::size_t i = 0; i < bytes.size(); i += step) {
    decoder.Feed(bytes.substr(i, step));
    // Not quiet yet, so an unfinished sequence stays in the decoder for the next piece.
    while (decoder.Next(key, false))
      keys.push_back(Describe(key));
  }
  // Quiet now: what is left must come out as a key. A lone ESC gives ESCAPE, while ESC and [
  // together give one UNKNOWN.
  while (decoder.Next(key, true))
    keys.push_back(Describe(key));
  return keys;
}

std::string Code(KeyCode code) {
  return Describe(Key::Of(code));
}

TEST(KeyDecoder, SequencesWholeOrByteByByte) {
  const struct {
    std::string bytes;
    std::vector<std::string> keys;
  } cases[] = {
      {"aZ ", {"char 97", "char 90", "char 32"}},
      {"\xc3\xa9\xe2\x82\xac", {"char 233", "char 8364"}},  // é €
      {"\x13\x11\x1a\x19", {"ctrl S", "ctrl Q", "ctrl Z", "ctrl Y"}},
      {"\x7f\x08\r\t",
       {Code(KeyCode::BACKSPACE), Code(KeyCode::BACKSPACE), Code(KeyCode::ENTER),
        Code(KeyCode::TAB)}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA",
       {Code(KeyCode::UP), Code(KeyCode::DOWN), Code(KeyCode::RIGHT), Code(KeyCode::LEFT),
        Code(KeyCode::UP)}},
      {"\x1b[1;5C", {Code(KeyCode::RIGHT)}},  // with a modifier
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[3~",
       {Code(KeyCode::HOME), Code(KeyCode::END), Code(KeyCode::HOME), Code(KeyCode::END),
        Code(KeyCode::DELETE)}},
      {"\x1bOP\x1b[11~\x1b[15~\x1b[24~", {"F1", "F1", "F5", "F12"}},
      // A release and the wheel mean nothing here.
      {"\x1b[<0;12;3M\x1b[<0;12;3m\x1b[<64;1;1M\x1b[<2;1;26M",
       {"mouse 0 11,2", Code(KeyCode::UNKNOWN), Code(KeyCode::UNKNOWN), "mouse 2 0,25"}},
      {"\x1b[?1016;1$y\x1b[?1016;0$y", {"mode 1016=1", "mode 1016=0"}},
      {"\x1b", {Code(KeyCode::ESCAPE)}},
      {"\x1bx", {Code(KeyCode::ESCAPE), "char 120"}},
      {"\x1b[", {Code(KeyCode::UNKNOWN)}},              // cut short, then quiet
      {"\xc3", {Code(KeyCode::UNKNOWN)}},               // cut short, then quiet
      {"\x80z", {Code(KeyCode::UNKNOWN), "char 122"}},  // not UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.bytes, false), c.keys) << c.bytes;
    EXPECT_EQ(Decode(c.bytes, true), c.keys) << c.bytes;
  }
}

TEST(KeyDecoder, AnEscapeWaitsForWhatFollowsUntilTheTerminalIsQuiet) {
  KeyDecoder decoder;
  Key key;
  decoder.Feed("\x1b");
  // A lone ESC may still be the start of a sequence, so no key comes out until more bytes arrive
  // or the terminal is quiet.
  EXPECT_FALSE(decoder.Next(key, false));
  decoder.Feed("[D");
  ASSERT_TRUE(decoder.Next(key, false));
  EXPECT_EQ(key.code, KeyCode::LEFT);
  // All three bytes were used up by the arrow; a leftover would show up as a stray key later.
  EXPECT_FALSE(decoder.Waiting());
}

}  // namespace
}  // namespace zepc
